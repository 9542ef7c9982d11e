// Local and world placement through a hierarchy.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Builds small hierarchies and compares local and world placement after moves, turns, scaling and
// reparenting. The early tests use values worked out by hand. The last one recomputes the expected
// placement from the locals with Chain and compares it with what Transform reports after each of a
// series of changes. Comparisons of computed placement allow 1e-4, since rotation brings in
// rounding.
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

    // The child's (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2), then moved by (10, 0)
    // to (10, 2). Depth simply adds: 1 + 0.5 = 1.5.
    ExpectNear(child->transform().position(), {10, 2, 1.5f});
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-4f);
    Vector2 back = child->transform().InverseTransformPoint({10, 2});
    EXPECT_NEAR(back.x, 0, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);

    child->transform().SetPosition({8, 0, 3});
    // The same steps in reverse: (8, 0) less (10, 0) is (-2, 0), turned back by 90 degrees it is
    // (0, 2), and halved it is (0, 1). Depth is 3 - 1 = 2.
    ExpectNear(child->transform().localPosition(), {0, 1, 2});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    Runtime rt;
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({5, 5, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 2, 0});

    // World placement is kept by default, so the local position becomes (1, 2) - (5, 5) = (-4,
    // -3).
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {1, 2, 0});
    ExpectNear(b->transform().localPosition(), {-4, -3, 0});

    // Passing false keeps the local values instead, and with no parent they now serve as the world
    // position.
    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, -3, 0});

    // A parent may not become its own descendant's child.
    b->transform().SetParent(&a->transform());
    // b is already under a, so this would close a loop. The call is refused and a stays a root.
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
    // Only indices 0 and 1 exist, and an index past the end gives null.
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
    // The component's own object was never switched off. Moving it under an inactive parent is
    // enough to call OnDisable, and exactly once.
    EXPECT_EQ(c->disables, 1);
}

}  // namespace

namespace {

// The world placement worked out from the locals along the chain, by hand.
struct Expected {
    Affine2 matrix;
    float rotation = 0.0f;
    float z = 0.0f;
};
// Recurses to the root using only local values and parent links, so a stale cached world value in
// Transform cannot leak into the expectation.
Expected Chain(const Transform& t) {
    Expected e;
    e.matrix = Affine2::TRS(t.localPosition().xy(), t.localRotation(), t.localScale().xy());
    e.rotation = t.localRotation();
    e.z = t.localPosition().z;
    if (const Transform* p = t.parent()) {
        Expected up = Chain(*p);
        // The parent's matrix goes on the left, so a point passes through the child's placement
        // first and the parent's after it.
        e.matrix = up.matrix * e.matrix;
        // Rotation is a plain sum of angles, kept apart from the matrix, which can also hold skew
        // once an uneven scale sits above a turn.
        e.rotation += up.rotation;
        e.z += up.z;
    }
    return e;
}

TEST(TransformTest, CachedWorldPlacementFollowsEveryChangeUpTheChain) {
    Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalPosition({-3, 4, 0.25f});
    other->transform().SetLocalRotation(-30);
    mid->transform().SetLocalPosition({1, 2, 0.5f});
    leaf->transform().SetLocalPosition({0.5f, -1, 0.1f});
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The steps build on each other, so their order matters. For example, mid has turned to -75
    // degrees before it goes under other at -30, which gives it a world rotation of -105. The
    // functions run later, in the loop, so that the caches can be filled before each change.
    const Change changes[] = {
        {"root moves", [&] { root->transform().SetLocalPosition({5, 1, 1}); }},
        {"root turns", [&] { root->transform().SetLocalRotation(40); }},
        {"root scales", [&] { root->transform().SetLocalScale({2, 0.5f, 1}); }},
        {"mid turns", [&] { mid->transform().SetLocalRotation(-75); }},
        {"leaf moves", [&] { leaf->transform().SetLocalPosition({2, 2, -0.3f}); }},
        {"mid goes under another parent, keeping its locals", [&] { mid->transform().SetParent(&other->transform(), false); }},
        {"the new parent moves", [&] { other->transform().SetLocalPosition({7, -2, 0}); }},
        {"mid becomes a root, keeping its world placement", [&] { mid->transform().SetParent(nullptr, true); }},
        {"the old parent moves and mid does not follow", [&] { other->transform().SetLocalPosition({0, 0, 0}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Read first, so that a stale cache would be what the change has to undo.
        (void)leaf->transform().position();
        (void)mid->transform().rotation();
        change.apply();
        // The leaf is checked as well as mid, because a change at the root has to reach it through
        // two levels.
        for (const Transform* t : {&mid->transform(), &leaf->transform()}) {
            const Expected e = Chain(*t);
            const Affine2 m = t->localToWorld();
            for (auto [got, want] : {std::pair{m.a, e.matrix.a}, {m.b, e.matrix.b}, {m.c, e.matrix.c},
                                     {m.d, e.matrix.d}, {m.tx, e.matrix.tx}, {m.ty, e.matrix.ty}}) {
                EXPECT_NEAR(got, want, 1e-4f) << t->gameObject().name();
            }
            ExpectNear(t->position(), {e.matrix.tx, e.matrix.ty, e.z});
            EXPECT_NEAR(t->rotation(), e.rotation, 1e-4f) << t->gameObject().name();
        }
    }
}

}  // namespace
