// Kills a process in the middle of saving the user record, again and again: the
// store must always open intact and hold one complete text, the old or the new.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempDir.h"

namespace {

using engine::KeyValueStore;

// The text of the n-th write; every one differs.
std::string RecordText(int n) {
    pw::UserData user;
    user.SetGem(n);
    user.SetCurrentLevel(n % 66);
    user.SetIsFirstOpen(n % 2 == 0);
    return ToJsonText(user);
}

// The child: writes record after record, announcing each write on the pipe before
// it starts ("b n") and after it returned ("e n"). Never returns.
[[noreturn]] void WriteForever(const std::string& dir, int firstIndex, int fd) {
    KeyValueStore store;
    if (!store.Open(dir)) _exit(2);
    for (int n = firstIndex;; ++n) {
        std::string begin = "b " + std::to_string(n) + "\n";
        if (::write(fd, begin.data(), begin.size()) < 0) _exit(3);
        if (!store.SetString("UserData", RecordText(n))) _exit(4);
        std::string end = "e " + std::to_string(n) + "\n";
        if (::write(fd, end.data(), end.size()) < 0) _exit(3);
    }
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

bool IntegrityOk(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

TEST(StoreCrashTest, AKilledWriterLeavesTheOldOrTheNewCompleteRecord) {
    engine::Log::SetEcho(false);
    testing_fs::TempDir tmp;
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(tmp.path()));
        ASSERT_TRUE(seed.SetString("UserData", RecordText(0)));
    }
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> pauseUs(0, 15000);
    int lastCommitted = 0;  // the record the store held after the previous round
    int inFlightKills = 0;  // kills that landed between "b" and "e"
    auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < 100; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        int first = lastCommitted + 1;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteForever(tmp.path(), first, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let the child get going, then kill it at a random moment.
        char c;
        ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << status;
        // Appended rather than joined with +: GCC 12's release build misreads the
        // inlined insert behind string + string as an overlapping copy (-Wrestrict).
        std::string progress(1, c);
        progress += ReadAll(pipeFds[0]);
        ::close(pipeFds[0]);

        // The last write started and whether it was reported finished.
        int lastBegun = -1, lastEnded = -1;
        std::size_t at = 0;
        while (at < progress.size()) {
            std::size_t nl = progress.find('\n', at);
            if (nl == std::string::npos) break;  // a line cut by the kill
            std::string line = progress.substr(at, nl - at);
            at = nl + 1;
            if (line.size() > 2) (line[0] == 'b' ? lastBegun : lastEnded) = std::stoi(line.substr(2));
        }
        ASSERT_GE(lastBegun, first);

        ASSERT_TRUE(IntegrityOk(tmp / KeyValueStore::FILE_NAME)) << "round " << round;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(tmp.path())) << "round " << round;
        std::string stored = store.GetString("UserData", "<missing>");
        bool isNew = stored == RecordText(lastBegun);
        bool isOld = stored == RecordText(lastBegun - 1);
        if (lastEnded == lastBegun) {
            EXPECT_TRUE(isNew) << "round " << round << ": a reported write was lost: " << stored;
        } else {
            EXPECT_TRUE(isNew || isOld) << "round " << round << ": neither record " << lastBegun - 1 << " nor "
                                        << lastBegun << ": " << stored;
            ++inFlightKills;
        }
        lastCommitted = isNew ? lastBegun : lastBegun - 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[ figures  ] 100 kills in %.2f s; %d landed during a write; %d records written\n", seconds,
                inFlightKills, lastCommitted);
    engine::Log::SetEcho(true);
}

}  // namespace
