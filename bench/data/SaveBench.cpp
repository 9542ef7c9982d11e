// What one save of a record costs: serialising it, and committing it to the store
// on this machine's disk (WAL, synchronous=FULL).
#include <benchmark/benchmark.h>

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

// The whole user-record save as a gem change triggers it: serialise, write,
// commit (fsync), callbacks.
void BM_UserRecordSave(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::KeyValueStore store;
    store.Open(dir.path);
    pw::DataManager data(store);
    int gem = 0;
    for (auto _ : state) data.UserData().SetGem(++gem);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserRecordSave)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_UserRecordSerialise(benchmark::State& state) {
    pw::UserData user;
    user.SetGem(1234);
    for (auto _ : state) benchmark::DoNotOptimize(ToJsonText(user));
}
BENCHMARK(BM_UserRecordSerialise)->Unit(benchmark::kMicrosecond);

// A saved game record as it looks after many levels.
void BM_SaveGameRecordSave(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    engine::KeyValueStore store;
    store.Open(dir.path);
    pw::DataManager data(store);
    auto& record = data.SaveGameData();
    for (int i = 1; i <= 60; ++i) record.keysObtain.push_back("Level" + std::to_string(i));
    for (int i = 0; i < 18; ++i) record.unlockedSkins.push_back("skin" + std::to_string(i));
    for (int i = 0; i < 30; ++i) record.unlockedDecors.push_back("decor" + std::to_string(i));
    for (int i = 0; i < 3; ++i) record.levelStatistic.dieCounts[i] = i * 4;
    for (auto _ : state) {
        ++record.NumLevelCompleted;
        data.SaveGame();
    }
}
BENCHMARK(BM_SaveGameRecordSave)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
