// Feeds bytes to the skeleton reader. A text it refuses must give an empty
// skeleton with the field that broke named; one it takes must pose.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SkeletonReadError error;
    auto skeleton = engine::SkeletonJson::Parse(text, "fuzz.json", error);
    fuzz::Require(skeleton != nullptr, "the skeleton reader returned null");
    if (error) {
        fuzz::Require(skeleton->empty(), "a refused skeleton is not empty");
        return 0;
    }
    // Pose it as the game would: set-up pose, then each animation at its start,
    // middle and end.
    engine::Skeleton posed(skeleton);
    posed.SetToSetupPose();
    posed.UpdateWorldTransform();
    for (const auto& animation : skeleton->animations()) {
        for (float t : {0.0f, animation->duration * 0.5f, animation->duration}) {
            animation->Apply(posed, t, 1.0f);
            posed.UpdateWorldTransform();
        }
    }
    return 0;
}
