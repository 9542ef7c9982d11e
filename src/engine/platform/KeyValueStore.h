#pragma once
// A persistent key -> text store (the platform's "player preferences").
//
// One SQLite database in a data folder, one row per key. Every write is its own
// committed transaction with a WAL journal and synchronous=FULL, so a written value
// survives a crash or power cut, and a crash mid-write leaves the previous value.
// Keys and values only ever reach SQLite as bound parameters. A second process on
// the same folder waits for the lock (busy timeout) instead of failing.
//
// Writes leave the caller's thread: SetString and DeleteKey queue the change and
// return at once, and the store's own writer thread commits the queue in order,
// one transaction per change (a sync can take tens of milliseconds on a phone's
// flash, far more than a frame). So after any crash the file holds a prefix of
// the changes in the order they were made, each one whole. Reads on the store see
// the latest change at once (the queue is consulted before the file); another
// store or process sees a change once it is committed, which Flush waits for.
// Pause and quit call Flush, and Close flushes before it closes. A read of a key
// with nothing queued goes to the file and waits for the commit in progress, if
// any (reads are rare in play: the records are held in memory). The queue is not
// bounded: the game saves a few records a second at most.
//
// One thread uses a store (the main thread for the default one); the writer thread
// is internal. A write that fails in the background is logged on that using
// thread, at its next call into the store (Flush at the latest), and Flush reports
// it. Nothing throws.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // --- Opening.
    // Opens (creating the folder and database when missing) the store in `dir`.
    // Closes any store opened before. False, with an error logged, on failure.
    //
    // A damaged store is not played on with every read and write failing: a file
    // that is not a database, one that fails SQLite's quick check at open, or one
    // whose statements report it corrupt later, is moved aside as
    // "store.sqlite3.unreadable-<time>", a new store is started, and every value
    // that can still be read is copied into it. TakeRepairNotice() then tells the
    // game once, so it can tell the player.
    bool Open(const std::string& dir);
    // A store that lives in memory only: everything is lost when it closes.
    bool OpenInMemory();
    // Writes what is queued, stops the writer thread and closes the database.
    void Close();
    bool isOpen() const { return _open; }
    // The database file, or empty when closed or in memory.
    const std::string& path() const { return _path; }

    // --- Values.
    // The stored text, or `defaultValue` when the key is absent or the store is closed.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Queues the write for the writer thread and returns at once. True when it was
    // queued (the store is open): that is not yet on disk, and a background
    // failure is reported later (see Flush). False, logged, when the store is closed.
    bool SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // Queues the removal; true when queued (the key then reads as absent at once).
    bool DeleteKey(const std::string& key);
    // Every key, in ascending byte order, queued changes included.
    std::vector<std::string> Keys() const;

    // --- The write queue.
    // Waits until every change queued so far is committed (or has failed), logs any
    // background failure, and says whether all the changes since the previous
    // Flush reached the disk. True on a closed store with nothing queued.
    bool Flush();
    // Changes queued and not yet committed (for diagnostics and tests).
    std::size_t pendingWrites() const;

    // --- Repairs.
    struct RepairNotice {
        std::size_t valuesKept = 0;  // values salvaged into the new store
        std::string movedTo;         // where the damaged file is now
    };
    // The last repair since it was last taken, once; none when there was none.
    std::optional<RepairNotice> TakeRepairNotice();

    // --- Durability settings actually in force (for diagnostics and tests).
    std::string journalMode() const;  // "wal" normally; "memory" for an in-memory store
    int synchronousLevel() const;     // 2 = FULL; -1 when closed

    // --- The process-wide store the game's saved records use.
    // Where Default() opens: set before first use (the --data-dir flag); setting it
    // later closes the default store, and the next Default() opens the new folder.
    static void SetDefaultDirectory(const std::string& dir);
    // The folder Default() uses: the one set above, else $XDG_DATA_HOME/plankwalk,
    // else $HOME/.local/share/plankwalk (else ./plankwalk-data).
    static std::string DefaultDirectory();
    // Opened on first use. If the folder cannot be opened the error is logged and the
    // store lives in memory for this run, so the game still plays.
    static KeyValueStore& Default();
    // Closes the default store (the next Default() opens it again).
    static void CloseDefault();
    // Flushes the default store when it is open (does not open it); true when it
    // is closed or every write reached the disk. Hosts call it after pause and quit.
    static bool FlushDefault();

    // When this environment variable names a file, every change is traced to it
    // (appended): "q <n> <key> <bytes> <hash>" when queued, "b <n>" before its
    // commit, "c <n>" after it, "f <n>" when it failed; <hash> is the 64-bit FNV-1a
    // of the value in hex, "-" for a removal. The game's crash test reads it.
    static constexpr const char* TRACE_ENV = "PLANKWALK_STORE_TRACE";

    // The database file name inside the data folder.
    static constexpr const char* FILE_NAME = "store.sqlite3";
    // How long a write waits for another process holding the lock.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

private:
    // One queued change; no value is a removal.
    struct Change {
        std::uint64_t seq = 0;
        std::string key;
        std::optional<std::string> value;
    };

    // The using thread's side of the queue.
    bool Queue(const std::string& key, std::optional<std::string> value);
    // The latest queued change of `key`, when it has one: its value, or none for a
    // removal. Locks the queue.
    bool Pending(const std::string& key, std::optional<std::string>* value) const;
    // Logs what the writer thread left to be logged (on the using thread).
    void ReportDeferred() const;
    // Logs now on the using thread, or leaves it for ReportDeferred on the writer thread.
    void Report(LogLevel level, std::string text) const;
    void StartWriter();
    void StopWriter();
    void WriterLoop();
    void Trace(const std::string& line) const;

    // The database side; every one of these runs with _dbMutex held.
    // SQLITE_OK, or the primary result code of the step that failed.
    int OpenPath(const std::string& path, bool inMemory);
    void CloseDatabase();
    std::string Read(const std::string& key, const std::string& defaultValue, bool* found) const;
    bool Write(const std::string& key, const std::string& value);
    bool Erase(const std::string& key);
    bool Prepare();
    void FinalizeStatements();
    // Renames `file` (and drops its WAL and shared-memory files) to a dated name
    // beside it; false, logged, when it cannot.
    bool MoveAside(const std::string& file, const char* why);
    bool PassesQuickCheck() const;
    // Every row a plain scan of the table can still read.
    std::vector<std::pair<std::string, std::string>> Salvage() const;
    // Salvages, moves the file aside, opens a new store and writes the salvage into it.
    bool Rebuild(const char* why);
    // After a statement failed with `rc`: rebuilds when it says the file is
    // damaged (once per open store); true when the statement may be tried again.
    bool RepairAfter(int rc) const;

    // The connection and its statements: used by the writer thread for changes
    // and by the using thread for reads, one at a time.
    mutable std::mutex _dbMutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _keys = nullptr;
    std::string _path;
    std::string _lastAside;
    std::optional<RepairNotice> _repairNotice;
    bool _repairing = false;

    // The queue, shared with the writer thread.
    mutable std::mutex _queueMutex;
    std::condition_variable _wake;     // the writer: work or stop
    std::condition_variable _written;  // Flush: a change was committed or failed
    std::deque<Change> _queue;
    // The latest queued change of every key with changes in the queue or in commit.
    std::map<std::string, Change, std::less<>> _pending;
    std::uint64_t _queuedSeq = 0;   // the last change queued
    std::uint64_t _doneSeq = 0;     // the last change committed or failed
    std::size_t _failedSinceFlush = 0;
    bool _stop = false;
    mutable std::vector<std::pair<LogLevel, std::string>> _deferred;
    std::thread _writer;
    std::thread::id _writerId;

    bool _open = false;  // touched by the using thread only
    int _traceFd = -1;
};

}  // namespace engine
