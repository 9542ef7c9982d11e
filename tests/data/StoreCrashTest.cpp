// Kills a process while it saves records, again and again: the store must always
// open intact and hold a prefix of the writes in the order they were made, every
// record complete. The writes are committed on the store's writer thread, so a
// kill lands with any number of them still queued, and the ones the child saw
// flushed must be there.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Write n goes to key n % 3, so a lost write in the middle of the order shows as a
// key holding an older record than the last write the store kept.
const std::array<const char*, 3> KEYS = {"UserData", "SettingData", "SaveGameData"};

// Every FLUSH_EVERY-th write the child waits for the queue and says so.
constexpr int FLUSH_EVERY = 5;

// The child: queues write after write, announcing each on the pipe once queued
// ("q n") and, after a flush, the last one known on disk ("f n"). Never returns.
[[noreturn]] void WriteForever(const std::string& dir, int firstIndex, int fd) {
    KeyValueStore store;
    if (!store.Open(dir)) _exit(2);
    auto say = [fd](char what, int n) {
        std::string line = std::string(1, what) + " " + std::to_string(n) + "\n";
        if (::write(fd, line.data(), line.size()) < 0) _exit(3);
    };
    for (int n = firstIndex;; ++n) {
        if (!store.SetString(KEYS[n % 3], RecordText(n))) _exit(4);
        say('q', n);
        if (n % FLUSH_EVERY == 0) {
            if (!store.Flush()) _exit(5);
            say('f', n);
        }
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

// The rounds: 1,000 (about 20 s); PLANKWALK_CRASH_ROUNDS asks for another count
// (the ThreadSanitizer run asks for fewer).
int Rounds() {
    const char* asked = std::getenv("PLANKWALK_CRASH_ROUNDS");
    int rounds = asked ? std::atoi(asked) : 0;
    return rounds > 0 ? rounds : 1000;
}

TEST(StoreCrashTest, AKilledWriterLeavesAnInOrderPrefixOfCompleteRecords) {
    engine::Log::SetEcho(false);
    testing_fs::TempDir tmp;
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.Open(tmp.path()));
        for (int n = 0; n < 3; ++n) ASSERT_TRUE(seed.SetString(KEYS[n % 3], RecordText(n)));
    }
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> pauseUs(0, 15000);
    const int rounds = Rounds();
    int lastKept = 2;         // the last write the store held after the previous round
    int killsWithQueue = 0;   // kills that left queued writes unwritten
    int writesLost = 0;       // queued, not flushed, and not in the store: the kill's share
    auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        int first = lastKept + 1;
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

        int lastQueued = -1, lastFlushed = lastKept;
        std::size_t at = 0;
        while (at < progress.size()) {
            std::size_t nl = progress.find('\n', at);
            if (nl == std::string::npos) break;  // a line cut by the kill
            std::string line = progress.substr(at, nl - at);
            at = nl + 1;
            if (line.size() > 2) (line[0] == 'q' ? lastQueued : lastFlushed) = std::stoi(line.substr(2));
        }
        ASSERT_GE(lastQueued, first);

        ASSERT_TRUE(IntegrityOk(tmp / KeyValueStore::FILE_NAME)) << "round " << round;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(tmp.path())) << "round " << round;
        // Which write each key holds: its text must be one of the records written,
        // whole. Writes older than the previous round's last are settled already;
        // the newest may have been queued and committed before it was announced.
        std::array<int, 3> held{};
        for (int k = 0; k < 3; ++k) {
            std::string stored = store.GetString(KEYS[k], "<missing>");
            held[k] = -1;
            for (int n = lastQueued + 1; n >= lastKept - 3 && n >= 0; --n) {
                if (n % 3 == k && stored == RecordText(n)) {
                    held[k] = n;
                    break;
                }
            }
            ASSERT_GE(held[k], 0) << "round " << round << ": " << KEYS[k] << " holds no record written: " << stored;
        }
        const int kept = std::max({held[0], held[1], held[2]});
        // A prefix: with write `kept` in the store, every earlier write is too, so
        // each key holds its own last write up to `kept`.
        for (int k = 0; k < 3; ++k) {
            int expected = kept - ((kept - k) % 3 + 3) % 3;
            EXPECT_EQ(held[k], expected) << "round " << round << ": " << KEYS[k] << " lost a write before " << kept;
        }
        EXPECT_GE(kept, lastFlushed) << "round " << round << ": a flushed write was lost";
        if (kept < lastQueued) {
            ++killsWithQueue;
            writesLost += lastQueued - kept;
        }
        lastKept = kept;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[ figures  ] %d kills in %.2f s; %d left queued writes unwritten (%d writes in all); "
                "%d writes kept\n",
                rounds, seconds, killsWithQueue, writesLost, lastKept + 1);
    engine::Log::SetEcho(true);
}

}  // namespace
