#pragma once
// Small pieces the water tests share: a sound player that records what it is
// asked to play, a creature skeleton with animations of known lengths, and
// creature templates built on it.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "common/ISoundPlayer.h"
#include "world/water/Fish.h"

namespace water_test {

class RecordingSoundPlayer : public pw::ISoundPlayer {
public:
    void PlayOneShot(const std::string& audioName, float volume) override { oneShots.emplace_back(audioName, volume); }
    void PlayLoopSoundEffect(const std::string& audioName) override { loops.push_back(audioName); }
    void StopLoopSoundEffect(const std::string&) override {}

    std::vector<std::pair<std::string, float>> oneShots;
    std::vector<std::string> loops;
};

// "rise" 0.4 s, "bite" 0.3 s, "dive" 0.5 s.
inline const char* const TEST_CREATURE_JSON = R"({
  "skeleton": { "name": "test-creature" },
  "bones": [ { "name": "root" }, { "name": "jaw", "parent": "root", "x": 0.5 } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
  "skins": { "default": { "body": { "body": { "type": "circle", "radius": 0.5 } } } },
  "animations": {
    "rise": { "duration": 0.4, "bones": { "root": { "translate": [ { "time": 0, "y": -2 }, { "time": 0.4, "y": 0 } ] } } },
    "bite": { "duration": 0.3, "bones": { "jaw": { "rotate": [ { "time": 0, "angle": -30 }, { "time": 0.3, "angle": 0 } ] } } },
    "dive": { "duration": 0.5, "bones": { "root": { "translate": [ { "time": 0, "y": 0 }, { "time": 0.5, "y": -3 } ] } } }
  }
})";

inline constexpr float RISE = 0.4f, BITE = 0.3f, DIVE = 0.5f;

// Registers a creature template at `path` of the given kind playing `attacks`.
inline void RegisterTestCreature(const std::string& path, pw::FishManager::FishEnum kind,
                                 std::vector<pw::AnimationSequence> attacks) {
    engine::Templates::Register(path, [kind, attacks](engine::GameObject& root) {
        auto* skeleton = root.AddComponent<engine::SkeletonAnimation>();
        skeleton->loop = false;
        skeleton->SetSkeletonData(engine::SkeletonJson::Read(TEST_CREATURE_JSON, "test creature"));
        auto* fish = root.AddComponent<pw::Fish>();
        fish->fishType = kind;
        fish->attackAnimations = attacks;
    });
}

}  // namespace water_test
