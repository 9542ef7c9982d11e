#pragma once
// The popups of PopupFixture.h with the skin records of the shipped content and a
// skin catalogue (SkinsManager) in the scene, as the game has them.
#include <cstdlib>
#include <string>

#include "data/ContentDatabase.h"
#include "data/SkinCatalogue.h"
#include "meta/PopupFixture.h"
#include "meta/PopupOpenChest.h"
#include "meta/PopupSkins.h"
#include "meta/PopupUnlockSkin.h"
#include "meta/SkinSlot.h"
#include "meta/SkinsManager.h"

namespace pw::test {

// The skin records, loaded before the popups are built (the collection makes a slot per record).
class SkinContent {
public:
    SkinContent() {
        ContentDatabase& content = ContentDatabase::Instance();
        content.Clear();
        content.Add<SkinCatalogue>();
        content.Load(ShippedAssets());
    }
    ~SkinContent() { ContentDatabase::Instance().Clear(); }
    SkinContent(const SkinContent&) = delete;
    SkinContent& operator=(const SkinContent&) = delete;

    static std::string ShippedAssets() {
        const char* env = std::getenv("PLANKWALK_ASSETS");
        return env && *env ? env : "assets";
    }
};

class SkinsPopupTest : public SkinContent, public PopupTest {
protected:
    SkinsPopupTest() {
        manager = engine::GameObject::Create("SkinsManager")->AddComponent<SkinsManager>();
        host.Frame();
    }

    PopupSkins& Skins() const { return *world.controller->PopupSkins.Get(); }
    PopupUnlockSkin& UnlockSkin() const { return *world.controller->PopupUnlockSkin.Get(); }
    PopupOpenChest& Chests() const { return *dynamic_cast<PopupOpenChest*>(world.controller->PopupOpenChest.Get()); }
    // Every skin that can be won or bought, owned.
    void OwnEverySkin() {
        for (const CharacterSkin& skin : manager->skins()) Saved().unlockedSkins.push_back(skin.skin);
    }

    SkinsManager* manager = nullptr;
};

}  // namespace pw::test
