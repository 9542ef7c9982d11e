// What one save of a record costs: serialising it, and committing it to the store
// on this machine's disk (WAL, synchronous=FULL).
//
// The store commits on its writer thread, so a save costs the main thread only the
// serialisation and the queueing: the *MainThread figures time just the call (the
// writer idle, as it is between saves in play); the *ToDisk figures add the wait
// until the commit is on disk (what pause and quit wait for).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// A data folder on the disk the game would use, removed afterwards.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plankwalk-bench-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        path = made ? made : pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Times `save` alone, then lets the writer commit it untimed, so every call meets
// an idle writer and the queue never grows.
template <class Save>
void TimeMainThread(benchmark::State& state, engine::KeyValueStore& store, Save save) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        save();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        store.Flush();
    }
}

// The whole user-record save as a gem change triggers it: serialise, queue, callbacks.
void BM_UserRecordSaveMainThread(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::KeyValueStore store;
    store.Open(dir.path);
    pw::DataManager data(store);
    int gem = 0;
    TimeMainThread(state, store, [&] { data.UserData().SetGem(++gem); });
}
BENCHMARK(BM_UserRecordSaveMainThread)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same save until it is committed (fsync included).
void BM_UserRecordSaveToDisk(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::KeyValueStore store;
    store.Open(dir.path);
    pw::DataManager data(store);
    int gem = 0;
    for (auto _ : state) {
        data.UserData().SetGem(++gem);
        store.Flush();
    }
}
BENCHMARK(BM_UserRecordSaveToDisk)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_UserRecordSerialise(benchmark::State& state) {
    pw::UserData user;
    user.SetGem(1234);
    for (auto _ : state) benchmark::DoNotOptimize(ToJsonText(user));
}
BENCHMARK(BM_UserRecordSerialise)->Unit(benchmark::kMicrosecond);

// A saved game record as it looks after many levels.
void FillSaveGame(pw::SaveGameData& record) {
    for (int i = 1; i <= 60; ++i) record.keysObtain.push_back("Level" + std::to_string(i));
    for (int i = 0; i < 18; ++i) record.unlockedSkins.push_back("skin" + std::to_string(i));
    for (int i = 0; i < 30; ++i) record.unlockedDecors.push_back("decor" + std::to_string(i));
    for (int i = 0; i < 3; ++i) record.levelStatistic.dieCounts[i] = i * 4;
}

void BM_SaveGameRecordSerialise(benchmark::State& state) {
    pw::SaveGameData record;
    FillSaveGame(record);
    for (auto _ : state) benchmark::DoNotOptimize(ToJsonText(record));
}
BENCHMARK(BM_SaveGameRecordSerialise)->Unit(benchmark::kMicrosecond);

void BM_SaveGameRecordSaveMainThread(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::KeyValueStore store;
    store.Open(dir.path);
    pw::DataManager data(store);
    auto& record = data.SaveGameData();
    FillSaveGame(record);
    TimeMainThread(state, store, [&] {
        ++record.NumLevelCompleted;
        data.SaveGame();
    });
}
BENCHMARK(BM_SaveGameRecordSaveMainThread)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SaveGameRecordSaveToDisk(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::KeyValueStore store;
    store.Open(dir.path);
    pw::DataManager data(store);
    auto& record = data.SaveGameData();
    FillSaveGame(record);
    for (auto _ : state) {
        ++record.NumLevelCompleted;
        data.SaveGame();
        store.Flush();
    }
}
BENCHMARK(BM_SaveGameRecordSaveToDisk)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
