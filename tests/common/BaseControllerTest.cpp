// BaseController's hooks and shared utilities.
#include <gtest/gtest.h>

#include "common/BaseController.h"
#include "engine/core/Runtime.h"

using namespace engine;
using pw::BaseController;

namespace {

TEST(BaseControllerTest, IsDestroyedFollowsTheLifecycle) {
    Runtime rt;
    auto* c = GameObject::Create("c")->AddComponent<BaseController>();
    EXPECT_FALSE(c->IsDestroyed);
    bool seenInDestroy = false;
    struct Derived : BaseController {
        bool* seen;
        void OnDestroy() override {
            BaseController::OnDestroy();
            *seen = IsDestroyed;
        }
    };
    auto* d = GameObject::Create("d")->AddComponent<Derived>();
    d->seen = &seenInDestroy;
    DestroyImmediate(&d->gameObject());
    EXPECT_TRUE(seenInDestroy);
}

TEST(BaseControllerTest, InvokeActionCallsWhatIsThereInOrder) {
    std::vector<int> order;
    BaseController::InvokeAction(std::function<void()>{});  // empty: nothing happens
    BaseController::InvokeAction(std::function<void()>([&] { order.push_back(0); }));
    BaseController::InvokeAction(std::function<void(int)>([&](int v) { order.push_back(v); }), 1);
    BaseController::InvokeAction(std::vector<std::function<void()>>{[&] { order.push_back(2); }, nullptr,
                                                                     [&] { order.push_back(3); }});
    BaseController::InvokeAction(
        std::vector<std::function<void(int)>>{nullptr, [&](int v) { order.push_back(v); }}, 4);
    Event<int> e;
    e += [&](int v) { order.push_back(v); };
    BaseController::InvokeAction(e, 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(BaseControllerTest, RemoveAllChildrenAndForEachAndInstantiatePrefab) {
    Runtime rt;
    GameObject* parent = GameObject::Create("parent");
    for (int i = 0; i < 3; ++i) GameObject::Create("kid", &parent->transform());
    BaseController::RemoveAllChildren(&parent->transform());
    rt.Tick(0.01);
    EXPECT_EQ(parent->transform().childCount(), 0);

    std::map<std::string, std::map<int, int>> maps{{"a", {{1, 10}, {2, 20}}}, {"b", {{1, 30}}}};
    int sum = 0;
    BaseController::ForEach<std::string, int, int>(maps, [&](const int& v) { sum += v; });
    EXPECT_EQ(sum, 60);

    engine::Templates::Register("Tests/Controller", [](GameObject& root) { root.AddComponent<BaseController>(); });
    EXPECT_NE(BaseController::InstantiatePrefab<BaseController>("Tests/Controller"), nullptr);
    EXPECT_EQ(BaseController::InstantiatePrefab("Tests/Nope"), nullptr);
}

}  // namespace
