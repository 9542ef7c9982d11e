// What logging one analytics event costs the frame that logs it: building its
// line, and handing the line to the event file's writer thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "services/EventLine.h"
#include "services/EventLogFile.h"

namespace {

std::vector<pw::AnalyticParameter> LevelStart() {
    return {{"level_name", std::string("12")}, {"day", 3}, {"session", 17}};
}

void BM_EventLineMake(benchmark::State& state) {
    const std::vector<pw::AnalyticParameter> params = LevelStart();
    for (auto _ : state) benchmark::DoNotOptimize(pw::EventLine::Make("level_start", params));
}
BENCHMARK(BM_EventLineMake);

// The writer thread runs meanwhile; lines it cannot take in time are dropped and
// counted, never waited for.
void BM_EventLogFileAppend(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("plankwalk-bench-events-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string line = pw::EventLine::Make("level_start", LevelStart());
    std::uint64_t dropped = 0;
    {
        pw::EventLogFile file({.path = (dir / "analytics.jsonl").string()});
        for (auto _ : state) file.Append(line);
        file.Flush();
        dropped = file.dropped();
    }
    state.counters["dropped"] = static_cast<double>(dropped);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EventLogFileAppend);

}  // namespace

BENCHMARK_MAIN();
