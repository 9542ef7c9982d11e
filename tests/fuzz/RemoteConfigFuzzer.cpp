// Feeds bytes to the remote configuration as the body its source answers with,
// through the whole apply path: defaults registered, fetch, activation, and the
// three routines that copy values into the game's configuration. Every input must
// end with the fetch done (libFuzzer's -timeout catches one that never does).
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "data/ConfigGame.h"
#include "data/ISCONST.h"
#include "data/RemoteConfigController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RemoteConfigService.h"

namespace {

std::filesystem::path gBody;
engine::Runtime* gRuntime = nullptr;
pw::RemoteConfigController* gController = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    gBody = std::filesystem::temp_directory_path() /
            ("plankwalk-fuzz-remote-" + std::to_string(::getpid()) + ".json");
    std::atexit([] { std::filesystem::remove(gBody); });
    gRuntime = new engine::Runtime();
    gController = engine::GameObject::Create("RemoteConfig")->AddComponent<pw::RemoteConfigController>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(gBody, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pw::ConfigGame::ResetToDefaults();
    pw::ISCONST::ResetToDefaults();
    engine::MainThreadQueue::Drain();
    engine::RemoteConfigService service;
    service.SetSource(engine::HttpClient::FileUrl(gBody));
    gController->SetService(&service);
    gController->isFetchDone = false;
    gController->isPending = false;
    gController->InitializeFirebase();
    while (!gController->isFetchDone) {
        gRuntime->Tick(1.0 / 60.0);
        if (!gController->isFetchDone) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    gController->SetService(nullptr);
    return 0;
}
