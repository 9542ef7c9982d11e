// The engine demo scene plays headless and leaves a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dev/DemoScene.h"
#include "engine/backend/Host.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Plays the registered demo scene for 60 frames without a window, then checks the exit code, the
// frame counter and the picture file.
TEST(DemoSceneTest, RunsHeadlessAndWritesAScreenshot) {
    Runtime rt;
    pw::RegisterDemoScene();
    ASSERT_TRUE(rt.LoadSceneNow("Demo"));
    HostConfig cfg;
    cfg.maxFrames = 60;
    cfg.screenshotPath = (std::filesystem::temp_directory_path() / "plankwalk-demo-test.png").string();
    // A picture left by an earlier run would satisfy the last check.
    std::filesystem::remove(cfg.screenshotPath);
    EXPECT_EQ(RunHeadless(rt, cfg), 0);
    EXPECT_EQ(rt.time().frameCount, 60u);
    EXPECT_TRUE(std::filesystem::exists(cfg.screenshotPath));
}

}  // namespace
