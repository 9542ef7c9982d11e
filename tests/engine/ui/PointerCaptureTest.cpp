// Who hears a pointer once it is down: the element that took the press keeps it
// wherever it goes; a component can take it for itself or be handed it, and then
// hears every frame of the drag and the release, and no scroll view takes it over.
#include "UiFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

const Vector2 CENTRE{540, 960};

// Writes down every pointer callback its object hears, in order.
class Listener : public UIBehaviour {
public:
    std::vector<std::string> heard;
    std::vector<Vector2> dragPositions;
    PointerEventData lastUp;
    std::function<void(const PointerEventData&)> onDown;

    void OnPointerDown(const PointerEventData& e) override {
        heard.push_back("down");
        if (onDown) onDown(e);
    }
    void OnPointerUp(const PointerEventData& e) override {
        heard.push_back(e.canceled ? "up (canceled)" : "up");
        lastUp = e;
    }
    void OnPointerClick(const PointerEventData&) override { heard.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { heard.push_back("begin drag"); }
    void OnDrag(const PointerEventData& e) override {
        heard.push_back("drag");
        dragPositions.push_back(e.position);
    }
    void OnEndDrag(const PointerEventData&) override { heard.push_back("end drag"); }
    std::uint32_t handledPointerEvents() const override { return POINTER_DOWN | POINTER_UP | POINTER_CLICK; }

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& h : heard) n += h == what ? 1 : 0;
        return n;
    }
};

using Heard = std::vector<std::string>;

class PointerCaptureTest : public UiTest {
protected:
    PointerCaptureTest() {
        canvas = MakeCanvas();
        // Two elements side by side, 300 px apart.
        left = Box("left", &canvas->transform(), {-150, 0}, {200, 200})->gameObject().AddComponent<Listener>();
        right = Box("right", &canvas->transform(), {150, 0}, {200, 200})->gameObject().AddComponent<Listener>();
    }
    Canvas* canvas = nullptr;
    Listener* left = nullptr;
    Listener* right = nullptr;
    const Vector2 onLeft = CENTRE + Vector2{-150, 0};
    const Vector2 onRight = CENTRE + Vector2{150, 0};
};

TEST_F(PointerCaptureTest, TheElementThatTookThePressKeepsThePointerWhereverItIsReleased) {
    struct Case {
        const char* name;
        Vector2 releaseAt;
        bool click;
    };
    const Case cases[] = {
        {"released over another element", CENTRE + Vector2{150, 0}, false},
        {"released over empty screen", CENTRE + Vector2{0, 600}, false},
        {"carried away and back", CENTRE + Vector2{-150, 0}, true},
    };
    for (const Case& c : cases) {
        left->heard.clear();
        right->heard.clear();
        Down(onLeft);
        Frame();
        MoveTo(CENTRE + Vector2{0, 300});  // well past the drag threshold
        Frame();
        MoveTo(c.releaseAt);
        Frame();
        Up(c.releaseAt);
        Frame();
        // With no scroll view above it, the element hears its own drag.
        Heard expected = {"down", "begin drag", "drag", "drag", "end drag", "up"};
        if (c.click) expected.push_back("click");
        EXPECT_EQ(left->heard, expected) << c.name;
        EXPECT_TRUE(right->heard.empty()) << c.name;
    }
}

TEST_F(PointerCaptureTest, AHandedOffPointerGoesToItsReceiverFromThePressToTheRelease) {
    // A piece in the world follows the finger that pressed the left element; it
    // sits outside every canvas, so only the hand-off can bring it the pointer.
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetPosition({40.0f, 0.0f, 0.0f});
    auto* receiver = piece->AddComponent<Listener>();
    left->onDown = [&](const PointerEventData& e) { EXPECT_TRUE(EventSystem::Get().HandOff(e.pointerId, *receiver)); };

    Down(onLeft);
    Frame();
    // The giver lets go without a click; the receiver hears the press where it was.
    EXPECT_EQ(left->heard, (Heard{"down", "up"}));
    EXPECT_FALSE(left->lastUp.eligibleForClick);
    ASSERT_EQ(receiver->heard, (Heard{"down"}));
    EXPECT_EQ(EventSystem::Get().Captor(0), receiver);
    EXPECT_EQ(EventSystem::Get().Holder(0), piece);

    // A move smaller than the drag threshold is already a drag for the receiver,
    // and so is a frame the finger keeps still.
    MoveTo(onLeft + Vector2{3, 0});
    Frame();
    Frame();
    MoveTo(onRight);
    Frame();
    Up(onRight);
    Frame();
    EXPECT_EQ(receiver->heard, (Heard{"down", "begin drag", "drag", "drag", "drag", "end drag", "up"}));
    EXPECT_EQ(receiver->dragPositions, (std::vector<Vector2>{onLeft + Vector2{3, 0}, onLeft + Vector2{3, 0}, onRight}));
    EXPECT_FALSE(receiver->lastUp.canceled);
    EXPECT_EQ(left->heard, (Heard{"down", "up"}));
    EXPECT_TRUE(right->heard.empty());
    EXPECT_FALSE(EventSystem::Get().IsDown(0));
    EXPECT_EQ(EventSystem::Get().Captor(0), nullptr);
}

TEST_F(PointerCaptureTest, NoScrollViewTakesOverAPointerThatWasCapturedOrHandedOff) {
    // The left element sits in a scroll view's content, like a tray button.
    RectTransform* view = Box("view", &canvas->transform(), {0, 400}, {600, 200});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    RectTransform* content = Box("content", &view->transform(), {0, 0}, {1600, 200}, false);
    scroll->content = content;
    auto* button = Box("button", &content->transform(), {0, 0}, {200, 200})->gameObject().AddComponent<Listener>();
    auto* other = GameObject::Create("other")->AddComponent<Listener>();
    Frame();
    const Vector2 onButton = CENTRE + Vector2{0, -400};

    struct Case {
        const char* name;
        std::function<void(const PointerEventData&)> onDown;
        Listener* hears;
    };
    const Case cases[] = {
        {"without capture the scroll view takes the drag", nullptr, nullptr},
        {"captured by the button", [&](const PointerEventData& e) { EventSystem::Get().Capture(e.pointerId, *button); },
         button},
        {"handed off to another object", [&](const PointerEventData& e) { EventSystem::Get().HandOff(e.pointerId, *other); },
         other},
    };
    for (const Case& c : cases) {
        button->heard.clear();
        other->heard.clear();
        button->onDown = c.onDown;
        content->SetAnchoredPosition({0, 0});
        Down(onButton);
        Frame();
        MoveTo(onButton + Vector2{-100, 0});  // sideways, as a scroll starts
        Frame();
        MoveTo(onButton + Vector2{-200, 0});
        Frame();
        Up(onButton + Vector2{-200, 0});
        Frame();
        const bool scrolled = content->anchoredPosition().x != 0.0f;
        EXPECT_EQ(scrolled, c.hears == nullptr) << c.name;
        EXPECT_EQ(other->Count("drag"), c.hears == other ? 2 : 0) << c.name;
        EXPECT_EQ(button->Count("drag"), c.hears == button ? 2 : 0) << c.name;
        EXPECT_EQ(button->Count("click"), 0) << c.name;
    }
}

TEST_F(PointerCaptureTest, ACaptorThatLetsGoHearsNoMoreAndNobodyGetsTheRelease) {
    left->onDown = [&](const PointerEventData& e) { EventSystem::Get().Capture(e.pointerId, *left); };
    Down(onLeft);
    Frame();
    MoveTo(onLeft + Vector2{20, 0});
    Frame();
    EXPECT_TRUE(EventSystem::Get().LetGo(0, *left));
    EXPECT_FALSE(EventSystem::Get().LetGo(0, *right)) << "only the holder lets go";
    MoveTo(onRight);
    Frame();
    Up(onRight);
    Frame();
    EXPECT_EQ(left->heard, (Heard{"down", "begin drag", "drag"}));
    EXPECT_TRUE(right->heard.empty());
    // The next press is routed as usual.
    left->onDown = nullptr;
    Tap(onRight);
    EXPECT_EQ(right->heard, (Heard{"down", "up", "click"}));
}

TEST_F(PointerCaptureTest, ACancelledTouchEndsTheCaptorsDragAsCancelled) {
    left->onDown = [&](const PointerEventData& e) { EventSystem::Get().Capture(e.pointerId, *left); };
    Down(onLeft);
    Frame();
    MoveTo(onRight);
    Frame();
    Input::QueueCancel();
    Frame();
    EXPECT_EQ(left->heard, (Heard{"down", "begin drag", "drag", "end drag", "up (canceled)"}));
    EXPECT_TRUE(right->heard.empty());
}

TEST_F(PointerCaptureTest, NothingCanBeTakenOrGivenWhileThePointerIsUp) {
    EXPECT_FALSE(EventSystem::Get().Capture(0, *left));
    EXPECT_FALSE(EventSystem::Get().HandOff(0, *left));
    Down(onLeft);
    Frame();
    EXPECT_FALSE(EventSystem::Get().Capture(1, *right)) << "only touch 0 exists";
    EXPECT_EQ(EventSystem::Get().Holder(0), &left->gameObject());
    Up(onLeft);
    Frame();
    EXPECT_EQ(left->heard, (Heard{"down", "up", "click"}));
}

}  // namespace
