// Pausing waits until the saved game record is on disk, not only queued for the
// store's writer thread: a paused application may be stopped without another
// word. Another connection holds the store's write lock for a moment, so a pause
// that only queued the record returns before it can be committed.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ShellFixture.h"
#include "engine/core/Application.h"

namespace {

using namespace shell_tests;

class SaveOnPauseTest : public ShellTest {
protected:
    // The record as the file holds it, read past the game's own store.
    static std::string OnDisk(const std::string& file, const char* key) {
        sqlite3* db = nullptr;
        std::string value;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }
};

TEST_F(SaveOnPauseTest, APauseReturnsOnlyOnceTheSavedRecordIsOnDisk) {
    MakeRoot();
    host.Frame();
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    ASSERT_TRUE(store.Flush());
    const std::string file = store.path();
    ASSERT_FALSE(file.empty());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> released{false};
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        released = true;
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    Saved().NumLevelCompleted = 31;
    engine::Application::NotifyPause(true);
    const bool waited = released.load();
    const std::string stored = OnDisk(file, "SaveGameData");
    holder.join();
    sqlite3_close(other);
    engine::Application::NotifyPause(false);

    EXPECT_TRUE(waited) << "the pause returned while the record could not yet be written";
    EXPECT_NE(stored.find("\"NumLevelCompleted\":31"), std::string::npos) << stored;
}

}  // namespace
