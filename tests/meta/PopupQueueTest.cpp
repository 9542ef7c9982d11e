// The popup controller's queue and the popups' base behaviour: a chain of
// popups running to its final action, HideAll, the close button, and the newest
// popup drawn on top.
#include "meta/PopupFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"

namespace pw::test {
namespace {

// A popup of the chain that, once shown, moves the chain on after a moment, as
// the chest and prize popups do when the player leaves them.
class ChainedPopup : public PopupFullScreen {
public:
    void Show() override {
        PopupFullScreen::Show();
        ++shows;
        DelayPlayNextAction(0.5f);
    }
    int shows = 0;
};

using PopupQueueTest = PopupTest;

TEST_F(PopupQueueTest, AQueueOfThreePopupsRunsInOrderToItsFinalAction) {
    PopupController& controller = *world.controller;
    ChainedPopup* chain[3] = {world.AddPopup<ChainedPopup>("First"), world.AddPopup<ChainedPopup>("Second"),
                              world.AddPopup<ChainedPopup>("Third")};
    int finals = 0;
    controller.FinalAction = [&] { ++finals; };
    for (ChainedPopup* p : chain) controller.PopupQueue.push_back(p);

    controller.ProcessNext();
    EXPECT_TRUE(chain[0]->isShown());
    EXPECT_FALSE(chain[1]->isShown());
    EXPECT_EQ(controller.PopupQueue.size(), 2u);

    host.Seconds(0.6);
    // The second comes up over the first, which stays up under it.
    EXPECT_TRUE(chain[1]->isShown());
    EXPECT_TRUE(chain[0]->isShown());
    EXPECT_GT(chain[1]->transform().GetSiblingIndex(), chain[0]->transform().GetSiblingIndex());
    EXPECT_EQ(finals, 0);

    host.Seconds(0.6);
    EXPECT_TRUE(chain[2]->isShown());
    EXPECT_TRUE(controller.PopupQueue.empty());
    EXPECT_EQ(finals, 0);

    host.Seconds(0.6);
    EXPECT_EQ(finals, 1);
    for (ChainedPopup* p : chain) EXPECT_EQ(p->shows, 1) << p->gameObject().name();

    // The chain has ended: asked again, there is no final action to run twice.
    engine::LogCapture log;
    controller.ProcessNext();
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(log.CountContaining("no final action"), 1);
}

TEST_F(PopupQueueTest, AQueuedPopupThatNoLongerExistsIsPassedOver) {
    PopupController& controller = *world.controller;
    PopupFullScreen* gone = world.AddPopup("Gone");
    PopupFullScreen* next = world.AddPopup("Next");
    controller.PopupQueue.push_back(gone);
    controller.PopupQueue.push_back(next);
    engine::DestroyImmediate(&gone->gameObject());
    controller.ProcessNext();
    EXPECT_TRUE(next->isShown());
}

TEST_F(PopupQueueTest, HideAllHidesEveryPopupAtOnceAndLeavesTheQueue) {
    PopupController& controller = *world.controller;
    PopupFullScreen* a = world.AddPopup("A");
    PopupFullScreen* queued = world.AddPopup("Queued");
    int hideCallbacks = 0;
    a->HideCallback = [&] { ++hideCallbacks; };
    world.Complete().HideCallback = [&] { ++hideCallbacks; };
    world.Complete().Show();
    a->Show();
    world.SaveMe().Show();
    controller.PopupQueue.push_back(queued);
    host.Frame();

    controller.HideAll();
    for (PopupBase* p : controller.gameObject().GetComponentsInChildren<PopupBase>(true))
        EXPECT_FALSE(p->isShown()) << p->gameObject().name();
    EXPECT_EQ(hideCallbacks, 0) << "no Hide, no callbacks";
    ASSERT_EQ(controller.PopupQueue.size(), 1u);
    EXPECT_EQ(controller.PopupQueue.front().Get(), queued);
    // Nothing hidden keeps the touches.
    EXPECT_EQ(engine::CanvasSystem::Get().TopModal(), nullptr);
}

TEST_F(PopupQueueTest, TheCloseButtonRunsTheCloseListenersInOrderThenHides) {
    PopupFullScreen* popup = world.AddPopup("Closable");
    engine::Button* close =
        PopupKit::CreateButton(&popup->MainObj->transform(), "BtnClose", {250.0f, 150.0f}, {90.0f, 90.0f},
                               engine::Color::white());
    popup->BtnClose = close;
    std::vector<std::string> order;
    popup->CloseCallback.Add([&] { order.push_back("first"); });
    popup->CloseCallback.Add([&] { order.push_back(popup->isShown() ? "second, still shown" : "second, hidden"); });
    popup->HideCallback = [&] { order.push_back("hide callback"); };
    popup->Show();
    host.Frame();  // its first frame wires the button

    close->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second, still shown", "hide callback"}));
    EXPECT_FALSE(popup->isShown());
}

TEST_F(PopupQueueTest, APopupPunchesInOverTheOthersAndSettlesAtItsOwnSize) {
    PopupFullScreen* under = world.AddPopup("Under");
    PopupFullScreen* over = world.AddPopup("Over");
    over->Show();
    under->Show();  // shown last, so drawn and touched on top
    EXPECT_EQ(engine::CanvasSystem::Get().TopModal(), &under->gameObject());
    host.Frames(3);
    EXPECT_NE(under->MainObj->transform().localScale().x, 1.0f) << "the punch is under way";
    host.Seconds(PopupBase::PUNCH_TIME + 0.1);
    EXPECT_FLOAT_EQ(under->MainObj->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(under->MainObj->transform().localScale().y, 1.0f);
}

TEST_F(PopupQueueTest, TheControllerRegistersWithTheRootAndSurvivesSceneLoads) {
    EXPECT_EQ(world.root->Popups(), world.controller);
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) { engine::GameObject::Create("Thing"); });
    ASSERT_TRUE(rt.LoadSceneNow("Elsewhere"));
    host.Frame();
    ASSERT_NE(engine::FindFirstObjectOfType<PopupController>(), nullptr);
    EXPECT_NE(world.controller->PopupComplete.Get(), nullptr);
}

}  // namespace
}  // namespace pw::test
