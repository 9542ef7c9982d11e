#pragma once
// A persistent key -> text store (the platform's "player preferences").
//
// One SQLite database in a data folder, one row per key. Every write is its own
// committed transaction with a WAL journal and synchronous=FULL, so a value that
// SetString reported written survives a crash or power cut, and a crash mid-write
// leaves the previous value. Keys and values only ever reach SQLite as bound
// parameters. A second process on the same folder waits for the lock (busy
// timeout) instead of failing.
//
// Main thread only (one store per thread). Failures are logged and reported by a
// false return or the caller's default; nothing throws.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    void Close();
    bool isOpen() const { return _db != nullptr; }
    // The database file, or empty when closed or in memory.
    const std::string& path() const { return _path; }

    // --- Values.
    // The stored text, or `defaultValue` when the key is absent or the store is closed.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Writes and commits; false (and logged) when the write did not reach the disk.
    bool SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // True when the key is gone afterwards (also when it was never there).
    bool DeleteKey(const std::string& key);
    // Every key, in ascending byte order.
    std::vector<std::string> Keys() const;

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

    // The database file name inside the data folder.
    static constexpr const char* FILE_NAME = "store.sqlite3";
    // How long a write waits for another process holding the lock.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

private:
    // SQLITE_OK, or the primary result code of the step that failed.
    int OpenPath(const std::string& path, bool inMemory);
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
};

}  // namespace engine
