// Reading skeleton files: what a good file gives, and how a bad one is reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSkeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(SkeletonJsonTest, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = animtest::LoadTestSkeleton();
    EXPECT_EQ(data->name(), "tester");
    ASSERT_EQ(data->bones().size(), 3u);
    // Parents are stored as indices into the bone list: root is 0, upper is 1, so lower (index 2)
    // points at 1.
    EXPECT_EQ(data->bones()[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones()[1].rotation, 90.0f);
    ASSERT_EQ(data->slots().size(), 3u);
    EXPECT_EQ(data->slots()[2].attachmentName, "cap");
    ASSERT_NE(data->FindSkin("baseball"), nullptr);
    // A skin is searched by slot index and attachment name together. The default skin also has a
    // "cap" for the hat, but as a circle, so finding a box shows that this one came from the
    // baseball skin.
    const Attachment* cap = data->FindSkin("baseball")->Find(data->FindSlotIndex("hat"), "cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->kind, AttachmentKind::Box);
    EXPECT_FLOAT_EQ(cap->cornerRadius, 0.05f);
    ASSERT_NE(data->FindAnimation("wave"), nullptr);
    // The last key of "wave" is at 0.25, so 0.5 can only come from the duration written in the
    // file: a stated duration wins over the last key.
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 0.5f);
    EXPECT_EQ(data->FindAnimation("dance"), nullptr);
    EXPECT_EQ(data->FindEvent("step")->intValue, 1);
}

TEST(SkeletonJsonTest, DurationDefaultsToTheLastKey) {
    // Neither a duration nor a skeleton name is given, and the first key leaves out its angle; the
    // reader accepts all three and fills in the first two as checked below.
    auto data = SkeletonJson::Read(R"({
        "bones": [ { "name": "root" } ],
        "animations": { "nod": { "bones": { "root": { "rotate": [ { "time": 0 }, { "time": 0.75, "angle": 10 } ] } } } }
    })",
                                   "nod.json");
    ASSERT_NE(data->FindAnimation("nod"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("nod")->duration, 0.75f);
    EXPECT_EQ(data->name(), "nod");  // named after the file when it does not say
}

TEST(SkeletonJsonTest, MalformedFilesGiveOneErrorNamingFileAndFieldAndAnEmptySkeleton) {
    // A case pairs a broken text with a piece of the message it must cause. Most pieces are the
    // dotted path to the bad field, with list positions counted from 0.
    struct Case {
        const char* text;
        const char* field;  // expected in the message
    };
    // The cases go from broken syntax and a wrong top level to single fields and then to names and
    // times that must agree with each other. Some rules are easy to miss: a second bone without a
    // parent is refused, a slot's attachment must exist in a skin, and a stated duration may not
    // end before the last key, as with 0.5 against a key at 1.
    const Case cases[] = {
        {R"({ "bones": [ { "name": "root" }, )", "not valid JSON"},
        {R"([ 1, 2 ])", "must hold one JSON object"},
        {R"({ "slots": [] })", "'bones' is missing"},
        {R"({ "bones": [ { "name": "root" }, { "name": "arm", "parent": "hand" } ] })", "'bones[1].parent'"},
        {R"({ "bones": [ { "name": "root" }, { "name": "arm" } ] })", "'bones[1].parent'"},
        {R"({ "bones": [ { "name": "root", "rotaton": 4 } ] })", "'bones[0].rotaton' unknown field"},
        {R"({ "bones": [ { "name": "root", "x": "left" } ] })", "'bones[0].x' must be a number"},
        {R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "color": "red" } ] })",
         "'slots[0].color'"},
        {R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ] })",
         "'slots[0].attachment'"},
        {R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
              "skins": { "default": { "s": { "a": { "type": "star" } } } } })",
         "'skins.default.s.a.type'"},
        {R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
              "skins": { "default": { "s": { "a": { "type": "circle" } } } } })",
         "'skins.default.s.a.radius' is missing"},
        {R"({ "bones": [ { "name": "root" } ],
              "animations": { "spin": { "bones": { "root": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })",
         "'animations.spin.bones.root.rotate[1].time' keys must be in time order"},
        {R"({ "bones": [ { "name": "root" } ],
              "animations": { "spin": { "duration": 0.5, "bones": { "root": { "rotate": [ { "time": 1 } ] } } } } })",
         "'animations.spin.duration'"},
        {R"({ "bones": [ { "name": "root" } ], "animations": { "spin": { "bones": { "tail": {} } } } })",
         "'animations.spin.bones.tail' unknown bone"},
        {R"({ "bones": [ { "name": "root" } ], "animations": { "hop": { "events": [ { "time": 0, "name": "land" } ] } } })",
         "'animations.hop.events[0].name'"},
    };
    for (const Case& c : cases) {
        // The trace adds the broken text to a failure, since the checks below look the same for
        // each case.
        SCOPED_TRACE(c.text);
        // A new capture per round keeps the count at one; a capture shared by the loop would add
        // up the errors of earlier cases.
        LogCapture log;
        std::string error;
        auto data = SkeletonJson::Read(c.text, "broken.json", &error);
        // A failed ASSERT leaves the whole test, not just this round, so later cases would not
        // run. It is used where going on would read through a null pointer or past the end of an
        // empty log.
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->empty());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        // The caller's error string and the logged line must be the same text, so the checks on
        // one hold for both.
        EXPECT_EQ(log.entries()[0].text, error);
        EXPECT_NE(error.find("'broken.json'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST(SkeletonJsonTest, AnEmptySkeletonIsSafeToUse) {
    LogCapture log;
    auto data = SkeletonJson::ReadFile("/nonexistent/stickman.json");
    EXPECT_EQ(log.CountContaining("'/nonexistent/stickman.json': cannot be opened"), 1);
    Skeleton s(data);
    AnimationState state(data);
    // With no animations in the data there is nothing to start, so the result is null, and callers
    // must be ready for that.
    EXPECT_EQ(state.SetAnimation(0, "idle", true), nullptr);
    EXPECT_FALSE(s.SetSkin("baseball"));
    EXPECT_FALSE(s.SetAttachment("hand", "key"));
    // A full frame's work: advance the time, put the pose on the skeleton, then compute world
    // transforms from that pose. With no bones or slots each step must simply do nothing.
    state.Update(1.0f);
    state.Apply(s);
    s.UpdateWorldTransform();
    EXPECT_TRUE(s.slots().empty());
}

TEST(SkeletonJsonTest, LoadSharesOneParsePerFile) {
    std::string path = ::testing::TempDir() + "shared-skeleton.json";
    {
        // The inner scope closes the stream, which flushes the text to disk before Load opens the
        // file.
        std::ofstream out(path);
        out << animtest::TEST_SKELETON;
    }
    // The cache outlives a single test, so it is emptied here to start from a real parse, and
    // again at the end to leave no entry behind.
    SkeletonJson::ClearCache();
    auto a = SkeletonJson::Load(path);
    auto b = SkeletonJson::Load(path);
    EXPECT_FALSE(a->empty());
    EXPECT_EQ(a.get(), b.get());
    SkeletonJson::ClearCache();
}

// The format's documentation carries a small example; it must stay a valid file.
TEST(SkeletonJsonTest, TheDocumentedExampleReads) {
    const char* assets = std::getenv("PLANKWALK_ASSETS");
    if (!assets) GTEST_SKIP() << "PLANKWALK_ASSETS is not set (run through CTest)";
    std::ifstream in(std::string(assets) + "/skeletons/README.md");
    ASSERT_TRUE(in) << "assets/skeletons/README.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    const std::string open = "```json\n";
    std::size_t begin = doc.find(open);
    ASSERT_NE(begin, std::string::npos);
    // The opening fence is 8 characters long, so a fence found at 100 puts the JSON at 108.
    // Without this step the search for the closing fence would match the opening one and cut out
    // an empty text.
    begin += open.size();
    std::size_t end = doc.find("```", begin);
    ASSERT_NE(end, std::string::npos);

    // The capture expects no entries at all, so even a warning about the example fails the test.
    // Only the first JSON block of the document is read.
    LogCapture log;
    auto data = SkeletonJson::Read(doc.substr(begin, end - begin), "README example");
    EXPECT_EQ(log.entries().size(), 0u) << (log.entries().empty() ? "" : log.entries()[0].text);
    EXPECT_FALSE(data->empty());
    EXPECT_FALSE(data->animations().empty());
    EXPECT_GE(data->skins().size(), 2u);
}

}  // namespace
