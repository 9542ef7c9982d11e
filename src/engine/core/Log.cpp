/*
 * Passes each log entry to standard error, an optional file, a bounded list of recent entries and
 * the registered listeners. Info, Warning and Error all go through Write, which updates the shared
 * state under one mutex and calls the listeners after releasing it. Once the file's byte count
 * passes its limit, it is set aside as the one kept predecessor and a new file begins. LogCapture
 * is built on the listeners, registering on construction and unregistering on destruction.
 */
#include "engine/core/Log.h"

#include "engine/core/PrivateFiles.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

// The mutex guards all the other members. filePath is empty whenever file is null, which is what
// lets FilePath report whether a log is open.
struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> recent;
    std::map<int, Log::Listener> listeners;
    int nextListener = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
    std::FILE* file = nullptr;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = Log::FileLimit;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        case LogLevel::Info: break;
    }
    return "";
}

// Gives the levels an explicit order for the echo test, independent of their enum values. With the
// echo level at Warning (1), Info (0) is held back and Error (2) passes. A value outside the enum
// ranks as an error.
int Rank(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return 0;
        case LogLevel::Warning: return 1;
        case LogLevel::Error: return 2;
    }
    return 2;
}

// The file of the run before is worth keeping (it is the one a crash report asks
// for); anything older is not.
std::FILE* StartFile(const std::string& path) {
    std::error_code ec;
    // The rename replaces an older ".1" file, so a single predecessor remains. It must come before
    // the fopen below, whose "w" mode empties whatever is at the path.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::rename(path, path + ".1", ec);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file) RestrictToOwner(path);  // the log names the player's progress
    return file;
}

// Under the state's lock.
void WriteToFile(LogState& s, LogLevel level, const std::string& text) {
    if (!s.file) return;
    const char* prefix = Prefix(level);
    std::fputs(prefix, s.file);
    std::fputs(text.c_str(), s.file);
    std::fputc('\n', s.file);
    // Line by line, so the file is whole up to the last line after a crash.
    std::fflush(s.file);
    // Counts the prefix, the text and the newline: an error reading "Hello" adds 8 + 5 + 1 = 14.
    // The check comes after the write, so the line that crosses the limit stays whole in the old
    // file.
    s.fileBytes += std::strlen(prefix) + text.size() + 1;
    if (s.fileBytes <= s.fileLimit) return;
    std::fclose(s.file);
    s.file = StartFile(s.filePath);
    // With no new file, later entries skip this output until OpenFile is called again.
    if (!s.file) s.filePath.clear();
    s.fileBytes = 0;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    std::vector<Listener> listeners;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.echo && Rank(level) >= Rank(s.echoLevel)) std::cerr << Prefix(level) << entry.text << '\n';
        WriteToFile(s, level, entry.text);
        s.recent.push_back(entry);
        // Each call adds one entry, so dropping one is enough: the 513th pushes out the first.
        if (s.recent.size() > Capacity) s.recent.pop_front();
        // The copies are made in ascending id order, which is the order of registration. A
        // listener added during the calls below first hears the next entry.
        for (auto& [id, listener] : s.listeners) listeners.push_back(listener);
    }
    // Outside the lock, so a listener may log.
    for (auto& listener : listeners) listener(entry);
}

std::vector<LogEntry> Log::Recent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

void Log::ClearRecent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echoLevel = level;
}

LogLevel Log::EchoLevel() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.echoLevel;
}

bool Log::OpenFile(const std::string& path, std::uintmax_t maxBytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Closing first lets the same path be reopened: the finished file is then moved aside by
    // StartFile.
    if (s.file) std::fclose(s.file);
    s.file = StartFile(path);
    s.filePath = s.file ? path : std::string();
    s.fileBytes = 0;
    s.fileLimit = maxBytes;
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath.clear();
}

std::string Log::FilePath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.filePath;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture() {
    _id = Log::AddListener([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveListener(_id); }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : _entries) n += e.text == text ? 1 : 0;
    return n;
}

int LogCapture::CountContaining(std::string_view part) const {
    int n = 0;
    // An empty part is found at position 0 of any text, so it counts every entry.
    for (auto& e : _entries) n += e.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
