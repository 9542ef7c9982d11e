// Modal layers: while a modal canvas group is open, only what is drawn in it or
// above it hears a touch; closing it gives the touches back. A pointer held by
// something under a layer that opens is taken from it.
#include "UiFixture.h"

#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Taps and drags a row of counting targets, spread over the world and three canvases, to see which
// of them hear a touch while a modal group in the middle canvas is open. The constructor builds
// the scene with the layer open, and the tests switch it through its game object or the group's
// fields. Counters are never reset, so checks inside loops mostly compare with a value saved
// before the input.
const Vector2 CENTRE{540, 960};

class Counter : public Component {
public:
    int downs = 0, ups = 0, canceledUps = 0, drags = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData& e) override {
        ++ups;
        canceledUps += e.canceled ? 1 : 0;
    }
    void OnDrag(const PointerEventData&) override { ++drags; }
};

// A board under a game interface, with a popup canvas over both. Every target
// covers the screen's centre, beside each other in a row 200 px apart.
class ModalLayerTest : public UiTest {
protected:
    ModalLayerTest() {
        // The world: a piece at the origin of the fallback view (the screen's centre).
        GameObject* piece = GameObject::Create("world piece");
        // At 10 units to the screen's height this collider covers the whole view, so a touch that
        // no canvas takes or blocks falls on the piece.
        piece->AddComponent<BoxCollider2D>()->SetSize({20.0f, 10.0f});
        world = piece->AddComponent<Counter>();

        Canvas* game = MakeCanvas("game", 0);
        lowCanvas = Box("low canvas button", &game->transform(), {-300, 0}, {150, 150})->gameObject().AddComponent<Counter>();

        Canvas* popups = MakeCanvas("popups", 10);
        // Siblings draw in creation order, so making this box, then the popup, then the last box
        // puts one target under the layer and one over it in the same canvas.
        before = Box("drawn before the layer", &popups->transform(), {-100, 0}, {150, 150})->gameObject().AddComponent<Counter>();
        RectTransform* panel = Box("popup", &popups->transform(), {0, 0}, {100, 100}, false);
        layer = panel->gameObject().AddComponent<CanvasGroup>();
        layer->modal = true;
        inside = Box("popup button", &panel->transform(), {100, 0}, {150, 150})->gameObject().AddComponent<Counter>();
        after = Box("drawn after the layer", &popups->transform(), {300, 0}, {150, 150})->gameObject().AddComponent<Counter>();

        Canvas* top = MakeCanvas("top", 20);
        above = Box("higher canvas button", &top->transform(), {500, 0}, {60, 150})->gameObject().AddComponent<Counter>();
        Frame();
    }

    struct Target {
        const char* name;
        Counter* counter;
        Vector2 at;
        bool hearsWhileOpen;
    };
    // The world target is tapped 400 px off the row, whose boxes reach 75 px from its centre line,
    // so no button is in the way.
    std::vector<Target> Targets() const {
        return {
            {"a world object", world, CENTRE + Vector2{-480, 400}, false},
            {"a button of a lower canvas", lowCanvas, CENTRE + Vector2{-300, 0}, false},
            {"a button drawn before the layer in its canvas", before, CENTRE + Vector2{-100, 0}, false},
            {"a button inside the layer", inside, CENTRE + Vector2{100, 0}, true},
            {"a button drawn after the layer in its canvas", after, CENTRE + Vector2{300, 0}, true},
            {"a button of a higher canvas", above, CENTRE + Vector2{500, 0}, true},
        };
    }

    Counter* world = nullptr;
    Counter* lowCanvas = nullptr;
    Counter* before = nullptr;
    Counter* inside = nullptr;
    Counter* after = nullptr;
    Counter* above = nullptr;
    CanvasGroup* layer = nullptr;
};

TEST_F(ModalLayerTest, OnlyWhatIsInTheOpenLayerOrAboveItHearsATouch) {
    ASSERT_EQ(CanvasSystem::Get().TopModal(), &layer->gameObject());
    for (const Target& t : Targets()) {
        Tap(t.at);
        EXPECT_EQ(t.counter->downs, t.hearsWhileOpen ? 1 : 0) << t.name;
    }
    // Closing the popup gives every touch back.
    layer->gameObject().SetActive(false);
    for (const Target& t : Targets()) {
        if (t.counter == inside) continue;  // closed with the popup
        // Counts carry over from the first pass, 0 for the blocked targets and 1 for the others,
        // so this pass looks for one more on each.
        const int downs = t.counter->downs;
        Tap(t.at);
        EXPECT_EQ(t.counter->downs, downs + 1) << t.name;
    }
}

TEST_F(ModalLayerTest, ALayerIsOpenWhileShownEnabledAndBlockingWhateverItsAlpha) {
    struct Case {
        const char* name;
        bool active, enabled, blocksRaycasts, modal;
        float alpha;
        bool open;
    };
    // From the third row on, each row changes one setting of the first, and each of those changes
    // closes the layer. Alpha does not: a plain group at alpha 0 lets touches through, but a modal
    // one still shuts out what is below.
    const Case cases[] = {
        {"shown", true, true, true, true, 1.0f, true},
        {"fading in from nothing", true, true, true, true, 0.0f, true},
        {"closed", false, true, true, true, 1.0f, false},
        {"group switched off", true, false, true, true, 1.0f, false},
        {"letting touches through", true, true, false, true, 1.0f, false},
        {"not modal", true, true, true, false, 1.0f, false},
    };
    for (const Case& c : cases) {
        layer->gameObject().SetActive(c.active);
        layer->SetEnabled(c.enabled);
        layer->blocksRaycasts = c.blocksRaycasts;
        layer->modal = c.modal;
        layer->alpha = c.alpha;
        // The lower canvas button is the witness: it hears the tap just when the layer is not
        // open.
        const int downs = lowCanvas->downs;
        Tap(CENTRE + Vector2{-300, 0});
        EXPECT_EQ(CanvasSystem::Get().TopModal() != nullptr, c.open) << c.name;
        EXPECT_EQ(lowCanvas->downs, downs + (c.open ? 0 : 1)) << c.name;
    }
}

TEST_F(ModalLayerTest, ALayerOpeningTakesThePointerFromWhatHoldsItUnderTheLayer) {
    struct Case {
        const char* name;
        Counter* holder;
        Vector2 at;
        bool taken;
    };
    const Case cases[] = {
        {"a world object's drag", world, CENTRE + Vector2{-480, 400}, true},
        {"a lower canvas button's press", lowCanvas, CENTRE + Vector2{-300, 0}, true},
        {"a button above the layer keeps it", above, CENTRE + Vector2{500, 0}, false},
    };
    for (const Case& c : cases) {
        // The layer must be closed before the press, or the world object and the lower button
        // would never get the pointer.
        layer->gameObject().SetActive(false);
        Frame();
        const int ups = c.holder->ups;
        const int drags = c.holder->drags;
        Down(c.at);
        Frame();
        MoveTo(c.at + Vector2{0, 40});
        Frame();
        ASSERT_EQ(c.holder->drags, drags + 1) << c.name;
        layer->gameObject().SetActive(true);
        Frame();
        EXPECT_EQ(c.holder->ups, ups + (c.taken ? 1 : 0)) << c.name;
        // Compared with a plain 0 or 1, since each holder appears in one row and starts with no
        // cancelled up.
        EXPECT_EQ(c.holder->canceledUps, c.taken ? 1 : 0) << c.name;
        // The rest of the drag and the release go to nobody once it is taken.
        MoveTo(c.at + Vector2{0, 80});
        Frame();
        Up(c.at + Vector2{0, 80});
        Frame();
        // The holder above hears the moves to 40 and 80 px, which makes 2 drags; the frame in
        // which the layer opens has no move and adds none.
        EXPECT_EQ(c.holder->drags, drags + (c.taken ? 1 : 2)) << c.name;
        // One up in either case: the cancelled one at the opening, or the ordinary one at the
        // release.
        EXPECT_EQ(c.holder->ups, ups + 1) << c.name;
        EXPECT_EQ(inside->downs + inside->ups, 0) << c.name;
    }
}

}  // namespace
