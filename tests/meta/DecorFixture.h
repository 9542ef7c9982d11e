#pragma once
// The popups with the shipped decor catalogue loaded, and a lobby room handed to
// the decor manager, as a lobby does when it starts.
#include <cstdlib>
#include <map>
#include <string>

#include "data/ContentDatabase.h"
#include "data/DecorCatalogue.h"
#include "engine/render/Sprite.h"
#include "meta/DecorImage.h"
#include "meta/DecorItemButton.h"
#include "meta/DecorManager.h"
#include "meta/PopupFixture.h"
#include "meta/RoomLayout.h"

namespace pw::test {

class DecorTest : public PopupTest {
protected:
    DecorTest() {
        ContentDatabase& content = ContentDatabase::Instance();
        content.Clear();
        content.Add<DecorCatalogue>();
        const char* env = std::getenv("PLANKWALK_ASSETS");
        content.Load(env && *env ? env : "assets");
        room = RoomLayout::Build();
        Manager().SetRoom(room);
    }
    ~DecorTest() override { ContentDatabase::Instance().Clear(); }

    DecorManager& Manager() const {
        return *world.controller->PopupDecor->gameObject().GetComponent<DecorManager>();
    }
    static const DecorCatalogue& Catalogue() { return DecorCatalogue::Loaded(); }
    DecorImage& Place(DecorCategory category) { return *room.at(category).Get(); }
    std::shared_ptr<engine::Sprite> Shown(DecorCategory category) { return Place(category).shownSprite(); }
    std::optional<std::string> Choice(DecorCategory category) { return *Saved().SelectedDecors.Find(category); }
    // Lets a wipe run to its end.
    void Settle() { RunUntil([] { return false; }, DecorImage::WIPE_TIME + 0.2); }

    std::map<DecorCategory, engine::Ref<DecorImage>> room;
};

}  // namespace pw::test
