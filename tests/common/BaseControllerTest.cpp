// BaseController's hooks and shared utilities.
#include <gtest/gtest.h>

#include "common/BaseController.h"
#include "common/CONST.h"
#include "common/IRootController.h"
#include "common/NullAdController.h"
#include "common/NullSkinsManager.h"
#include "common/NullUIGameController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;
using pw::BaseController;

namespace {

TEST(BaseControllerTest, IsDestroyedFollowsTheLifecycle) {
    Runtime rt;
    auto* c = GameObject::Create("c")->AddComponent<BaseController>();
    EXPECT_FALSE(c->IsDestroyed);
    bool seenInDestroy = false;
    // The base OnDestroy runs first, so the value copied out is the one the base class has left by
    // then. `seen` has no initial value and must be set before the object is destroyed.
    struct Derived : BaseController {
        bool* seen;
        void OnDestroy() override {
            BaseController::OnDestroy();
            *seen = IsDestroyed;
        }
    };
    auto* d = GameObject::Create("d")->AddComponent<Derived>();
    d->seen = &seenInDestroy;
    // OnDestroy has to run inside this call, because the flag is checked on the very next line
    // without a frame in between.
    DestroyImmediate(&d->gameObject());
    EXPECT_TRUE(seenInDestroy);
}

TEST(BaseControllerTest, InvokeActionCallsWhatIsThereInOrder) {
    std::vector<int> order;
    BaseController::InvokeAction(std::function<void()>{});  // empty: nothing happens
    BaseController::InvokeAction(std::function<void()>([&] { order.push_back(0); }));
    BaseController::InvokeAction(std::function<void(int)>([&](int v) { order.push_back(v); }), 1);
    // The null entry sits between two callable ones: it must be skipped without ending the walk,
    // or 3 would be missing from the order.
    BaseController::InvokeAction(std::vector<std::function<void()>>{[&] { order.push_back(2); }, nullptr,
                                                                     [&] { order.push_back(3); }});
    BaseController::InvokeAction(
        std::vector<std::function<void(int)>>{nullptr, [&](int v) { order.push_back(v); }}, 4);
    Event<int> e;
    e += [&](int v) { order.push_back(v); };
    BaseController::InvokeAction(e, 5);
    // Each callable pushes its own number, so this one comparison shows that each ran exactly
    // once, in call order, with its argument passed through.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(BaseControllerTest, RemoveAllChildrenAndForEachAndInstantiatePrefab) {
    Runtime rt;
    GameObject* parent = GameObject::Create("parent");
    for (int i = 0; i < 3; ++i) GameObject::Create("kid", &parent->transform());
    BaseController::RemoveAllChildren(&parent->transform());
    // The count is read only after a frame has run, so the children need not be gone the moment
    // RemoveAllChildren returns.
    rt.Tick(0.01);
    EXPECT_EQ(parent->transform().childCount(), 0);

    // Inner key 1 occurs under both "a" and "b"; the values are visited per outer entry, not
    // merged by key, which gives 10 + 20 + 30 = 60.
    std::map<std::string, std::map<int, int>> maps{{"a", {{1, 10}, {2, 20}}}, {"b", {{1, 30}}}};
    int sum = 0;
    BaseController::ForEach<std::string, int, int>(maps, [&](const int& v) { sum += v; });
    EXPECT_EQ(sum, 60);

    // The registered builder fills in the root object it is handed; the typed call then returns
    // the component from it, while an unregistered path gives null.
    engine::Templates::Register("Tests/Controller", [](GameObject& root) { root.AddComponent<BaseController>(); });
    EXPECT_NE(BaseController::InstantiatePrefab<BaseController>("Tests/Controller"), nullptr);
    EXPECT_EQ(BaseController::InstantiatePrefab("Tests/Nope"), nullptr);
}


// A root that answers only what the lower layers must have.
struct StandInRoot : Component, pw::IRootController {
    pw::ISoundPlayer* SoundPlayer() override { return nullptr; }
    pw::IKeyFlight* KeyFlight() override { return nullptr; }
};

TEST(BaseControllerTest, MainControllerIsFoundCachedAndForgottenWithItsObject) {
    Runtime rt;
    EXPECT_EQ(BaseController::MainController(), nullptr);  // a level scene on its own

    GameObject* inactive = GameObject::Create("InactiveRoot");
    inactive->AddComponent<StandInRoot>();
    inactive->SetActive(false);
    EXPECT_EQ(BaseController::MainController(), nullptr);  // only an active root counts

    auto* first = GameObject::Create("Root")->AddComponent<StandInRoot>();
    // The two lookups that returned null above must not have been remembered, or this root would
    // not be found.
    EXPECT_EQ(BaseController::MainController(), first);
    // A second root made later does not replace the cached one while it exists.
    auto* second = GameObject::Create("Root2")->AddComponent<StandInRoot>();
    EXPECT_EQ(BaseController::MainController(), first);

    DestroyImmediate(&first->gameObject());
    // The cached root is gone, so a new search runs. The inactive root still exists and is passed
    // over again.
    EXPECT_EQ(BaseController::MainController(), second);
}

TEST(BaseControllerTest, TheNullServicesDoNothingAndTheAdPolicyHasNothingToShow) {
    Runtime rt;
    GameObject* go = GameObject::Create("Services");
    auto* ads = go->AddComponent<pw::NullAdController>();
    LogCapture log;
    bool rewarded = false;
    ads->ShowRewardAds([&] { rewarded = true; });
    // The frame gives a callback that was put off the chance to run before `rewarded` is checked.
    rt.Tick(1.0 / 60);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(log.Has(pw::NullAdController::NOT_AVAILABLE));
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_FALSE(ads->IsAppOpenAdAvailable());

    EXPECT_EQ(go->AddComponent<pw::NullUIGameController>()->KeyFlight(), nullptr);
    EXPECT_EQ(go->AddComponent<pw::NullSkinsManager>()->GetRandomNotOwnedSkin(), std::nullopt);
    // A stand-in root holds no services and has no wallet.
    StandInRoot root;
    // StandInRoot overrides neither Ads nor SpendGem, so these answers are the interface's
    // defaults; even a cost of zero is refused.
    EXPECT_EQ(root.Ads(), nullptr);
    EXPECT_FALSE(root.SpendGem(0));
}

TEST(BaseControllerTest, ScreenHeightKeepsTheWindowShapeInWholeReferenceUnits) {
    struct Case {
        int width, height, expected;
    };
    // The result is height * 1080 / width with the fraction dropped: 540x960 gives 960 * 1080 /
    // 540 = 1920. A width of zero gives 0 instead of a division.
    for (Case c : {Case{1080, 1920, 1920}, Case{540, 960, 1920}, Case{1000, 1999, 2158},  // 2158.92 -> 2158
                   Case{1080, 2340, 2340}, Case{1, 1, 1080}, Case{0, 100, 0}}) {
        EXPECT_EQ(pw::CONST::ScreenHeightFor(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

}  // namespace
