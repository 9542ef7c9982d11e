#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string gDefaultDirectory;
std::unique_ptr<KeyValueStore> gDefault;

std::string Column(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

bool Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// Leaves a prepared statement ready for its next use whatever happened.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() { Now(); }
    // Resets at once (before the store may be rebuilt), and not again.
    void Now() {
        if (!stmt) return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        stmt = nullptr;
    }
};

}  // namespace

KeyValueStore::~KeyValueStore() { Close(); }

bool KeyValueStore::Open(const std::string& dir) {
    Close();
    _repairing = false;
    if (dir.empty()) {
        Log::Error("Key-value store: no data folder given");
        return false;
    }
    if (std::string why; !EnsurePrivateDirectory(dir, &why)) {
        Log::Error(Str("Key-value store: cannot create the data folder \"", dir, "\": ", why));
        return false;
    }
    std::string file = (fs::path(dir) / FILE_NAME).string();
    int rc = OpenPath(file, false);
    if (rc == SQLITE_OK) {
        // A file damaged after its header opens fine and fails later, on every read
        // and write; find out now, while the rest can still be salvaged.
        if (!PassesQuickCheck()) return Rebuild("failed its integrity check");
        return true;
    }

    // A file that is not a database (or is damaged beyond opening) would stop every
    // save for good; keep it for inspection and start a fresh store beside it. Any
    // other failure (a lock held too long, no permission) leaves the file alone.
    std::error_code ec;
    if ((rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT) || !fs::exists(file, ec)) return false;
    if (!MoveAside(file, "could not be opened")) return false;
    _repairNotice = RepairNotice{0, _lastAside};
    return OpenPath(file, false) == SQLITE_OK;
}

bool KeyValueStore::MoveAside(const std::string& file, const char* why) {
    std::error_code ec;
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = Str(file, ".unreadable-", stamp);
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error(Str("Key-value store: cannot move the damaged \"", file, "\" aside: ", ec.message()));
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file + suffix, ec);
    Log::Error(Str("Key-value store: \"", file, "\" ", why, "; moved to \"", aside, "\" and a new store was started"));
    _lastAside = aside;
    return true;
}

bool KeyValueStore::PassesQuickCheck() const {
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW && Column(stmt, 0) == "ok";
    sqlite3_finalize(stmt);
    return ok;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::Salvage() const {
    std::vector<std::pair<std::string, std::string>> rows;
    sqlite3_stmt* stmt = nullptr;
    // A plain scan of the table, not through its key index (which may be the
    // damaged part); it stops at the first page it cannot read.
    if (sqlite3_prepare_v2(_db, "SELECT key, value FROM kv NOT INDEXED", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) rows.emplace_back(Column(stmt, 0), Column(stmt, 1));
    }
    sqlite3_finalize(stmt);
    return rows;
}

bool KeyValueStore::Rebuild(const char* why) {
    const std::string file = _path;
    auto rows = Salvage();
    Close();
    if (!MoveAside(file, why)) return false;
    if (OpenPath(file, false) != SQLITE_OK) return false;
    std::size_t kept = 0;
    sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : rows) kept += SetString(key, value) ? 1 : 0;
    sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    Log::Warning(Str("Key-value store: ", kept, " value(s) were salvaged from the damaged store"));
    _repairNotice = RepairNotice{kept, _lastAside};
    return true;
}

bool KeyValueStore::RepairAfter(int rc) const {
    const int code = rc & 0xff;
    if ((code != SQLITE_CORRUPT && code != SQLITE_NOTADB) || _repairing || _path.empty()) return false;
    // Only ever once per open store: a second failure is not worth a second copy.
    auto* self = const_cast<KeyValueStore*>(this);
    self->_repairing = true;
    return self->Rebuild("was found damaged while in use");
}

std::optional<KeyValueStore::RepairNotice> KeyValueStore::TakeRepairNotice() {
    auto notice = std::move(_repairNotice);
    _repairNotice.reset();
    return notice;
}

bool KeyValueStore::OpenInMemory() {
    Close();
    return OpenPath(":memory:", true) == SQLITE_OK;
}

int KeyValueStore::OpenPath(const std::string& path, bool inMemory) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
    // `rc` holds the result of the step that failed.
    auto fail = [&](const char* what) {
        int code = rc & 0xff;
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_ERROR;
        Log::Error(Str("Key-value store: ", what, " \"", path, "\": ", sqlite3_errstr(rc),
                       _db ? Str(" (", sqlite3_errmsg(_db), ")") : std::string()));
        sqlite3_close_v2(_db);
        _db = nullptr;
        return code;
    };
    if (rc != SQLITE_OK) return fail("cannot open");
    // Before the log and shared-memory files exist: SQLite gives them the rights
    // of the database file.
    if (!inMemory) RestrictToOwner(path);
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);

    if (!inMemory) {
        // WAL keeps the previous value intact until a write's commit record is on disk;
        // FULL syncs the WAL at every commit so a reported write survives power loss.
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail("cannot set up");
        rc = sqlite3_step(stmt);
        std::string mode = rc == SQLITE_ROW ? Column(stmt, 0) : std::string();
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return fail("cannot set up");
        if (mode != "wal") {
            Log::Warning(Str("Key-value store: \"", path, "\" runs in journal mode \"", mode,
                             "\" because this file system does not support WAL"));
        }
    }
    rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) return fail("cannot set up");
    if (!Prepare()) {
        rc = sqlite3_errcode(_db);
        FinalizeStatements();
        return fail("cannot prepare statements for");
    }
    _path = inMemory ? std::string() : path;
    return SQLITE_OK;
}

bool KeyValueStore::Prepare() {
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prep("SELECT value FROM kv WHERE key = ?1", &_get) &&
           prep("INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                &_set) &&
           prep("SELECT 1 FROM kv WHERE key = ?1", &_has) && prep("DELETE FROM kv WHERE key = ?1", &_delete) &&
           prep("SELECT key FROM kv ORDER BY key", &_keys);
}

void KeyValueStore::FinalizeStatements() {
    for (sqlite3_stmt** s : {&_get, &_set, &_has, &_delete, &_keys}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void KeyValueStore::Close() {
    if (!_db) return;
    FinalizeStatements();
    if (sqlite3_close(_db) != SQLITE_OK) {
        Log::Error(Str("Key-value store: closing \"", _path, "\" failed: ", sqlite3_errmsg(_db)));
        sqlite3_close_v2(_db);
    }
    _db = nullptr;
    _path.clear();
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!_db) return defaultValue;
    StatementReset reset{_get};
    if (!Bind(_get, 1, key)) return defaultValue;
    int rc = sqlite3_step(_get);
    if (rc == SQLITE_ROW) return Column(_get, 0);
    if (rc != SQLITE_DONE) {
        Log::Error(Str("Key-value store: reading \"", key, "\" failed: ", sqlite3_errmsg(_db)));
        reset.Now();  // a rebuild finalizes the statement
        if (RepairAfter(rc)) return GetString(key, defaultValue);
    }
    return defaultValue;
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (!_db) {
        Log::Error(Str("Key-value store: \"", key, "\" not written, the store is not open"));
        return false;
    }
    StatementReset reset{_set};
    if (!Bind(_set, 1, key) || !Bind(_set, 2, value)) {
        Log::Error(Str("Key-value store: \"", key, "\" not written: ", sqlite3_errmsg(_db)));
        return false;
    }
    if (int rc = sqlite3_step(_set); rc != SQLITE_DONE) {
        Log::Error(Str("Key-value store: writing \"", key, "\" failed: ", sqlite3_errmsg(_db)));
        reset.Now();
        return RepairAfter(rc) && SetString(key, value);
    }
    return true;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    if (!_db) return false;
    StatementReset reset{_has};
    if (!Bind(_has, 1, key)) return false;
    int rc = sqlite3_step(_has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error(Str("Key-value store: looking up \"", key, "\" failed: ", sqlite3_errmsg(_db)));
    }
    return rc == SQLITE_ROW;
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    if (!_db) return false;
    StatementReset reset{_delete};
    if (!Bind(_delete, 1, key) || sqlite3_step(_delete) != SQLITE_DONE) {
        Log::Error(Str("Key-value store: deleting \"", key, "\" failed: ", sqlite3_errmsg(_db)));
        return false;
    }
    return true;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> out;
    if (!_db) return out;
    StatementReset reset{_keys};
    int rc;
    while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) out.push_back(Column(_keys, 0));
    if (rc != SQLITE_DONE) Log::Error(Str("Key-value store: listing keys failed: ", sqlite3_errmsg(_db)));
    return out;
}

std::string KeyValueStore::journalMode() const {
    if (!_db) return {};
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        mode = Column(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return mode;
}

int KeyValueStore::synchronousLevel() const {
    if (!_db) return -1;
    sqlite3_stmt* stmt = nullptr;
    int level = -1;
    if (sqlite3_prepare_v2(_db, "PRAGMA synchronous", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        level = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return level;
}

// ---------------------------------------------------------------- default store

void KeyValueStore::SetDefaultDirectory(const std::string& dir) {
    if (gDefault && gDefault->isOpen() && dir != gDefaultDirectory) gDefault->Close();
    gDefaultDirectory = dir;
}

std::string KeyValueStore::DefaultDirectory() {
    if (!gDefaultDirectory.empty()) return gDefaultDirectory;
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "plankwalk").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "plankwalk").string();
    return "plankwalk-data";
}

KeyValueStore& KeyValueStore::Default() {
    if (!gDefault) gDefault = std::make_unique<KeyValueStore>();
    if (!gDefault->isOpen()) {
        std::string dir = DefaultDirectory();
        if (!gDefault->Open(dir)) {
            Log::Error(Str("Key-value store: the data folder \"", dir,
                           "\" is not usable; this run keeps its records in memory only"));
            gDefault->OpenInMemory();
        }
    }
    return *gDefault;
}

void KeyValueStore::CloseDefault() {
    if (gDefault) gDefault->Close();
}

}  // namespace engine
