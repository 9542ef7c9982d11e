// The service client's start-up check: it succeeds only when the service's
// settings are on this machine, and answers on the main thread.
#include "data/ServiceClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/ISSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/TempDir.h"

namespace {

using pw::DependencyStatus;
using pw::ISSettings;
using pw::ServiceClient;

class ServiceClientTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override {
        ISSettings::SetAssetsDirectory("");
        engine::Log::SetEcho(true);
    }
    // An assets folder with a settings file naming `source` (none: no settings file),
    // and the embedded remote configuration file when `embedded`.
    void UseAssets(const char* source, bool embedded) {
        std::filesystem::create_directories(tmp / "config");
        if (source) {
            std::ofstream(tmp / "config/ISSettings.json")
                << R"({"GeneralSettings":{"_RemoteConfigSource":")" << source << R"("}})";
        }
        if (embedded) std::ofstream(tmp / "config/remote_config.json") << "{}";
        ISSettings::SetAssetsDirectory(tmp.path());
    }
    testing_fs::TempDir tmp;
};

TEST_F(ServiceClientTest, TheCheckNeedsTheSettingsAndAReadableSource) {
    struct Case {
        const char* what;
        const char* source;  // nullptr: no settings file
        bool embedded;
        DependencyStatus status;
    };
    for (const Case& c : {Case{"no settings", nullptr, true, DependencyStatus::UnavailableMissing},
                          Case{"embedded source", "", true, DependencyStatus::Available},
                          Case{"embedded source missing", "", false, DependencyStatus::UnavailableMissing},
                          Case{"web source", "https://config.example/values.json", false, DependencyStatus::Available},
                          Case{"unusable source", "ftp://config.example/values.json", false,
                               DependencyStatus::UnavailableInvalid}}) {
        std::filesystem::remove_all(tmp.path());
        UseAssets(c.source, c.embedded);
        EXPECT_EQ(ServiceClient::CheckDependencies(), c.status) << c.what;
    }
    EXPECT_STREQ(pw::DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(ServiceClientTest, TheAnswerArrivesOnTheMainThreadInALaterFrame) {
    UseAssets(nullptr, false);
    engine::Runtime rt;
    auto* client = engine::GameObject::Create("Services")->AddComponent<ServiceClient>();
    std::optional<DependencyStatus> answer;
    client->CheckAndFixDependenciesAsync([&](DependencyStatus status) { answer = status; });
    EXPECT_FALSE(answer);
    rt.Tick(1.0 / 60);
    EXPECT_EQ(answer, DependencyStatus::UnavailableMissing);

    // A client gone before its answer never calls back.
    answer.reset();
    client->CheckAndFixDependenciesAsync([&](DependencyStatus status) { answer = status; });
    engine::DestroyImmediate(&client->gameObject());
    rt.Tick(1.0 / 60);
    EXPECT_FALSE(answer);
}

}  // namespace
