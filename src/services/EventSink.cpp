/*
 * Routes one service's event lines to a local file and, when configured, to a collector as well.
 * The constructor builds the file log first and unconditionally, so its early returns leave a sink
 * that writes to the file alone. Append hands each line to both targets, while Flush waits on the
 * file and leaves the collector out.
 */
#include "services/EventSink.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "services/EventCollector.h"
#include "services/EventLogFile.h"

namespace pw {

EventSink::EventSink(const Options& options) {
    const std::string dir = options.folder.empty() ? engine::KeyValueStore::DefaultDirectory() : options.folder;
    _file = std::make_unique<EventLogFile>(EventLogFile::Options{
        .path = (std::filesystem::path(dir) / options.fileName).string(), .maxBytes = options.maxFileBytes});
    if (options.collectorUrl.empty()) return;
    if (!EventCollector::IsCollectorUrl(options.collectorUrl)) {
        engine::Log::Warning("Event collector \"" + options.collectorUrl +
                             "\" is not an http:// or https:// address; events stay in the files");
        return;
    }
    // Keeps an existing query intact: an address ending in "in" gains "?service=analytics", one
    // ending in "in?k=1" gains "&service=analytics".
    const char joiner = options.collectorUrl.find('?') == std::string::npos ? '?' : '&';
    _collector = std::make_unique<EventCollector>(
        EventCollector::Options{.url = options.collectorUrl + joiner + "service=" + options.service});
}

// Defined here because the unique_ptr members need the complete types, which the header just
// forward-declares.
EventSink::~EventSink() = default;

void EventSink::Append(const std::string& line) {
    if (_collector) _collector->Append(line);
    _file->Append(line);
}

void EventSink::Flush() { _file->Flush(); }

}  // namespace pw
