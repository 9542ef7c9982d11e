/*
 * Tests a key-value store kept in an SQLite file, each time in a fresh temporary folder. A write
 * goes into a queue that reads consult at once, and a writer thread brings it into the file. Flush
 * waits for that and reports failures, so tests call it, or close the store, before looking at the
 * file from elsewhere. A second raw SQLite connection or direct writes to the file provide the
 * locks, refusals and damage. The default store is shared by the whole process, so tests that use
 * it reset it at the end.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/TempDir.h"

namespace {

using engine::KeyValueStore;
using testing_fs::ScopedEnv;
using testing_fs::TempDir;
namespace fs = std::filesystem;

// Gives each test its own folder. Log echo is off meanwhile because many tests provoke errors on
// purpose and check them through LogCapture.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
    TempDir tmp;
};

// A first look: the store creates its folder, keeps values by key and persists them.
TEST_F(KeyValueStoreTest, OpensInANewFolderAndKeepsValuesAcrossReopening) {
    // Two levels that do not exist yet, so Open must create the parents as well.
    std::string dir = tmp / "nested/data";
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir));
        EXPECT_TRUE(fs::exists(fs::path(dir) / KeyValueStore::FILE_NAME));
        EXPECT_FALSE(store.HasKey("UserData"));
        EXPECT_EQ(store.GetString("UserData", "none"), "none");
        EXPECT_TRUE(store.SetString("UserData", "{\"Gem\":5}"));
        // A second write to the same key replaces the first. The reopened store must give 6, not
        // 5.
        EXPECT_TRUE(store.SetString("UserData", "{\"Gem\":6}"));
        EXPECT_TRUE(store.SetString("SettingData", "{}"));
    }
    // The first store has been destroyed by now, so everything read here comes from the file.
    KeyValueStore again;
    ASSERT_TRUE(again.Open(dir));
    EXPECT_TRUE(again.HasKey("UserData"));
    EXPECT_EQ(again.GetString("UserData"), "{\"Gem\":6}");
    // UserData was written first but is listed second: the keys come back sorted, not in order of
    // writing.
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"SettingData", "UserData"}));
    EXPECT_TRUE(again.DeleteKey("UserData"));
    EXPECT_FALSE(again.HasKey("UserData"));
    // Removing a key that does not exist counts as success.
    EXPECT_TRUE(again.DeleteKey("never-there"));
}

TEST_F(KeyValueStoreTest, RunsWithAWriteAheadLogAndFullSync) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    EXPECT_EQ(store.journalMode(), "wal");
    // 2 is SQLite's number for synchronous=FULL.
    EXPECT_EQ(store.synchronousLevel(), 2);
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreStoredLiterallyNeverAsSql) {
    // The strings with NUL bytes are built with explicit lengths, 10 and 5, because a plain
    // literal would end at its first NUL. The store must keep the full length of both key and
    // value.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"quote'key", "it's \"quoted\""},
        {"x'); DROP TABLE kv; --", "'); DELETE FROM kv; --"},
        {"unicode \xE6\xA1\xA5", "\xE2\x9C\x93 \xF0\x9F\x8C\x89"},
        {"empty value", ""},
        {"", "empty key"},
        {std::string("nul\0inside", 10), std::string("a\0b\0c", 5)},
        {"large", std::string(1 << 20, 'x')},
    };
    KeyValueStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    for (const auto& [key, value] : cases) ASSERT_TRUE(store.SetString(key, value)) << key;
    // Reopening drops the queue, so the comparison below is made with what the file holds.
    store.Close();
    ASSERT_TRUE(store.Open(tmp.path()));
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        // The fallback differs from every stored value, so a lost entry cannot pass for the stored
        // empty one.
        EXPECT_EQ(store.GetString(key, "missing"), value) << key;
    }
    EXPECT_EQ(store.Keys().size(), cases.size());
}

// Another process holding the write lock makes a write wait, not fail.
TEST_F(KeyValueStoreTest, AWriteWaitsForAnotherConnectionsLock) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    ASSERT_TRUE(store.SetString("k", "old"));
    // The row has to be in the file before the other connection can update it.
    ASSERT_TRUE(store.Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((tmp / KeyValueStore::FILE_NAME).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock right away, and the open transaction keeps it until the
    // holder thread commits.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE kv SET value = 'theirs' WHERE key = 'k';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::atomic<bool> released{false};
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the commit, not after it. Otherwise the waiting write could go through and
        // the flag be read before this thread had set it.
        released = true;
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Returns while the file is still locked, since the value only has to enter the queue.
    ASSERT_TRUE(store.SetString("k", "mine"));
    EXPECT_EQ(store.GetString("k"), "mine") << "read from the queue while the file is locked";
    bool written = store.Flush();
    // Read before the join. After it the flag would be true in any case and prove nothing.
    bool wasReleased = released.load();
    holder.join();
    sqlite3_close(other);

    EXPECT_TRUE(written);
    EXPECT_TRUE(wasReleased) << "the write went through while the other connection held the lock";
    // The store's write is committed after the other connection's, so it replaces 'theirs'.
    EXPECT_EQ(store.GetString("k"), "mine");
}

// A queue belongs to one store. The other store sees a change only after Flush has brought it into
// the file.
TEST_F(KeyValueStoreTest, TwoStoresOnOneFolderSeeEachOthersWritesOnceFlushed) {
    KeyValueStore a, b;
    ASSERT_TRUE(a.Open(tmp.path()));
    ASSERT_TRUE(b.Open(tmp.path()));
    ASSERT_TRUE(a.SetString("shared", "from a"));
    ASSERT_TRUE(a.Flush());
    EXPECT_EQ(b.GetString("shared"), "from a");
    ASSERT_TRUE(b.SetString("shared", "from b"));
    ASSERT_TRUE(b.Flush());
    EXPECT_EQ(a.GetString("shared"), "from b");
}

// The writer is held up by another connection's lock, so every change below is
// still queued: reads must answer from the queue, and the file must get the end
// state once the lock goes.
TEST_F(KeyValueStoreTest, QueuedChangesAreReadAtOnceAndReachTheFileWhenTheLockGoes) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    ASSERT_TRUE(store.SetString("a", "1"));
    // Puts a = 1 into the file before the lock is taken, so the later check can tell the committed
    // value from the queued ones.
    ASSERT_TRUE(store.Flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((tmp / KeyValueStore::FILE_NAME).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    struct Change {
        const char* key;
        const char* value;  // null: a removal
    };
    // Traced to the end, a goes 1, 2, 4; b is set and then removed; c goes from 3 to the empty
    // string. The file must end with a = 4 and an empty c, and without b.
    const Change changes[] = {{"b", "1"}, {"a", "2"}, {"b", nullptr}, {"c", "3"}, {"a", "4"}, {"c", ""}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.key);
        if (c.value) {
            ASSERT_TRUE(store.SetString(c.key, c.value));
            EXPECT_TRUE(store.HasKey(c.key));
            EXPECT_EQ(store.GetString(c.key, "absent"), c.value);
        } else {
            ASSERT_TRUE(store.DeleteKey(c.key));
            EXPECT_FALSE(store.HasKey(c.key));
            // A queued removal has to hide the key from reads, even though an earlier write of it
            // is still in the queue.
            EXPECT_EQ(store.GetString(c.key, "absent"), "absent");
        }
    }
    // All six changes count as pending, although they touch only three keys: later ones do not
    // replace earlier ones in the count.
    EXPECT_EQ(store.pendingWrites(), std::size(changes));
    // Reads through the other connection, past the store's queue, so it shows only what is in the
    // file. The text is copied into the string before finalize, which ends the life of SQLite's
    // buffer.
    auto fileValue = [&](const char* key) {
        sqlite3_stmt* stmt = nullptr;
        std::string value = "absent";
        sqlite3_prepare_v2(other, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ(fileValue("a"), "1") << "nothing was committed while the lock was held";
    EXPECT_EQ(fileValue("c"), "absent");
    // Releases the write lock, so the writer thread can work off the queue.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(fileValue("a"), "4");
    EXPECT_EQ(fileValue("b"), "absent");
    // The empty string is a stored value and must not be confused with a missing row, which would
    // read as "absent".
    EXPECT_EQ(fileValue("c"), "");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    sqlite3_close(other);
}

// A write the file refuses (here a trigger another connection added) fails on the
// writer thread: it is logged, Flush says so once, the value reads as the file
// has it, and the changes queued after it still land.
TEST_F(KeyValueStoreTest, ABackgroundWriteThatFailsIsLoggedAndReportedByTheNextFlush) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    ASSERT_TRUE(store.SetString("refused", "old"));
    ASSERT_TRUE(store.Flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((tmp / KeyValueStore::FILE_NAME).c_str(), &other), SQLITE_OK);
    // The trigger fires only on an update of this one key. The key was flushed beforehand, so the
    // next write to it updates an existing row and is aborted.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON kv WHEN NEW.key = 'refused' "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The trigger is part of the database file and stays in force after this connection closes.
    sqlite3_close(other);

    engine::LogCapture log;
    // True only says that the change was accepted into the queue. The refusal appears later, on
    // the writer thread.
    EXPECT_TRUE(store.SetString("refused", "new")) << "queued";
    EXPECT_TRUE(store.SetString("after", "lands"));
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.CountContaining("writing \"refused\" failed: refused by the test"), 1);
    EXPECT_TRUE(store.Flush()) << "each failure is reported once";
    // The failed value must leave the queue, or reads would go on answering "new", which the file
    // never took.
    EXPECT_EQ(store.GetString("refused"), "old");
    EXPECT_EQ(store.GetString("after"), "lands");
}

// The store is never opened here. Reads fall back quietly, while a write returns false and is
// logged, because data would be lost.
TEST_F(KeyValueStoreTest, AClosedStoreAnswersDefaultsAndRefusesWrites) {
    KeyValueStore store;
    engine::LogCapture log;
    EXPECT_EQ(store.GetString("k", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_EQ(log.CountContaining("not written"), 1);
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeCreatedFailsWithAnError) {
    // A plain file stands where the path needs a folder, so creating the subfolder below it fails.
    std::ofstream(tmp / "file") << "not a folder";
    KeyValueStore store;
    engine::LogCapture log;
    EXPECT_FALSE(store.Open(tmp / "file/sub"));
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(log.CountContaining("cannot create the data folder"), 1);
}

// A damaged database file must not stop every later save: it is kept aside and
// a fresh store starts.
TEST_F(KeyValueStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    // More than a page of bytes without an SQLite header, so the file cannot be recognised as a
    // database.
    std::ofstream(tmp / KeyValueStore::FILE_NAME, std::ios::binary) << std::string(4096, '\x7f') << "garbage";
    KeyValueStore store;
    engine::LogCapture log;
    ASSERT_TRUE(store.Open(tmp.path()));
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_EQ(log.CountContaining("moved to"), 1);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        // Exactly one file must carry the marker in its name: the damaged one is kept, not
        // deleted.
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) ++aside;
    }
    EXPECT_EQ(aside, 1);
}

// A store damaged after its header opens, then fails every read and write. The
// damage is found at open, the file moved aside, and what can still be read is
// carried into a fresh store; the game is told once.
TEST_F(KeyValueStoreTest, AStoreDamagedAfterItsHeaderIsRebuiltWithWhatCanStillBeRead) {
    struct Case {
        const char* name;
        int page;                // 1-based page overwritten with garbage
        std::size_t valuesKept;  // what a plain table scan can still read
    };
    // Page 2 is the table, page 3 its key index.
    for (const Case& c : {Case{"the key index", 3, 3}, Case{"the table", 2, 0}}) {
        SCOPED_TRACE(c.name);
        // Each case needs its own folder, since the fixture's would still hold the files of the
        // previous case.
        TempDir dir;
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(dir.path()));
            for (const char* key : {"UserData", "SettingData", "SaveGameData"}) store.SetString(key, "{\"v\":1}");
        }  // closing checkpoints the log into the file
        {
            std::fstream f(dir / KeyValueStore::FILE_NAME, std::ios::in | std::ios::out | std::ios::binary);
            // Pages are 4096 bytes and numbered from 1, so page 3 starts at byte 8192 and page 2
            // at 4096. The header on page 1 stays intact.
            f.seekp(4096 * (c.page - 1));
            f << std::string(4096, '\x5a');
        }
        KeyValueStore store;
        engine::LogCapture log;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_EQ(log.CountContaining("failed its integrity check; moved to"), 1);
        // Taking the notice also clears it, so the second call below finds none.
        auto notice = store.TakeRepairNotice();
        ASSERT_TRUE(notice);
        // With only the index lost, a scan of the table still finds all three values. With the
        // table itself lost, none can be carried over.
        EXPECT_EQ(notice->valuesKept, c.valuesKept);
        EXPECT_TRUE(fs::exists(notice->movedTo));
        EXPECT_FALSE(store.TakeRepairNotice()) << "told once";
        EXPECT_EQ(store.Keys().size(), c.valuesKept);
        EXPECT_TRUE(store.SetString("UserData", "{\"v\":2}"));
        // Closing and opening again runs the check on the rebuilt file, which must pass without a
        // new notice.
        store.Close();
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_EQ(store.GetString("UserData"), "{\"v\":2}");
        EXPECT_FALSE(store.TakeRepairNotice()) << "the new store is sound";
    }
}

// Damage that happens while the game runs shows as a failed statement; the
// store is rebuilt then, and the write that found it still lands.
TEST_F(KeyValueStoreTest, DamageFoundByAFailingWriteRebuildsTheStoreAndTheWriteLands) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    // About 20 kB of values spread the data over several pages, so the damage below hits pages
    // that the store needs.
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(store.Flush());
    // Another connection folds the log into the file, the file is damaged under
    // us, and a later commit of that connection makes ours read the file again.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(std::string(tmp / KeyValueStore::FILE_NAME).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE elsewhere (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    // Truncating also empties the log. Pages still held there would be read in place of the
    // damaged ones in the file.
    sqlite3_wal_checkpoint_v2(other, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    {
        std::fstream f(tmp / KeyValueStore::FILE_NAME, std::ios::in | std::ios::out | std::ios::binary);
        // The offset counts from 0 here, so 1 to 7 overwrite the second to the eighth page and
        // leave the first, with its header, alone.
        for (int page = 1; page < 8; ++page) {
            f.seekp(4096 * page);
            f << std::string(4096, '\x5a');
        }
    }
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO elsewhere VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    engine::LogCapture log;
    // The key already exists, so the write has to go through the damaged pages to find its row.
    EXPECT_TRUE(store.SetString("key5", "{}"));
    EXPECT_TRUE(store.Flush()) << "the write landed in the rebuilt store";
    EXPECT_EQ(log.CountContaining("was found damaged while in use; moved to"), 1);
    // Damage found during use leaves the same notice as damage found at open.
    EXPECT_TRUE(store.TakeRepairNotice());
    EXPECT_EQ(store.GetString("key5"), "{}");
}

// Only a damaged file is moved aside: a store another process keeps locked is the
// player's data and must stay where it is.
TEST_F(KeyValueStoreTest, AStoreLockedByAnotherProcessIsNeverMovedAside) {
    {
        // The inner scope closes this store, which leaves the connection below as the only one.
        KeyValueStore first;
        ASSERT_TRUE(first.Open(tmp.path()));
        ASSERT_TRUE(first.SetString("k", "kept"));
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((tmp / KeyValueStore::FILE_NAME).c_str(), &other), SQLITE_OK);
    // Leaving WAL needs the only connection; holding an exclusive lock blocks every reader.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    KeyValueStore blocked;
    // The lock outlasts Open's attempt, so opening fails. This failure must be told apart from
    // damage.
    EXPECT_FALSE(blocked.Open(tmp.path()));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode a commit alone keeps the file lock. Closing the connection
    // releases it, so the last store can open the file.
    sqlite3_close(other);

    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".unreadable-"), std::string::npos);
    }
    KeyValueStore after;
    ASSERT_TRUE(after.Open(tmp.path()));
    // The value written before the lock is still there, so the failed attempt neither replaced nor
    // emptied the store.
    EXPECT_EQ(after.GetString("k"), "kept");
}

TEST_F(KeyValueStoreTest, TheDefaultFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME is used as the base. A relative, empty or unset one is ignored in
    // favour of .local/share under HOME.
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/p", "/xdg/data/plankwalk"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/plankwalk"},
        {nullptr, "/home/p", "/home/p/.local/share/plankwalk"},
        {"", "/home/q", "/home/q/.local/share/plankwalk"},
    };
    // A folder chosen in the program wins over the environment and applies to the whole process,
    // so it is reset before the cases and again after them.
    KeyValueStore::SetDefaultDirectory("");
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    KeyValueStore::SetDefaultDirectory("/chosen/by/flag");
    EXPECT_EQ(KeyValueStore::DefaultDirectory(), "/chosen/by/flag");
    KeyValueStore::SetDefaultDirectory("");
}

TEST_F(KeyValueStoreTest, TheDefaultStoreOpensTheConfiguredFolderAndMovesWithIt) {
    KeyValueStore::SetDefaultDirectory(tmp / "first");
    ASSERT_TRUE(KeyValueStore::Default().SetString("k", "first"));
    EXPECT_EQ(KeyValueStore::Default().path(), (fs::path(tmp / "first") / KeyValueStore::FILE_NAME).string());

    // Changing the folder makes the next call to Default work on the new one, where the key was
    // never written.
    KeyValueStore::SetDefaultDirectory(tmp / "second");
    EXPECT_FALSE(KeyValueStore::Default().HasKey("k"));
    KeyValueStore::SetDefaultDirectory(tmp / "first");
    // The value was written without a Flush, so leaving the first folder must not have lost the
    // queued change.
    EXPECT_EQ(KeyValueStore::Default().GetString("k"), "first");
    // The default store outlives this test, so it is closed before the temporary folder is
    // removed.
    KeyValueStore::CloseDefault();
    KeyValueStore::SetDefaultDirectory("");
}

TEST_F(KeyValueStoreTest, AnUnusableDefaultFolderFallsBackToMemoryForTheRun) {
    std::ofstream(tmp / "file") << "x";
    // The path leads through a plain file, so the folder cannot be created and the default store
    // has to fall back.
    KeyValueStore::SetDefaultDirectory(tmp / "file/sub");
    engine::LogCapture log;
    KeyValueStore& store = KeyValueStore::Default();
    // Unlike Open on a store of its own, Default still yields a usable store here, so the game can
    // go on. Its values last only until it is closed.
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.journalMode(), "memory");
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_EQ(log.CountContaining("in memory only"), 1);
    // Ends the in-memory store, so that later use of Default starts anew with the folder
    // configured then.
    KeyValueStore::CloseDefault();
    KeyValueStore::SetDefaultDirectory("");
}

}  // namespace
