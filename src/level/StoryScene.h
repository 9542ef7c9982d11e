#pragma once
// The story scenes the game ships: short cut scenes between levels, on a shore
// by the water in a level's theme, with the stickman in the saved skin and a
// caption. A level names the one to show after it ("storyScene" in its file);
// the level sequencer loads it by name, only from the scenes registered here.
//
//   Story1 (after Level2): the stickman walks up to the water, looks across and
//     cheers at the gem glinting on the far bank, then walks on.
//   Story2 (after Level5): night falls over the river; the stars come out one by
//     one while the stickman stretches and dances, then walks on.
//
// Each lasts about seven seconds and fades in and out; at its end the
// StoryController asks the level sequencer for the next level.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace pw {

class StoryController;

class StoryScene {
public:
    // Registers every story scene by name. Safe to repeat.
    static void RegisterAll();
    // The names of the shipped story scenes.
    static const std::vector<std::string>& Names();
    // Builds the named story in the scene being built; nullptr for another name.
    static StoryController* Build(const std::string& name);

    static constexpr const char* STORY_1 = "Story1";
    static constexpr const char* STORY_2 = "Story2";
    // A portrait view about 5 m wide over the end of the near bank, the water
    // and the start of the far one.
    static constexpr float CAMERA_SIZE = 4.4f;  // half the view's height, metres
    static constexpr engine::Vector2 VIEW_CENTRE{0.3f, 0.9f};
    static constexpr float NEAR_BANK_END = 0.4f;
    static constexpr float FAR_BANK_START = 1.9f;
    static constexpr float FADE = 0.6f;         // seconds of the fade in and out
    static constexpr float STICKMAN_SCALE = 1.0f;
    static constexpr float WALK_SPEED = 1.5f;   // metres a second
    static constexpr float SHORE_TOP = 0.31f;   // the banks' top, as in the levels
    static constexpr float WATER_Y = -1.3f;
};

}  // namespace pw
