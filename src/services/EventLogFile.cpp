/*
 * Hands lines from any thread to a writer thread that owns the file. Append fills the queue under
 * the mutex; Run swaps the whole queue out and writes it with the mutex free, so callers do not
 * wait for the disk. Flush takes a numbered ticket and sleeps until the writer has passed it. The
 * first open or write failure sets _failed for good, after which lines are only counted as
 * dropped.
 */
#include "services/EventLogFile.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace pw {

namespace fs = std::filesystem;
using engine::Log;

EventLogFile::EventLogFile(Options options) : _options(std::move(options)) {
    _writer = std::thread([this] { Run(); });
}

EventLogFile::~EventLogFile() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _writer.join();
}

void EventLogFile::Append(std::string line) {
    std::string problem;
    {
        std::lock_guard lock(_mutex);
        problem.swap(_problem);
        if (_queue.size() >= MAX_QUEUED) {
            ++_dropped;
            return;
        }
        _queue.push_back(std::move(line));
    }
    _wake.notify_one();
    // Reported here rather than on the writer thread: log listeners belong to the
    // thread that logs events.
    if (!problem.empty()) Log::Error(problem);
}

void EventLogFile::Report(std::string problem) {
    // Takes the mutex itself, so the caller must not hold it; Run unlocks before any file work for
    // this reason too.
    std::lock_guard lock(_mutex);
    if (_problem.empty()) _problem = std::move(problem);
}

void EventLogFile::Flush() {
    std::unique_lock lock(_mutex);
    // If two callers hold tickets 1 and 2, one pass of the writer that sees 2 releases both.
    const std::uint64_t ticket = ++_flushRequested;
    _wake.notify_one();
    _synced.wait(lock, [&] { return _flushDone >= ticket; });
}

std::uint64_t EventLogFile::dropped() const {
    std::lock_guard lock(_mutex);
    return _dropped;
}

std::uint64_t EventLogFile::flushes() const {
    std::lock_guard lock(_mutex);
    return _flushDone;
}

std::string EventLogFile::RotatedPath(int n) const { return _options.path + "." + std::to_string(n); }

void EventLogFile::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || !_queue.empty() || _flushDone < _flushRequested; });
        std::vector<std::string> lines;
        lines.swap(_queue);
        // Read under the same lock as the swap, so every line queued before these tickets is in
        // this batch or an earlier one.
        const std::uint64_t flushTo = _flushRequested;
        const bool stopping = _stopping;
        lock.unlock();
        const std::size_t written = WriteBatch(lines);
        // Reading _flushDone without the mutex works because this thread is the only one that
        // changes it.
        if (flushTo > _flushDone || stopping) SyncFile();
        lock.lock();
        // If the fourth of ten lines fails, three were written and seven are added here.
        _dropped += lines.size() - written;
        // Advanced even when writing failed, otherwise a Flush caller would wait forever.
        _flushDone = flushTo;
        _synced.notify_all();
        // Uses the value read before the write, so a stop that arrives during the write gets one
        // more pass, with its sync.
        if (stopping && _queue.empty()) break;
    }
    lock.unlock();
    if (_file) std::fclose(_file);
    _file = nullptr;
}

std::size_t EventLogFile::WriteBatch(const std::vector<std::string>& lines) {
    std::size_t written = 0;
    for (const std::string& line : lines) {
        if (_failed) break;
        if (!_file && !OpenFile()) break;
        const std::uintmax_t bytes = line.size() + 1;
        // The extra byte is the newline. With a cap of 4194304 and 4194300 bytes in the file, a
        // line of 10 gives 4194311 and rotates first. An empty file is never rotated, so an
        // oversized line cannot cause endless rotation.
        if (_size > 0 && _size + bytes > _options.maxBytes) {
            Rotate();
            if (!_file) break;
        }
        if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() || std::fputc('\n', _file) == EOF) {
            Report("Event file \"" + _options.path + "\" could not be written; later events are dropped");
            _failed = true;
            break;
        }
        _size += bytes;
        ++written;
    }
    // Buffered lines reach the operating system at the end of each batch, so a
    // crash of the game loses at most what was still queued.
    if (_file) std::fflush(_file);
    return written;
}

bool EventLogFile::OpenFile() {
    std::error_code ec;
    const fs::path path(_options.path);
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Append mode keeps the lines of earlier runs, and the size read below makes them count
    // towards the cap.
    _file = std::fopen(_options.path.c_str(), "ab");
    if (!_file) {
        Report("Event file \"" + _options.path + "\" could not be opened; its events are dropped");
        _failed = true;
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    _size = ec ? 0 : size;
    return true;
}

void EventLogFile::Rotate() {
    std::fclose(_file);
    _file = nullptr;
    std::error_code ec;
    // At least one rotated file is kept, since the current file is always renamed to number 1.
    const int keep = _options.keepFiles < 1 ? 1 : _options.keepFiles;
    fs::remove(RotatedPath(keep), ec);
    // Runs from the highest number down so that no rename overwrites a file still to be moved.
    // With three kept, 3 is removed, 2 becomes 3, then 1 becomes 2.
    for (int n = keep - 1; n >= 1; --n) {
        if (fs::exists(RotatedPath(n), ec)) fs::rename(RotatedPath(n), RotatedPath(n + 1), ec);
    }
    fs::rename(_options.path, RotatedPath(1), ec);
    // Each call resets ec, so this tests only the rename of the current file.
    if (ec) Report("Event file \"" + _options.path + "\" could not be rotated: " + ec.message());
    OpenFile();
}

void EventLogFile::SyncFile() {
    if (!_file) return;
    // fsync covers only what the system already has, so the stdio buffer must be emptied first.
    std::fflush(_file);
    ::fsync(::fileno(_file));
}

}  // namespace pw
