/*
 * Holds the sound paths as compile-time constants, so a misspelt name in code fails to compile
 * instead of failing to load. The single clips come first, then arrays that gather the numbered
 * variants of one sound, for a caller that wants to choose among them. A last array lists the
 * single clips together. The arrays refer to the constants, so a path changed in a constant
 * changes in them too.
 */
#pragma once
// The game's vocabulary of sounds. Each name is also the clip's resource path.
#include <array>
#include <string_view>

namespace pw {

struct DATA_RESOURCES {
    struct AUDIO {
        // The folder the paths below start with, slash included. They spell it out again instead
        // of being built from it, so moving the clips means editing both.
        static constexpr std::string_view BASE = "Bridge_Sound/";
        static constexpr const char* MUSIC_BACKGROUND = "Bridge_Sound/BG";
        static constexpr const char* CLICK = "Bridge_Sound/click btn";
        static constexpr const char* WIN = "Bridge_Sound/level complete";
        static constexpr const char* COLLECT_COIN = "Bridge_Sound/collect coin";
        static constexpr const char* COLLECT_KEY = "Bridge_Sound/collect key";
        static constexpr const char* DRAG_WOOD = "Bridge_Sound/drag wood";
        static constexpr const char* DROP_WOOD_1 = "Bridge_Sound/drop wood 1";
        static constexpr const char* DROP_WOOD_2 = "Bridge_Sound/drop wood 2";
        static constexpr const char* WALK = "Bridge_Sound/walk";
        static constexpr const char* SCARED_1 = "Bridge_Sound/scared stickman 1";
        static constexpr const char* SCARED_2 = "Bridge_Sound/scared stickman 2";
        static constexpr const char* FALL_1 = "Bridge_Sound/stickman fall 1";
        static constexpr const char* FALL_2 = "Bridge_Sound/stickman fall 2";
        static constexpr const char* BROKEN_BRIDGE = "Bridge_Sound/broken bridge";
        static constexpr const char* WOBBLY_BRIDGE = "Bridge_Sound/wobbly bridge";
        static constexpr const char* PASS_LEVEL_1 = "Bridge_Sound/pass bridge 1";
        static constexpr const char* PASS_LEVEL_2 = "Bridge_Sound/pass bridge 2";
        static constexpr const char* PASS_LEVEL_3 = "Bridge_Sound/pass bridge 3";
        static constexpr const char* PASS_LEVEL_4 = "Bridge_Sound/pass bridge 4";
        static constexpr const char* PASS_LEVEL_5 = "Bridge_Sound/pass bridge 5";
        static constexpr const char* FALL_INTO_WATER_1 = "Bridge_Sound/Fall Into Water 1";
        static constexpr const char* FALL_INTO_WATER_2 = "Bridge_Sound/Fall Into Water 2";
        static constexpr const char* FALL_INTO_WATER_3 = "Bridge_Sound/Fall Into Water 3";
        static constexpr const char* FALL_INTO_WATER_4 = "Bridge_Sound/Fall Into Water 4";
        static constexpr const char* FALL_INTO_WATER_5 = "Bridge_Sound/Fall Into Water 5";
        static constexpr const char* FALL_INTO_WATER_6 = "Bridge_Sound/Fall Into Water 6";

        // GameController::PassSounds lists the same five paths as strings of its own, so a clip
        // renamed here has to be renamed there as well.
        static constexpr std::array<const char*, 5> PASS_LEVELS{PASS_LEVEL_1, PASS_LEVEL_2, PASS_LEVEL_3, PASS_LEVEL_4,
                                                                PASS_LEVEL_5};
        // The size is written by hand: a seventh entry without a larger size fails to compile,
        // while a size of 7 with six entries would leave a null pointer at the end.
        static constexpr std::array<const char*, 6> FALL_INTO_WATER{FALL_INTO_WATER_1, FALL_INTO_WATER_2,
                                                                    FALL_INTO_WATER_3, FALL_INTO_WATER_4,
                                                                    FALL_INTO_WATER_5, FALL_INTO_WATER_6};
        // Every name above, for content checks.
        static constexpr std::array<const char*, 26> ALL{
            MUSIC_BACKGROUND, CLICK, WIN, COLLECT_COIN, COLLECT_KEY, DRAG_WOOD, DROP_WOOD_1, DROP_WOOD_2, WALK,
            SCARED_1, SCARED_2, FALL_1, FALL_2, BROKEN_BRIDGE, WOBBLY_BRIDGE, PASS_LEVEL_1, PASS_LEVEL_2,
            PASS_LEVEL_3, PASS_LEVEL_4, PASS_LEVEL_5, FALL_INTO_WATER_1, FALL_INTO_WATER_2, FALL_INTO_WATER_3,
            FALL_INTO_WATER_4, FALL_INTO_WATER_5, FALL_INTO_WATER_6};
    };
};

}  // namespace pw
