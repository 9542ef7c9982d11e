#pragma once
// Where everything of the consent notice sits: canvas units from the centre of
// its panel (y up). The text, the two links side by side, the accept button.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupGDPR;

class PopupGDPRLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupGDPR* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "YOUR PRIVACY";
    static constexpr const char* DESC =
        "We use your data to show you ads that suit you, to count how the game is played and to make it better. "
        "Read how in our privacy policy and terms. By pressing ACCEPT you agree to them.";
    static constexpr const char* PRIVACY = "Privacy Policy";
    static constexpr const char* TERMS = "Terms of Service";
    static constexpr const char* ACCEPT = "ACCEPT";
    static constexpr engine::Vector2 PANEL_SIZE{900.0f, 1080.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 0.0f};
    static constexpr engine::Vector2 DESC_POSITION{0.0f, 150.0f};
    static constexpr engine::Vector2 DESC_SIZE{780.0f, 420.0f};
    static constexpr int DESC_TEXT_SIZE = 44;
    static constexpr engine::Vector2 PRIVACY_POSITION{-200.0f, -170.0f};
    static constexpr engine::Vector2 TERMS_POSITION{200.0f, -170.0f};
    static constexpr engine::Vector2 LINK_SIZE{370.0f, 110.0f};
    static constexpr int LINK_TEXT_SIZE = 36;
    static constexpr engine::Vector2 ACCEPT_POSITION{0.0f, -370.0f};
    static constexpr engine::Vector2 ACCEPT_SIZE{560.0f, 170.0f};
    static constexpr int ACCEPT_TEXT_SIZE = 72;
};

}  // namespace pw
