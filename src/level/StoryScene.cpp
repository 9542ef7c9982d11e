/*
 * Builds the two shipped cut scenes in code. BuildStage lays out what they share and returns a
 * Stage of pointers; the clip helpers then add timed calls and tweens to its timeline, which plays
 * them later. Because of that delay each clip captures a Ref and looks its object up when it runs,
 * doing nothing if it is gone. RegisterAll hands the scene manager one builder per name, so
 * registering a story does not build it.
 */
#include "level/StoryScene.h"

#include <cmath>
#include <functional>
#include <memory>

#include "common/art/Palette.h"
#include "data/ContentDatabase.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "level/LevelCatalogue.h"
#include "level/StoryController.h"
#include "world/character/Stickman.h"
#include "world/scenery/SceneryBuilder.h"
#include "world/scenery/ThemeLibrary.h"
#include "world/scenery/ThemeManager.h"
#include "world/scenery/TimelineDirector.h"
#include "world/water/WaterTemplates.h"

namespace pw {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// A bank of earth with grass on top, its top at SHORE_TOP, from `left` to `right`.
void Bank(const char* name, float left, float right) {
    // The bank hangs down from its top edge: with the top at 0.31 its centre lies at -2.69 and its
    // foot at -5.69. The view ends at 0.9 - 4.4 = -3.5, so the underside stays out of sight.
    const float depth = 6.0f;
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({(left + right) * 0.5f, StoryScene::SHORE_TOP - depth * 0.5f, 0.0f});
    auto* art = go->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load("Shapes/RoundedRect");
    art->drawMode = engine::SpriteDrawMode::Sliced;
    art->size = {right - left, depth};
    art->color = Palette::CHEST;
    art->SetSortingLayerName("Background");
    art->sortingOrder = 4;
    GameObject* grass = GameObject::Create("Grass", &go->transform());
    // The strip is 0.3 high, so its centre sits 0.15 under the bank's top edge, at 3 - 0.15 = 2.85
    // above the bank's centre, and both tops are level. Its higher sorting order draws it over the
    // earth.
    grass->transform().SetLocalPosition({0.0f, depth * 0.5f - 0.15f, 0.0f});
    auto* top = grass->AddComponent<engine::SpriteRenderer>();
    top->sprite = engine::Sprite::Load("Shapes/RoundedRect");
    top->drawMode = engine::SpriteDrawMode::Sliced;
    top->size = {right - left, 0.3f};
    top->color = Palette::GRASS;
    top->SetSortingLayerName("Background");
    top->sortingOrder = 5;
}

// Places one sprite, scaled alike in x and y. The renderer is returned so the caller can move it
// to another sorting layer or animate it.
engine::SpriteRenderer* Prop(const char* name, const char* shape, Vector3 at, float size, engine::Color color,
                             int order) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetLocalScale({size, size, 1.0f});
    auto* art = go->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load(shape);
    art->color = color;
    art->sortingOrder = order;
    return art;
}

// The parts every story has: camera, scenery in `theme`, water, the near and far
// banks, the stickman under "Main" and the interface with its caption and fade.
struct Stage {
    GameObject* man = nullptr;  // "Main": the stickman's feet
    engine::SkeletonAnimation* figure = nullptr;
    engine::Text* caption = nullptr;
    engine::CanvasGroup* captionGroup = nullptr;
    engine::Image* fade = nullptr;
    TimelineDirector* timeline = nullptr;
    StoryController* controller = nullptr;
};

// startX is where the stickman's feet begin. A story's first WalkTo must be given the same x, as
// the two are passed separately.
Stage BuildStage(const std::string& theme, const std::string& captionText, float startX) {
    Stage s;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = StoryScene::CAMERA_SIZE;
    camera->backgroundColor = Palette::SKY;
    cameraObject->transform().SetPosition({StoryScene::VIEW_CENTRE.x, StoryScene::VIEW_CENTRE.y, -10.0f});

    GameObject* water = GameObject::Create("Water");
    water->transform().SetPosition({StoryScene::VIEW_CENTRE.x, StoryScene::WATER_Y, 0.0f});
    WaterTemplates::BuildWater(*water, 30.0f, 12.0f);
    SceneryLayout layout;
    layout.left = -12.0f;
    layout.right = 12.0f;
    layout.horizon = StoryScene::WATER_Y;
    if (ThemeManager* themes = SceneryBuilder::BuildScenery(layout, water)) {
        auto levels = ContentDatabase::Instance().Find<LevelCatalogue>();
        // Takes the theme from the level catalogue when there is one with themes, otherwise from a
        // newly made ThemeLibrary, so a story can be built without the catalogue.
        themes->profile = levels && levels->themes() ? levels->themes()->Get(theme) : ThemeLibrary().Get(theme);
        themes->camera = camera;
    }
    // The river shows between the banks from 0.4 to 1.9, a gap of 1.5; both banks run on past the
    // sides of the view.
    Bank("Near Bank", -12.0f, StoryScene::NEAR_BANK_END);
    Bank("Far Bank", StoryScene::FAR_BANK_START, 14.0f);

    GameObject* main = GameObject::Create(StoryController::CHARACTER_OBJECT);
    s.man = main;
    main->transform().SetPosition({startX, StoryScene::SHORE_TOP, 0.0f});
    main->transform().SetLocalScale({StoryScene::STICKMAN_SCALE, StoryScene::STICKMAN_SCALE, 1.0f});
    // The skeleton is a child, so moving Main carries the figure along, and StoryController can
    // find it by searching Main's children.
    GameObject* skeletonObject = GameObject::Create(Stickman::SKELETON_CHILD, &main->transform());
    s.figure = skeletonObject->AddComponent<engine::SkeletonAnimation>();
    s.figure->skeletonPath = Stickman::SkeletonPath();
    s.figure->initialAnimation = "idle";
    s.figure->state().defaultMix = Stickman::ANIMATION_MIX;
    skeletonObject->AddComponent<engine::SkeletonRenderer>()->sortingOrder = Stickman::SORTING_ORDER;

    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Story Canvas");
    engine::RectTransform* label =
        engine::UIFactory::CreateElement("Caption", &canvas->transform(), {0.5f, 1.0f}, {0.0f, -360.0f}, {980.0f, 280.0f});
    s.captionGroup = label->gameObject().AddComponent<engine::CanvasGroup>();
    s.captionGroup->alpha = 0.0f;
    s.captionGroup->blocksRaycasts = false;
    engine::UIFactory::AddImage(label->gameObject(), "Shapes/RoundedRect", engine::Color(0.08f, 0.1f, 0.18f, 0.55f),
                                engine::Image::Type::Sliced, 40.0f)
        ->raycastTarget = false;
    engine::RectTransform* textRect = engine::UIFactory::CreateFill("Text", &label->transform(), 24.0f);
    s.caption = engine::UIFactory::AddText(textRect->gameObject(), captionText, 68, Palette::UI_TEXT_LIGHT,
                                           engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    s.caption->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.35f);
    s.caption->raycastTarget = false;
    engine::RectTransform* fadeRect = engine::UIFactory::CreateFill("Fade Panel", &canvas->transform());
    // Starts opaque, so the picture stays covered until the story's first Fade to 0.
    s.fade = engine::UIFactory::AddImage(fadeRect->gameObject(), "", engine::Color(0.06f, 0.07f, 0.1f, 1.0f),
                                         engine::Image::Type::Simple);
    s.fade->raycastTarget = false;

    GameObject* controllerObject = GameObject::Create("StoryController");
    s.timeline = controllerObject->AddComponent<TimelineDirector>();
    s.timeline->playOnAwake = true;
    s.controller = controllerObject->AddComponent<StoryController>();
    s.controller->director = s.timeline;
    s.controller->character = s.figure;
    return s;
}

// --- Timeline clips.
void Animate(Stage& s, float at, const char* animation, bool loop) {
    // The animation name is kept as a bare pointer, so pass a string literal or other text that
    // outlives the timeline. Every call uses track 0, so each animation replaces the one before.
    Ref<engine::SkeletonAnimation> figure(s.figure);
    s.timeline->AddCall(at, [figure, animation, loop] {
        if (engine::SkeletonAnimation* f = figure.Get()) f->state().SetAnimation(0, animation, loop);
    });
}

// Only the move ends on arrival; the walk cycle loops until a later Animate replaces it.
void WalkTo(Stage& s, float at, float fromX, float toX) {
    Animate(s, at, "walk", true);
    Ref<GameObject> man(s.man);
    // From -3.6 to -0.6 is 3 m, which at 1.5 m a second takes 2 s. fromX serves only this sum; the
    // tween itself starts where the man stands. Linear easing keeps the pace even, in step with
    // the walk cycle.
    const float seconds = std::abs(toX - fromX) / StoryScene::WALK_SPEED;
    s.timeline->AddTween(at, [man, toX, seconds]() -> engine::TweenPtr {
        GameObject* go = man.Get();
        if (!go) return nullptr;
        auto tween = engine::DOMoveX(go->transform(), toX, seconds);
        tween->SetEase(engine::Ease::Linear);
        return tween;
    });
}

// alpha belongs to the covering panel, not to the scene: 0 uncovers the picture and 1 hides it.
void Fade(Stage& s, float at, float alpha) {
    Ref<engine::Image> panel(s.fade);
    s.timeline->AddTween(at, [panel, alpha]() -> engine::TweenPtr {
        engine::Image* p = panel.Get();
        return p ? engine::DOFade(*p, alpha, StoryScene::FADE) : nullptr;
    });
}

void ShowCaption(Stage& s, float at, float alpha) {
    Ref<engine::CanvasGroup> group(s.captionGroup);
    s.timeline->AddTween(at, [group, alpha]() -> engine::TweenPtr {
        engine::CanvasGroup* g = group.Get();
        return g ? engine::DOFade(*g, alpha, 0.5f) : nullptr;
    });
}

// Grows a prop from nothing to `size`.
void PopIn(Stage& s, float at, engine::SpriteRenderer* prop, float size) {
    // Done while building, not in the clip, so the prop stays unseen until its time. The tween
    // ends at size, whatever scale Prop was given.
    prop->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    Ref<GameObject> t(&prop->gameObject());
    s.timeline->AddTween(at, [t, size]() -> engine::TweenPtr {
        GameObject* p = t.Get();
        if (!p) return nullptr;
        auto tween = engine::DOScale(p->transform(), size, 0.5f);
        tween->SetEase(engine::Ease::OutBack);
        return tween;
    });
}

constexpr float GROUND = StoryScene::SHORE_TOP;

// The walk covers 3.4 m in about 2.3 s, so the stickman stands at the water before he looks across
// at 3.5 and the gem appears at 4.3. Clip times are absolute seconds: after changing the walk's
// length or speed, check the later ones.
StoryController* BuildStory1() {
    Stage s = BuildStage("day", "Across the river,\nsomething glints...", -3.6f);
    engine::SpriteRenderer* gem =
        Prop("Gem", "Shapes/Gem", {StoryScene::FAR_BANK_START + 0.7f, GROUND + 0.45f, 0.0f}, 0.6f, engine::Color::white(), 6);
    Fade(s, 0.0f, 0.0f);
    WalkTo(s, 0.0f, -3.6f, StoryScene::NEAR_BANK_END - 0.6f);
    ShowCaption(s, 0.8f, 1.0f);
    Animate(s, 3.5f, "idle_look", false);
    PopIn(s, 4.3f, gem, 0.6f);
    Animate(s, 4.7f, "win_pump", false);
    Ref<GameObject> glint(&gem->gameObject());
    // Waits for PopIn to finish at 4.3 + 0.5 = 4.8. Both tweens drive the gem's scale and would
    // fight over it if they overlapped.
    s.timeline->AddTween(4.8f, [glint]() -> engine::TweenPtr {
        GameObject* t = glint.Get();
        return t ? engine::DOPunchScale(t->transform(), {0.25f, 0.25f, 0.0f}, 0.8f, 4, 0.6f) : nullptr;
    });
    Animate(s, 6.0f, "idle", true);
    ShowCaption(s, 6.2f, 0.0f);
    Fade(s, 6.4f, 1.0f);
    // The closing fade ends at 6.4 + 0.6 = 7.0; the extra tenth lets the panel cover the picture
    // fully before the timeline stops.
    s.timeline->minimumDuration = 7.1f;
    return s.controller;
}

StoryController* BuildStory2() {
    Stage s = BuildStage("night", "Night falls,\nand the stars light the way.", -3.6f);
    const Vector3 stars[] = {{-1.6f, 2.0f, 0.0f}, {-0.4f, 2.6f, 0.0f}, {0.9f, 1.8f, 0.0f},
                             {1.0f, 2.7f, 0.0f},  {-1.0f, 1.3f, 0.0f}, {1.5f, 1.1f, 0.0f}};
    // Order -5 puts the moon behind the stars at -4, and both lie behind the banks at 4 in the
    // same layer.
    Prop("Moon", "Shapes/Circle", {1.9f, 2.5f, 0.0f}, 0.6f, engine::Color::Hex(0xFFF4C2), -5)
        ->SetSortingLayerName("Background");
    Fade(s, 0.0f, 0.0f);
    WalkTo(s, 0.0f, -3.6f, -0.6f);
    ShowCaption(s, 0.8f, 1.0f);
    // Six stars start 0.55 s apart, at 1.0, 1.55 and so on to 3.75, and the last is full size at
    // 4.25. A seventh would finish at 4.8, still ahead of the closing fade at 6.3.
    float at = 1.0f;
    int i = 0;
    for (const Vector3& where : stars) {
        engine::SpriteRenderer* star =
            Prop(engine::Str("Star ", ++i).c_str(), "Shapes/Star", where, 0.22f, Palette::GOLD, -4);
        star->SetSortingLayerName("Background");
        PopIn(s, at, star, 0.22f);
        at += 0.55f;
    }
    Animate(s, 2.7f, "idle_stretch", false);
    Animate(s, 4.1f, "win_dance", false);
    Animate(s, 5.8f, "idle", true);
    ShowCaption(s, 6.0f, 0.0f);
    Fade(s, 6.3f, 1.0f);
    s.timeline->minimumDuration = 7.0f;
    return s.controller;
}

}  // namespace

const std::vector<std::string>& StoryScene::Names() {
    static const std::vector<std::string> names{STORY_1, STORY_2};
    return names;
}

StoryController* StoryScene::Build(const std::string& name) {
    // Lives until the chosen builder has returned, so it spans the making of every object in the
    // story.
    engine::Runtime::BuildScope scope;
    if (name == STORY_1) return BuildStory1();
    if (name == STORY_2) return BuildStory2();
    return nullptr;
}

void StoryScene::RegisterAll() {
    // The name is copied into the function, which runs later. Build's result is dropped because
    // the controller already belongs to the scene.
    for (const std::string& name : Names())
        engine::SceneManager::Register(name, [name](engine::Scene&) { Build(name); });
}

}  // namespace pw
