// Local and world placement through a hierarchy.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPlacementComposesTranslationRotationScaleAndZ) {
    Runtime rt;
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({10, 0, 1});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0.5f});

    ExpectNear(child->transform().position(), {10, 2, 1.5f});
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-4f);
    Vector2 back = child->transform().InverseTransformPoint({10, 2});
    EXPECT_NEAR(back.x, 0, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);

    child->transform().SetPosition({8, 0, 3});
    ExpectNear(child->transform().localPosition(), {0, 1, 2});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    Runtime rt;
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({5, 5, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 2, 0});

    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {1, 2, 0});
    ExpectNear(b->transform().localPosition(), {-4, -3, 0});

    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, -3, 0});

    // A parent may not become its own descendant's child.
    b->transform().SetParent(&a->transform());
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(TransformTest, SiblingOrderCanBeChanged) {
    Runtime rt;
    GameObject* p = GameObject::Create("p");
    GameObject* x = GameObject::Create("x", &p->transform());
    GameObject* y = GameObject::Create("y", &p->transform());
    x->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0), &y->transform());
    EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(p->transform().GetChild(2), nullptr);
}

TEST(TransformTest, ReparentingUnderInactiveParentDisablesComponents) {
    Runtime rt;
    struct Counter : Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    c->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(c->gameObject().activeInHierarchy());
    EXPECT_EQ(c->disables, 1);
}

}  // namespace
