#pragma once
// Where everything of the small message popups sits (the alert, the
// no-connection notice, the update notice, the busy indicator): canvas units
// from the centre of a panel (y up). Each is a title, a message and at most one
// main button.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupAlert;
class PopupLoading;
class PopupNoInternet;
class PopupUpdateNewVersion;

class MessagePopupLayout {
public:
    // Each builds its popup, hidden, under `canvas`.
    static PopupAlert* BuildAlert(engine::Transform* canvas);
    static PopupNoInternet* BuildNoInternet(engine::Transform* canvas);
    static PopupUpdateNewVersion* BuildUpdateNewVersion(engine::Transform* canvas);
    static PopupLoading* BuildLoading(engine::Transform* canvas);

    static constexpr const char* ALERT_TITLE = "NOTICE";
    static constexpr const char* NO_INTERNET_TITLE = "NO CONNECTION";
    static constexpr const char* NO_INTERNET_TEXT = "The game needs the internet from here on.\nCheck your connection "
                                                    "and try again.";
    static constexpr const char* UPDATE_TITLE = "NEW VERSION";
    static constexpr const char* UPDATE_TEXT = "A new version of the game is out, with new crossings to build.";
    static constexpr const char* LOADING_TEXT = "Please wait...";
    static constexpr const char* OK = "OK";
    static constexpr const char* TRY_AGAIN = "TRY AGAIN";
    static constexpr const char* UPDATE = "UPDATE";

    static constexpr engine::Vector2 PANEL_SIZE{840.0f, 720.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 0.0f};
    static constexpr engine::Vector2 TEXT_POSITION{0.0f, 60.0f};
    static constexpr engine::Vector2 TEXT_SIZE{720.0f, 300.0f};
    static constexpr int TEXT_SIZE_PT = 48;
    static constexpr engine::Vector2 BUTTON_POSITION{0.0f, -220.0f};
    static constexpr engine::Vector2 BUTTON_SIZE{480.0f, 160.0f};
    static constexpr int BUTTON_TEXT_SIZE = 64;
    // The busy indicator: a small panel with its words and three dots.
    static constexpr engine::Vector2 LOADING_PANEL_SIZE{600.0f, 300.0f};
    static constexpr engine::Vector2 LOADING_TEXT_POSITION{0.0f, 40.0f};
    static constexpr engine::Vector2 LOADING_TEXT_SIZE{520.0f, 100.0f};
    static constexpr float DOTS_Y = -60.0f;
    static constexpr float DOT_SPACING = 70.0f;
    static constexpr float DOT_SIZE = 40.0f;
};

}  // namespace pw
