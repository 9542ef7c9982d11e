#pragma once
// An append-only JSON-lines file written by its own thread, so that logging an
// event never waits for the disk on the frame that logs it.
//
// Append queues one line; the writer thread adds it to the file with a newline.
// When a line would take the file past maxBytes, the file is rotated first:
// "<path>.1" becomes "<path>.2" and so on up to keepFiles, the oldest goes, the
// file becomes "<path>.1" and a fresh one starts. A line longer than the cap
// still goes whole into a fresh file: the cap bounds the files, it never cuts an
// event. Lines that arrive while MAX_QUEUED wait for the disk are dropped and
// counted (a disk that stalls must not grow the game's memory without end).
//
// Failures (a folder that cannot be written) are logged by the next Append and
// the lines are dropped; nothing throws. Append and Flush may be called from any thread.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pw {

class EventLogFile {
public:
    struct Options {
        std::string path;
        std::uintmax_t maxBytes = DEFAULT_MAX_BYTES;
        // Rotated files kept besides the current one.
        int keepFiles = DEFAULT_KEEP_FILES;
    };

    explicit EventLogFile(Options options);
    // Writes every line queued so far, closes the file and ends the thread.
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    // Queues one line (without its newline). Never blocks on the disk.
    void Append(std::string line);
    // Blocks until every line appended before the call is written and synced to
    // the disk (pause and quit).
    void Flush();

    const std::string& path() const { return _options.path; }
    // Lines dropped because the queue was full or the file could not be written.
    std::uint64_t dropped() const;
    // Flushes finished so far.
    std::uint64_t flushes() const;
    // The rotated file number `n` (1 = the newest): "<path>.<n>".
    std::string RotatedPath(int n) const;

    static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 4u << 20;
    static constexpr int DEFAULT_KEEP_FILES = 3;
    static constexpr std::size_t MAX_QUEUED = 65536;

private:
    void Run();
    // Writer thread only. The number of lines written.
    std::size_t WriteBatch(const std::vector<std::string>& lines);
    bool OpenFile();
    void Rotate();
    void SyncFile();
    // Keeps the first problem for the next Append to log.
    void Report(std::string problem);

    const Options _options;
    mutable std::mutex _mutex;
    std::condition_variable _wake;   // the writer: lines, a flush or the end
    std::condition_variable _synced; // Flush callers: a flush finished
    std::vector<std::string> _queue;
    std::uint64_t _flushRequested = 0;
    std::uint64_t _flushDone = 0;
    std::uint64_t _dropped = 0;
    bool _stopping = false;
    std::string _problem;

    // Writer thread only.
    std::FILE* _file = nullptr;
    std::uintmax_t _size = 0;
    bool _failed = false;

    std::thread _writer;
};

}  // namespace pw
