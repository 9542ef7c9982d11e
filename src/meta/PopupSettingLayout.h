#pragma once
// Where everything of the settings popup sits: canvas units from the centre of
// its panel (y up). One row per switch (its name on the left, the switch on the
// right), the rate button under them, the close button on the panel's corner.
//
// A switch is a grey "OFF" capsule; over it its "Background", a white-rimmed
// green "ON" capsule, shows while the setting is on.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupSetting;

class PopupSettingLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupSetting* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "SETTINGS";
    static constexpr const char* NAMES[3] = {"Music", "Sound", "Vibration"};
    static constexpr const char* ON = "ON";
    static constexpr const char* OFF = "OFF";
    static constexpr const char* RATE = "RATE US";
    static constexpr engine::Vector2 PANEL_SIZE{860.0f, 1040.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 0.0f};
    static constexpr float FIRST_ROW_Y = 250.0f;
    static constexpr float ROW_SPACING = 170.0f;
    static constexpr float NAME_X = -150.0f;
    static constexpr engine::Vector2 NAME_SIZE{420.0f, 110.0f};
    static constexpr int NAME_TEXT_SIZE = 58;
    static constexpr float SWITCH_X = 230.0f;
    static constexpr engine::Vector2 SWITCH_SIZE{240.0f, 110.0f};
    static constexpr float SWITCH_RIM = 8.0f;
    static constexpr float KNOB_SIZE = 84.0f;
    static constexpr float KNOB_X = 62.0f;  // from the switch's centre, to its "on" or "off" side
    static constexpr engine::Vector2 SWITCH_TEXT_SIZE{120.0f, 90.0f};
    static constexpr int SWITCH_TEXT_SIZE_PT = 40;
    static constexpr engine::Vector2 RATE_POSITION{0.0f, -330.0f};
    static constexpr engine::Vector2 RATE_SIZE{560.0f, 160.0f};
    static constexpr int RATE_TEXT_SIZE = 66;
};

}  // namespace pw
