/*
 * Builds a demonstration scene in code: shapes, a walking figure, effects and water in the world,
 * and a canvas of controls. RegisterDemoScene builds nothing itself; it hands over a function that
 * runs BuildWorld and then BuildInterface. The world is made mostly through MakeSprite and Plank,
 * the interface through UIFactory. Movement and reactions afterwards come from the engine's
 * components, from the small Demo components that the builders attach and configure, and from the
 * Play button's handler.
 */
#include "dev/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "common/art/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

namespace pw {
namespace {

using namespace engine;

// A small stick figure: enough bones for a walk cycle.
const char* STICKMAN_JSON = R"({
  "skeleton": { "name": "demo-stickman" },
  "bones": [
    { "name": "root" },
    { "name": "hip", "parent": "root", "y": 0.95 },
    { "name": "torso", "parent": "hip", "rotation": 90, "length": 0.55 },
    { "name": "head", "parent": "torso", "x": 0.74, "rotation": -90 },
    { "name": "armL", "parent": "torso", "x": 0.5, "rotation": 160, "length": 0.5 },
    { "name": "armR", "parent": "torso", "x": 0.5, "rotation": 200, "length": 0.5 },
    { "name": "legL", "parent": "hip", "rotation": -105, "length": 0.95 },
    { "name": "legR", "parent": "hip", "rotation": -75, "length": 0.95 }
  ],
  "slots": [
    { "name": "armL", "bone": "armL", "attachment": "limb", "color": "#5a5c70" },
    { "name": "legL", "bone": "legL", "attachment": "leg", "color": "#5a5c70" },
    { "name": "torso", "bone": "torso", "attachment": "torso" },
    { "name": "legR", "bone": "legR", "attachment": "leg" },
    { "name": "head", "bone": "head", "attachment": "head" },
    { "name": "eye", "bone": "head", "attachment": "eye" },
    { "name": "armR", "bone": "armR", "attachment": "limb" }
  ],
  "skins": {
    "default": {
      "armL": { "limb": { "type": "line", "from": [0, 0], "to": [0.5, 0], "width": 0.09, "color": "#2b2d42" } },
      "armR": { "limb": { "type": "line", "from": [0, 0], "to": [0.5, 0], "width": 0.09, "color": "#2b2d42" } },
      "legL": { "leg": { "type": "line", "from": [0, 0], "to": [0.95, 0], "width": 0.1, "color": "#2b2d42" } },
      "legR": { "leg": { "type": "line", "from": [0, 0], "to": [0.95, 0], "width": 0.1, "color": "#2b2d42" } },
      "torso": { "torso": { "type": "capsule", "x": 0.3, "width": 0.66, "height": 0.13, "color": "#2b2d42" } },
      "head": { "head": { "type": "circle", "radius": 0.19, "color": "#ffffff", "outlineColor": "#2b2d42", "outlineWidth": 0.055 } },
      "eye": { "eye": { "type": "circle", "x": 0.07, "y": 0.03, "radius": 0.035, "color": "#2b2d42" } }
    }
  },
  "animations": {
    "walk": {
      "duration": 0.8,
      "bones": {
        "legL": { "rotate": [ { "time": 0, "angle": 28, "curve": "smooth" }, { "time": 0.4, "angle": -28, "curve": "smooth" }, { "time": 0.8, "angle": 28 } ] },
        "legR": { "rotate": [ { "time": 0, "angle": -28, "curve": "smooth" }, { "time": 0.4, "angle": 28, "curve": "smooth" }, { "time": 0.8, "angle": -28 } ] },
        "armL": { "rotate": [ { "time": 0, "angle": -30, "curve": "smooth" }, { "time": 0.4, "angle": 30, "curve": "smooth" }, { "time": 0.8, "angle": -30 } ] },
        "armR": { "rotate": [ { "time": 0, "angle": 30, "curve": "smooth" }, { "time": 0.4, "angle": -30, "curve": "smooth" }, { "time": 0.8, "angle": 30 } ] },
        "hip": { "translate": [ { "time": 0, "y": 0, "curve": "smooth" }, { "time": 0.2, "y": 0.06, "curve": "smooth" }, { "time": 0.4, "y": 0, "curve": "smooth" }, { "time": 0.6, "y": 0.06, "curve": "smooth" }, { "time": 0.8, "y": 0 } ] }
      }
    }
  }
})";

// Circles its start point, so the trail behind it shows.
class DemoOrbit : public Component {
public:
    // The middle of the loop in world coordinates. The component does not read its own start
    // position, so whoever adds it must set this.
    Vector2 center;
    // Half the width of the loop; half its height is 0.55 of this, so a radius of 1.1 gives about
    // 0.6 upwards and downwards.
    float radius = 1.2f;
    float speed = 2.2f;  // radians per second
    void Update() override {
        // Scaling by the frame time keeps the pace the same at any frame rate. At 2.2 radians per
        // second one loop takes about 2.9 seconds.
        _angle += speed * Time::deltaTime();
        Vector3 p = transform().position();
        // Only x and y are replaced; z is kept so the object stays at the depth it was created
        // with.
        transform().SetPosition({center.x + std::cos(_angle) * radius, center.y + std::sin(_angle) * radius * 0.55f, p.z});
    }

private:
    float _angle = 0.0f;
};

// A plank touched in the world switches between relaxed and loaded.
class DemoLoadToggle : public Component {
public:
    // The load is kept in the renderer's own property and nowhere else, so each plank switches by
    // itself and there is no second state to keep in step.
    void OnPointerDown(const PointerEventData&) override {
        auto* sr = gameObject().GetComponent<SpriteRenderer>();
        if (!sr) return;
        // A renderer on which the property was never set counts as relaxed, so its first touch
        // loads it.
        float load = sr->properties().GetFloat(PROPERTY_LOAD, 0.0f);
        // Comparing with the middle instead of with 1 gives a clear switch for values in between
        // too: 0.3 goes to 1, 0.7 goes to 0.
        sr->SetProperty(PROPERTY_LOAD, load > 0.5f ? 0.0f : 1.0f);
    }
};

// Sweeps a radial fill round and round.
class DemoSpinner : public Component {
public:
    // Set by whoever adds the component; until then Update does nothing.
    Image* image = nullptr;
    void Update() override {
        if (!image) return;
        // The remainder runs from 0 up to 1 once every 3 seconds and then starts again. After 4.5
        // seconds, 4.5 / 3 is 1.5, so t is 0.5 and the fill is 0.15 + 0.425 = 0.575.
        float t = static_cast<float>(std::fmod(Time::time() / 3.0, 1.0));
        // The fill starts at 0.15 rather than 0, so a piece of the ring is in view even at the
        // start of a sweep.
        image->SetFillAmount(0.15f + 0.85f * t);
    }
};

// Returns the object so that the caller can go on to tint it or add components. The scale applies
// to x and y alike, and a higher order draws in front of a lower one.
GameObject* MakeSprite(const std::string& name, const std::string& path, Vector3 position, float scale,
                   int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale({scale, scale, 1.0f});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load(path);
    sr->sortingOrder = order;
    return go;
}

// Makes a bar centred on the given point, with a pin near each end. The load is the starting value
// that DemoLoadToggle later switches between 0 and 1.
SpriteRenderer* Plank(const std::string& name, Vector2 at, float length, float load) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetLocalPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load("Shapes/Plank");
    // Slicing keeps the ends of the picture in shape while the middle stretches, which is why the
    // length goes into size and not into the transform's scale.
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = {length, 0.24f};
    sr->SetProperty(PROPERTY_LOAD, load);
    auto* box = go->AddComponent<BoxCollider2D>();
    // The same numbers as the drawn size, so that the part that answers a touch matches the
    // picture; change both together.
    box->SetSize({length, 0.24f});
    go->AddComponent<DemoLoadToggle>();
    // Each pin sits 0.1 inside an end of the bar. For a length of 2.9 the offsets are -1.35 and
    // 1.35, so a bar centred at x -1.55 has its pins at -2.9 and -0.2.
    for (float dx : {-length * 0.5f + 0.1f, length * 0.5f - 0.1f}) {
        // The pins are objects of their own, not children of the bar, so they take world positions
        // and would stay behind if the bar were moved. Order 1 puts them in front of the bar's
        // default order.
        MakeSprite(name + " pin", "Shapes/Pin", {at.x + dx, at.y, -0.1f}, 1.0f, 1);
    }
    return sr;
}

// The pieces are layered by sorting order: hills at -10, planks and art at 0, pins at 1, the
// figure at 5, the trail at 7, its star at 8, sparkles at 9 and water at 20. A new piece needs a
// number that fits between its neighbours.
void BuildWorld() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Palette::SKY;

    // Far hills, so the sky is not empty.
    for (int i = 0; i < 3; ++i) {
        // The hills are large circles centred at x -4, 0 and 4, low enough that mainly their tops
        // rise into the scene.
        GameObject* hill = MakeSprite("Hill", "Shapes/Circle", {-4.0f + static_cast<float>(i) * 4.0f, -5.3f, 5.0f}, 6.5f, -10);
        // Mixing 45 percent of the sky's colour into the grass makes the hills look distant.
        hill->GetComponent<SpriteRenderer>()->color = Color::Lerp(Palette::GRASS, Palette::SKY, 0.45f);
    }

    // Loaded and relaxed bars side by side, pinned at their ends.
    Plank("Relaxed bar", {-1.55f, -0.1f}, 2.9f, 0.0f);
    // With centres at -1.55 and 1.55 and a length of 2.9, the bars end at -0.1 and 0.1, which
    // leaves a gap of 0.2 between them.
    Plank("Loaded bar", {1.55f, -0.1f}, 2.9f, 1.0f);

    // The stickman walks on the relaxed bar.
    GameObject* man = GameObject::Create("Stickman");
    // The figure's origin is at its feet, so its height is the top of the bar: the centre at -0.1
    // plus half the thickness of 0.24 gives 0.02.
    man->transform().SetLocalPosition({-1.7f, 0.02f, -0.5f});
    auto* anim = man->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(SkeletonJson::Read(STICKMAN_JSON, "demo stickman"));
    // The name must match an animation in STICKMAN_JSON. That animation moves the hip up and down
    // and swings the limbs but never moves the root, so the figure walks on the spot.
    anim->SetAnimationName("walk", true);
    auto* skel = man->AddComponent<SkeletonRenderer>();
    skel->sortingOrder = 5;

    // Our pieces of art in a row.
    const char* art[] = {"Shapes/Balloon", "Shapes/Gem", "Shapes/Key", "Shapes/Chest"};
    for (int i = 0; i < 4; ++i) {
        // The steps of 2.1 put the four pictures at x -3.15, -1.05, 1.05 and 3.15. The rope and
        // the sparkles below use fixed positions that fit the first and the last, so moving the
        // row means moving them too.
        MakeSprite(art[i], art[i], {-3.15f + static_cast<float>(i) * 2.1f, 3.05f, 0.0f}, 1.75f);
    }

    // A rope from the balloon down to the bar's pin: a line renderer.
    GameObject* rope = GameObject::Create("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    // The last point, (-2.9, -0.1), is the left pin of the relaxed bar. The points are fixed
    // numbers and do not follow the balloon or the bar.
    line->SetPositions({{-3.13f, 2.28f, 0}, {-3.35f, 1.4f, 0}, {-2.85f, 0.6f, 0}, {-2.9f, -0.1f, 0}});
    line->startWidth = 0.06f;
    line->endWidth = 0.03f;
    line->startColor = Palette::METAL_DARK;
    line->endColor = Palette::METAL;

    // A light that circles, drawing a trail.
    GameObject* spark = MakeSprite("Spark", "Shapes/Star", {1.6f, 1.5f, -1.0f}, 0.35f, 8);
    spark->GetComponent<SpriteRenderer>()->color = Palette::GOLD;
    auto* trail = spark->AddComponent<TrailRenderer>();
    // At the orbit's speed, 0.7 seconds of trail cover about 1.5 radians, roughly a quarter of the
    // loop, so the head never runs into its own tail.
    trail->time = 0.7f;
    trail->startWidth = 0.22f;
    trail->endWidth = 0.0f;
    trail->startColor = Color::Hex(0xFFF3B0);
    // The same gold with no opacity, so the tail fades out while it also narrows to nothing.
    trail->endColor = Palette::GOLD.WithAlpha(0.0f);
    trail->sortingOrder = 7;
    auto* orbit = spark->AddComponent<DemoOrbit>();
    // Must equal the star's start position for the loop to lie around it. The first Update moves
    // the star from this middle out onto the loop.
    orbit->center = {1.6f, 1.5f};
    orbit->radius = 1.1f;

    // Sparkles rising from the chest, looping.
    GameObject* fx = GameObject::Create("Chest sparkles");
    fx->transform().SetLocalPosition({3.15f, 3.3f, -0.5f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // With lifetimes between 0.8 and 1.4 seconds, a rate of 14 keeps about 15 sparkles alive at a
    // time.
    ps->rateOverTime = 14.0f;
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSpeed = {0.8f, 1.6f};
    ps->startSize = {0.12f, 0.24f};
    ps->angle = 35.0f;
    ps->radius = 0.35f;
    ps->startColor = Palette::GOLD;
    ps->startColorAlt = Color::white();
    ps->colorOverLifetimeEnd = Color::white().WithAlpha(0.0f);
    ps->sizeOverLifetimeEnd = 0.3f;
    ps->angularVelocity = {-180.0f, 180.0f};
    ps->particleSprite = Sprite::Load("Shapes/Star");
    ps->sortingOrder = 9;
    // A fixed seed gives the same sequence of random values on each run.
    ps->randomSeed = 7;

    // Water with a moving surface.
    GameObject* water = GameObject::Create("Water");
    water->transform().SetLocalPosition({0.0f, -3.45f, -2.0f});
    auto* w = water->AddComponent<WaterRenderer>();
    w->width = 12.0f;
    w->depth = 5.0f;
    w->sortingOrder = 20;
}

void BuildInterface() {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Transform* root = &canvas->transform();

    // The title card.
    RectTransform* card = UIFactory::CreateElement("Title card", root, {0.5f, 1.0f}, {0.0f, -235.0f}, {1000.0f, 400.0f});
    UIFactory::AddImage(card->gameObject(), "Shapes/Panel", Palette::UI_PANEL, Image::Type::Sliced, 180.0f);
    // Title and subtitle share the offset of -90 and the width of 740, so their left-aligned texts
    // begin at the same edge and the right side of the card stays free for the timer.
    RectTransform* title = UIFactory::CreateElement("Title", &card->transform(), {0.5f, 1.0f}, {-90.0f, -85.0f}, {740.0f, 110.0f});
    Text* t = UIFactory::AddText(title->gameObject(), "Plankwalk", 92, Palette::UI_TEXT, TextAnchor::MiddleLeft, FontFace::Bold);
    t->shadowColor = Color(0, 0, 0, 0.15f);
    RectTransform* sub = UIFactory::CreateElement("Subtitle", &card->transform(), {0.5f, 1.0f}, {-90.0f, -195.0f}, {740.0f, 110.0f});
    UIFactory::AddText(sub->gameObject(), "Balloon 气球 · Gem 宝石 · Key 钥匙 — build a bridge that holds.", 40,
                       Palette::UI_TEXT, TextAnchor::MiddleLeft);

    // A ring that fills radially, and the image behind it.
    RectTransform* ringBack = UIFactory::CreateElement("Timer", &card->transform(), {1.0f, 1.0f}, {-125.0f, -130.0f}, {170.0f, 170.0f});
    UIFactory::AddImage(ringBack->gameObject(), "Shapes/Circle", Color(0, 0, 0, 0.08f), Image::Type::Simple);
    RectTransform* ring = UIFactory::CreateFill("Fill", &ringBack->transform(), 10.0f);
    Image* ringImage = UIFactory::AddImage(ring->gameObject(), "Shapes/Circle", Palette::UI_ORANGE, Image::Type::Filled);
    ringImage->fillMethod = Image::FillMethod::Radial360;
    ringImage->fillOrigin = 2;
    // This value shows only until DemoSpinner first updates, which then sets the fill every frame.
    ringImage->SetFillAmount(0.65f);
    // The inset of 42 against the ring's 10 makes the gem smaller than the sweep, so the sweep
    // stays visible around it.
    RectTransform* gem = UIFactory::CreateFill("Gem", &ringBack->transform(), 42.0f);
    UIFactory::AddImage(gem->gameObject(), "Shapes/Gem", Color::white(), Image::Type::Simple)->preserveAspect = true;
    // The spinner sits on the parent and holds a plain pointer to the ring's image, so the image
    // must live as long as the spinner does.
    ringBack->gameObject().AddComponent<DemoSpinner>()->image = ringImage;

    // Controls: a button that counts and bursts confetti, a disabled one, a toggle, a slider.
    RectTransform* status = UIFactory::CreateElement("Status", root, {0.5f, 0.0f}, {0.0f, 830.0f}, {900.0f, 80.0f});
    Text* statusText = UIFactory::AddText(status->gameObject(), "Press Play", 50, Palette::UI_TEXT_LIGHT,
                                          TextAnchor::MiddleCenter, FontFace::Bold);
    statusText->shadowColor = Color(0, 0, 0, 0.35f);
    // The two buttons are 440 apart and 380 wide, which leaves 60 between them.
    Button* play = UIFactory::CreateButton(root, "Play", {0.5f, 0.0f}, {-220.0f, 690.0f}, {380.0f, 150.0f}, Palette::UI_GREEN);
    Button* shop = UIFactory::CreateButton(root, "Shop", {0.5f, 0.0f}, {220.0f, 690.0f}, {380.0f, 150.0f}, Palette::UI_BLUE);
    shop->interactable = false;

    // The confetti belongs to the world, not to the canvas, so it is placed in world units. Its
    // sorting order of 30 lets it fly in front of the water at 20.
    GameObject* confetti = GameObject::Create("Confetti");
    confetti->transform().SetLocalPosition({0.0f, -0.5f, -3.0f});
    auto* burst = confetti->AddComponent<ParticleSystem>();
    burst->looping = false;
    // With this off and no looping, the confetti waits for the Play button and each click gives
    // one burst.
    burst->playOnAwake = false;
    // No steady stream: all the pieces come from the burst entry below.
    burst->rateOverTime = 0.0f;
    burst->bursts = {{0.0f, 40, 50}};
    burst->duration = 0.1f;
    burst->startLifetime = {1.2f, 2.0f};
    burst->startSpeed = {4.0f, 8.0f};
    burst->startSize = {0.14f, 0.26f};
    burst->angle = 50.0f;
    burst->gravityModifier = 0.6f;
    burst->startColor = Palette::BALLOON;
    burst->startColorAlt = Palette::GEM;
    burst->angularVelocity = {-360.0f, 360.0f};
    burst->startRotation = {0.0f, 360.0f};
    burst->particleSprite = Sprite::Load("Shapes/Rect");
    burst->colorOverLifetimeEnd = Color::white().WithAlpha(0.0f);
    burst->sortingOrder = 30;
    // The count lives on the heap because the handler outlasts this function and may be copied;
    // every copy then counts on the same number.
    auto clicks = std::make_shared<int>(0);
    // The handler keeps references that can be asked whether their object still exists, instead of
    // plain pointers, so a click after the text or the confetti is gone skips that part.
    Ref<Text> statusRef = statusText;
    Ref<ParticleSystem> burstRef = burst;
    play->onClick.Add([clicks, statusRef, burstRef]() {
        ++*clicks;
        if (Text* s = statusRef.Get()) s->text = Str("Clicks: ", *clicks);
        if (ParticleSystem* p = burstRef.Get()) p->Play();
    });

    // Nothing listens to the toggle or the slider; they only show their own look and movement.
    UIFactory::CreateToggle(&card->transform(), "Sound", {0.0f, 0.0f}, {250.0f, 75.0f}, true);
    UIFactory::CreateSlider(&card->transform(), {1.0f, 0.0f}, {-270.0f, 75.0f}, {420.0f, 64.0f}, 0.6f);

    // The tray: a horizontal scroll view of piece buttons, longer than the view.
    UIFactory::ScrollView tray = UIFactory::CreateScrollView(root, {0.5f, 0.0f}, {0.0f, 175.0f}, {1020.0f, 250.0f}, true);
    const char* icons[] = {"Shapes/Plank", "Shapes/Pin", "Shapes/Balloon", "Shapes/Weight", "Shapes/Gem", "Shapes/Key", "Shapes/Chest", "Shapes/Star"};
    // The badges count up from here, so the eight items show 3 to 10.
    int count = 3;
    for (const char* icon : icons) {
        // Eight items of 170 need at least 1360 units against a view of 1020, so there is
        // something to scroll. All get the same empty position, because placing them in a row is
        // left to the content.
        RectTransform* item = UIFactory::CreateElement(icon, &tray.content->transform(), {0.0f, 0.5f}, {}, {170.0f, 170.0f});
        UIFactory::AddImage(item->gameObject(), "Shapes/Button", Color::Hex(0xFFE3B3), Image::Type::Sliced, 140.0f);
        item->gameObject().AddComponent<Button>();
        RectTransform* pic = UIFactory::CreateFill("Icon", &item->transform(), 30.0f);
        Image* img = UIFactory::AddImage(pic->gameObject(), icon, Color::white(), Image::Type::Simple);
        img->preserveAspect = true;
        // The icon lies over the button's background; taking it out of the hit test lets the press
        // reach the button beneath, and the badge's circle is treated the same way.
        img->raycastTarget = false;
        RectTransform* badge = UIFactory::CreateElement("Count", &item->transform(), {1.0f, 1.0f}, {-22.0f, -22.0f}, {58.0f, 58.0f});
        UIFactory::AddImage(badge->gameObject(), "Shapes/Circle", Palette::ALARM, Image::Type::Simple)->raycastTarget = false;
        UIFactory::AddText(badge->gameObject(), std::to_string(count++), 36, Color::white(), TextAnchor::MiddleCenter, FontFace::Bold);
    }
}

}  // namespace

void RegisterDemoScene() {
    SceneManager::Register("Demo", [](Scene&) {
        BuildWorld();
        BuildInterface();
    });
}

}  // namespace pw
