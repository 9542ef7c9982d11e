#pragma once
// The game's log: plain lines, warnings and errors.
//
// Every line goes into a ring buffer that the on-screen console reads, to the log
// file when one is open, and to standard error from the echo level up (warnings
// and errors unless told otherwise, so a plain start stays quiet on the terminal).
// Standard output is never written: it belongs to what a command was asked to
// print. Safe to call from any thread: worker threads of the network clients log too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The last `Capacity` entries, oldest first.
    static std::vector<LogEntry> Recent();
    static void ClearRecent();
    static constexpr std::size_t Capacity = 512;

    // Standard error echo; tests and tools that print their own report turn it off.
    static void SetEcho(bool echo);
    // The least level echoed to standard error (Warning unless changed; Info shows everything).
    static void SetEchoLevel(LogLevel level);
    static LogLevel EchoLevel();

    // Writes every entry, whatever its level, to the file at `path` from now on. The
    // file of an earlier run is kept as `path` + ".1" and this run starts a new one;
    // past `maxBytes` the file is moved there again, so the two together never grow
    // beyond twice that. False (and nothing written) when the file cannot be opened.
    static bool OpenFile(const std::string& path, std::uintmax_t maxBytes = FileLimit);
    // Closes the log file; entries go to the other outputs only.
    static void CloseFile();
    // The open log file's path; empty when none is open.
    static std::string FilePath();
    static constexpr std::uintmax_t FileLimit = 4u << 20;

    // Called for every entry on the thread that wrote it; returns an id for RemoveListener.
    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Concatenates anything streamable: Str("Road ", 3, " broken").
template <class... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// Collects every log entry written while it lives; the way tests check log lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return _entries; }
    // Number of entries whose text equals `text` exactly.
    int Count(std::string_view text) const;
    // Number of entries whose text contains `part`.
    int CountContaining(std::string_view part) const;
    bool Has(std::string_view text) const { return Count(text) > 0; }

private:
    int _id;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
