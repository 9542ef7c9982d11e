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
#include <memory>
#include <string>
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

    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _keys = nullptr;
    std::string _path;
};

}  // namespace engine
