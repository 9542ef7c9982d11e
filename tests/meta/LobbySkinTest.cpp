// The lobby's stickman wears the saved skin when the lobby shows, and again
// whenever the lobby refreshes it (the skin collection closing); an id the
// skeleton does not draw wears the base look.
#include "level/LevelTestFixture.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "meta/LobbyLayout.h"
#include "meta/UILobbyController.h"

namespace {

using LobbySkinTest = LevelSceneTest;

TEST_F(LobbySkinTest, TheLobbysStickmanWearsTheSavedSkinWhenShownAndRefreshed) {
    Saved().selectedSkin = "sayian02";
    pw::UILobbyController* lobby = pw::LobbyLayout::Build();
    ASSERT_NE(lobby, nullptr);
    host.Frame();
    engine::SkeletonAnimation* figure = lobby->character.Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->skeleton().skinName(), "sayian02");

    struct Case {
        const char* saved;
        const char* worn;
    };
    for (const Case& c : {Case{"police", "police"}, Case{"spacesuit", "default_skin"}, Case{"688", "688"}}) {
        Saved().selectedSkin = c.saved;
        lobby->UpdateCharacterSkin();
        EXPECT_EQ(figure->skeleton().skinName(), c.worn) << c.saved;
    }
}

}  // namespace
