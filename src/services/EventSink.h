#pragma once
// Where one outside service's events go: its JSON-lines file in the data folder
// and, when the build settings name a collector ("_AnalyticsCollectorUrl"), a
// copy to that collector with "service=<name>" added to its address.
#include <cstdint>
#include <memory>
#include <string>

namespace pw {

class EventCollector;
class EventLogFile;

class EventSink {
public:
    struct Options {
        std::string folder;        // empty: the data folder of the saved records
        std::string fileName;
        std::string service;       // "analytics", "attribution"
        std::uintmax_t maxFileBytes;
        std::string collectorUrl;  // empty: none; an address that is not http(s) is refused with a warning
    };

    explicit EventSink(const Options& options);
    ~EventSink();

    // Never waits for the disk or the network.
    void Append(const std::string& line);
    // Blocks until the file holds every line appended so far.
    void Flush();

    EventLogFile& file() { return *_file; }
    // nullptr without a collector.
    EventCollector* collector() { return _collector.get(); }

private:
    std::unique_ptr<EventLogFile> _file;
    std::unique_ptr<EventCollector> _collector;
};

}  // namespace pw
