#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string gDefaultDirectory;
std::unique_ptr<KeyValueStore> gDefault;

// The store whose writer this thread is, on writer threads only.
thread_local const KeyValueStore* tWriterOf = nullptr;
constexpr int WRITER_NICE = 19;

std::string Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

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

// ---------------------------------------------------------------- opening

bool KeyValueStore::Open(const std::string& dir) {
    Close();
    if (dir.empty()) {
        Log::Error("Key-value store: no data folder given");
        return false;
    }
    if (std::string why; !EnsurePrivateDirectory(dir, &why)) {
        Log::Error(Str("Key-value store: cannot create the data folder \"", dir, "\": ", why));
        return false;
    }
    std::string file = (fs::path(dir) / FILE_NAME).string();
    {
        std::lock_guard<std::mutex> db(_dbMutex);
        _repairing = false;
        int rc = OpenPath(file, false);
        if (rc == SQLITE_OK) {
            _path = file;
            // A file damaged after its header opens fine and fails later, on every read
            // and write; find out now, while the rest can still be salvaged.
            if (!PassesQuickCheck() && !Rebuild("failed its integrity check")) {
                CloseDatabase();
                _path.clear();
                return false;
            }
        } else {
            // A file that is not a database (or is damaged beyond opening) would stop
            // every save for good; keep it for inspection and start a fresh store beside
            // it. Any other failure (a lock held too long, no permission) leaves the file alone.
            std::error_code ec;
            if ((rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT) || !fs::exists(file, ec)) return false;
            if (!MoveAside(file, "could not be opened")) return false;
            _repairNotice = RepairNotice{0, _lastAside};
            if (OpenPath(file, false) != SQLITE_OK) return false;
            _path = file;
        }
    }
    StartWriter();
    return true;
}

bool KeyValueStore::OpenInMemory() {
    Close();
    {
        std::lock_guard<std::mutex> db(_dbMutex);
        _repairing = false;
        if (OpenPath(":memory:", true) != SQLITE_OK) return false;
    }
    StartWriter();
    return true;
}

void KeyValueStore::Close() {
    if (!_open) return;
    Flush();
    StopWriter();
    {
        std::lock_guard<std::mutex> db(_dbMutex);
        CloseDatabase();
        _path.clear();
    }
    ReportDeferred();
}

void KeyValueStore::StartWriter() {
    if (const char* trace = std::getenv(TRACE_ENV); trace && *trace) {
        _traceFd = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    }
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _stop = false;
        _failedSinceFlush = 0;
    }
    _writer = std::thread([this] { WriterLoop(); });
    _open = true;
}

void KeyValueStore::StopWriter() {
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _stop = true;
    }
    _wake.notify_one();
    if (_writer.joinable()) _writer.join();
    _open = false;
    if (_traceFd >= 0) ::close(_traceFd);
    _traceFd = -1;
}

// ---------------------------------------------------------------- the writer thread

void KeyValueStore::WriterLoop() {
    tWriterOf = this;
#ifdef __linux__
    // The lowest priority: woken by a save, the writer must not take the core from
    // the frame that queued it (measured: a save's main-thread cost fell by a third
    // from nice 5 to 19 on a loaded machine). It is never starved where it counts:
    // a thread waiting in Flush leaves the core to it. (Linux gives each thread
    // its own nice value.)
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), WRITER_NICE);
#endif
    for (;;) {
        Change change;
        {
            std::unique_lock<std::mutex> lock(_queueMutex);
            _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
            // Stopping drains the queue first.
            if (_queue.empty()) break;
            change = std::move(_queue.front());
            _queue.pop_front();
        }
        const std::string n = std::to_string(change.seq);
        Trace("b " + n + "\n");
        bool ok;
        {
            std::lock_guard<std::mutex> db(_dbMutex);
            ok = change.value ? Write(change.key, *change.value) : Erase(change.key);
        }
        Trace((ok ? "c " : "f ") + n + "\n");
        {
            std::lock_guard<std::mutex> lock(_queueMutex);
            // Reads go to the file for this key again, unless a later change is queued.
            auto it = _pending.find(change.key);
            if (it != _pending.end() && it->second.seq == change.seq) _pending.erase(it);
            _doneSeq = change.seq;
            if (!ok) ++_failedSinceFlush;
        }
        _written.notify_all();
    }
    tWriterOf = nullptr;
}

void KeyValueStore::Trace(const std::string& line) const {
    if (_traceFd < 0) return;
    // One write per line: lines from both threads never interleave (O_APPEND).
    ssize_t written = ::write(_traceFd, line.data(), line.size());
    (void)written;
}

void KeyValueStore::Report(LogLevel level, std::string text) const {
    if (tWriterOf != this) {
        Log::Write(level, text);
        return;
    }
    std::lock_guard<std::mutex> lock(_queueMutex);
    _deferred.emplace_back(level, std::move(text));
}

void KeyValueStore::ReportDeferred() const {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        lines.swap(_deferred);
    }
    for (const auto& [level, text] : lines) Log::Write(level, text);
}

// ---------------------------------------------------------------- the using thread

bool KeyValueStore::Queue(const std::string& key, std::optional<std::string> value) {
    ReportDeferred();
    if (!_open) {
        Log::Error(Str("Key-value store: \"", key, "\" not written, the store is not open"));
        return false;
    }
    // Traced before the writer can see it, so "q" always comes before "b".
    const std::uint64_t seq = _queuedSeq + 1;  // only this thread changes it
    if (_traceFd >= 0) {
        Trace(Str("q ", seq, " ", key, " ", value ? value->size() : 0, " ", value ? Fnv1a(*value) : "-", "\n"));
    }
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queuedSeq = seq;
        Change change{seq, key, std::move(value)};
        _pending.insert_or_assign(key, change);
        _queue.push_back(std::move(change));
    }
    _wake.notify_one();
    return true;
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) { return Queue(key, value); }

bool KeyValueStore::DeleteKey(const std::string& key) { return Queue(key, std::nullopt); }

bool KeyValueStore::Pending(const std::string& key, std::optional<std::string>* value) const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    auto it = _pending.find(key);
    if (it == _pending.end()) return false;
    *value = it->second.value;
    return true;
}

bool KeyValueStore::Flush() {
    bool ok = true;
    if (_open) {
        std::unique_lock<std::mutex> lock(_queueMutex);
        _written.wait(lock, [&] { return _doneSeq == _queuedSeq; });
        ok = _failedSinceFlush == 0;
        _failedSinceFlush = 0;
    }
    ReportDeferred();
    return ok;
}

std::size_t KeyValueStore::pendingWrites() const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    return static_cast<std::size_t>(_queuedSeq - _doneSeq);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    ReportDeferred();
    if (!_open) return defaultValue;
    // Only this thread queues, so a key with nothing pending now stays so while
    // the file is read; a change committed in between is already in the file.
    if (std::optional<std::string> value; Pending(key, &value)) return value ? *value : defaultValue;
    std::lock_guard<std::mutex> db(_dbMutex);
    bool found = false;
    return Read(key, defaultValue, &found);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    ReportDeferred();
    if (!_open) return false;
    if (std::optional<std::string> value; Pending(key, &value)) return value.has_value();
    std::lock_guard<std::mutex> db(_dbMutex);
    if (!_db) return false;
    StatementReset reset{_has};
    if (!Bind(_has, 1, key)) return false;
    int rc = sqlite3_step(_has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error(Str("Key-value store: looking up \"", key, "\" failed: ", sqlite3_errmsg(_db)));
    }
    return rc == SQLITE_ROW;
}

std::vector<std::string> KeyValueStore::Keys() const {
    ReportDeferred();
    if (!_open) return {};
    // The queue first: a change committed while the file is listed is then in both.
    std::vector<std::pair<std::string, bool>> overlay;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        for (const auto& [key, change] : _pending) overlay.emplace_back(key, change.value.has_value());
    }
    std::set<std::string> keys;
    {
        std::lock_guard<std::mutex> db(_dbMutex);
        if (_db) {
            StatementReset reset{_keys};
            int rc;
            while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) keys.insert(Column(_keys, 0));
            if (rc != SQLITE_DONE) Log::Error(Str("Key-value store: listing keys failed: ", sqlite3_errmsg(_db)));
        }
    }
    for (const auto& [key, present] : overlay) {
        if (present) {
            keys.insert(key);
        } else {
            keys.erase(key);
        }
    }
    return {keys.begin(), keys.end()};
}

std::optional<KeyValueStore::RepairNotice> KeyValueStore::TakeRepairNotice() {
    ReportDeferred();
    std::lock_guard<std::mutex> db(_dbMutex);
    auto notice = std::move(_repairNotice);
    _repairNotice.reset();
    return notice;
}

std::string KeyValueStore::journalMode() const {
    std::lock_guard<std::mutex> db(_dbMutex);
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
    std::lock_guard<std::mutex> db(_dbMutex);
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

// ---------------------------------------------------------------- the database (_dbMutex held)

std::string KeyValueStore::Read(const std::string& key, const std::string& defaultValue, bool* found) const {
    *found = false;
    if (!_db) return defaultValue;
    StatementReset reset{_get};
    if (!Bind(_get, 1, key)) return defaultValue;
    int rc = sqlite3_step(_get);
    if (rc == SQLITE_ROW) {
        *found = true;
        return Column(_get, 0);
    }
    if (rc != SQLITE_DONE) {
        Report(LogLevel::Error, Str("Key-value store: reading \"", key, "\" failed: ", sqlite3_errmsg(_db)));
        reset.Now();  // a rebuild finalizes the statement
        if (RepairAfter(rc)) return Read(key, defaultValue, found);
    }
    return defaultValue;
}

bool KeyValueStore::Write(const std::string& key, const std::string& value) {
    if (!_db) {
        Report(LogLevel::Error, Str("Key-value store: \"", key, "\" not written, the store could not be reopened"));
        return false;
    }
    StatementReset reset{_set};
    if (!Bind(_set, 1, key) || !Bind(_set, 2, value)) {
        Report(LogLevel::Error, Str("Key-value store: \"", key, "\" not written: ", sqlite3_errmsg(_db)));
        return false;
    }
    if (int rc = sqlite3_step(_set); rc != SQLITE_DONE) {
        Report(LogLevel::Error, Str("Key-value store: writing \"", key, "\" failed: ", sqlite3_errmsg(_db)));
        reset.Now();
        return RepairAfter(rc) && Write(key, value);
    }
    return true;
}

bool KeyValueStore::Erase(const std::string& key) {
    if (!_db) return false;
    StatementReset reset{_delete};
    if (!Bind(_delete, 1, key) || sqlite3_step(_delete) != SQLITE_DONE) {
        Report(LogLevel::Error, Str("Key-value store: deleting \"", key, "\" failed: ", sqlite3_errmsg(_db)));
        return false;
    }
    return true;
}

bool KeyValueStore::MoveAside(const std::string& file, const char* why) {
    std::error_code ec;
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = Str(file, ".unreadable-", stamp);
    fs::rename(file, aside, ec);
    if (ec) {
        Report(LogLevel::Error, Str("Key-value store: cannot move the damaged \"", file, "\" aside: ", ec.message()));
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file + suffix, ec);
    Report(LogLevel::Error,
           Str("Key-value store: \"", file, "\" ", why, "; moved to \"", aside, "\" and a new store was started"));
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
    CloseDatabase();
    if (!MoveAside(file, why)) return false;
    if (OpenPath(file, false) != SQLITE_OK) return false;
    std::size_t kept = 0;
    sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : rows) kept += Write(key, value) ? 1 : 0;
    sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    Report(LogLevel::Warning, Str("Key-value store: ", kept, " value(s) were salvaged from the damaged store"));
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

int KeyValueStore::OpenPath(const std::string& path, bool inMemory) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
    // `rc` holds the result of the step that failed.
    auto fail = [&](const char* what) {
        int code = rc & 0xff;
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_ERROR;
        Report(LogLevel::Error, Str("Key-value store: ", what, " \"", path, "\": ", sqlite3_errstr(rc),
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
        // FULL syncs the WAL at every commit so a written value survives power loss.
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail("cannot set up");
        rc = sqlite3_step(stmt);
        std::string mode = rc == SQLITE_ROW ? Column(stmt, 0) : std::string();
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return fail("cannot set up");
        if (mode != "wal") {
            Report(LogLevel::Warning, Str("Key-value store: \"", path, "\" runs in journal mode \"", mode,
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

void KeyValueStore::CloseDatabase() {
    if (!_db) return;
    FinalizeStatements();
    if (sqlite3_close(_db) != SQLITE_OK) {
        Report(LogLevel::Error, Str("Key-value store: closing \"", _path, "\" failed: ", sqlite3_errmsg(_db)));
        sqlite3_close_v2(_db);
    }
    _db = nullptr;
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

bool KeyValueStore::FlushDefault() { return gDefault ? gDefault->Flush() : true; }

}  // namespace engine
