#pragma once
// Builds the game's stickman on an object whose origin is at its feet: a kinematic
// capsule body tagged "Player", a ground-check point just above the feet, the skeleton from
// skeletons/stickman.json on a child with its renderer, the animation handle with
// the skeleton's animation names, and the Character with its tuning.
//
// The skeleton (assets/skeletons/stickman.json, written by stickman.py beside it)
// has the animations the handle is given here: idle, idle_look, idle_stretch, walk,
// walk_up, walk_down, danger (the overlay for track 1), fall, break_1, break_2, win,
// pass_1, pass_2, invalid_road, and the per-board default_1_a .. default_3_c.
//
// The figures below are the tuning; the reasoning sits next to each. The stickman
// reads the saved skin on its first frame (DataManager::Instance()), so a test that
// builds one points the key-value store at a temporary folder first.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pw {

class Character;

class Stickman {
public:
    // Fills `root` (its components and two children) and returns its Character.
    // Awake runs only once the whole figure exists.
    static Character* Build(engine::GameObject& root);
    // A new "Stickman" object standing at a world position.
    static Character* Create(engine::Vector3 feetPosition, engine::Transform* parent = nullptr);
    // Registers TEMPLATE_PATH; safe to call more than once.
    static void RegisterTemplate();
    // Where the skeleton file is: the assets folder (Sprite::root()) + SKELETON_FILE.
    static std::string SkeletonPath();

    static constexpr const char* TEMPLATE_PATH = "Prefabs/Character/Stickman";
    static constexpr const char* SKELETON_FILE = "skeletons/stickman.json";
    static constexpr const char* SKELETON_CHILD = "Skeleton";
    static constexpr const char* GROUND_CHECK_CHILD = "GroundCheck";

    // --- Tuning.
    // The board's break forces were chosen against a 1 kg walker: a hinged road of
    // 1 kg bars carries it with reaction forces up to about 400 N against 600 N.
    static constexpr float MASS = 1.0f;
    // The figure is 1.2 m tall: two anchor rows above the road at board scale 1,
    // so it fits under a support arch two rows high and reads at phone size.
    static constexpr float HEIGHT = 1.2f;
    // The capsule is a little shorter than the figure (the head's outline sticks
    // out) and narrow like the body; its round bottom rides over the seams and pins
    // between bars and up onto slopes instead of catching on their corners.
    static constexpr float COLLIDER_WIDTH = 0.36f;
    static constexpr float COLLIDER_HEIGHT = 1.16f;
    // 1.25 m/s: a 6 m board takes about 5 s. At 0.025 m per physics step no bar (0.12 m
    // thick) can be stepped through. The walk cycle (0.8 s, two 0.5 m steps) matches it.
    static constexpr float SPEED = 1.25f;
    // The ray starts this far above the capsule's lowest point, so it begins clear of
    // the road even where the capsule sinks into it on a slope (26.6 degrees for the
    // board's diagonals puts the contact about 0.02 m lower).
    static constexpr float GROUND_CHECK_LIFT = 0.06f;
    // 0.26 m: reaches 0.2 m below the feet. Walking down a diagonal at SPEED the feet
    // leave the road by about 0.02 m between contacts, and hinge pins and seams are
    // smaller bumps still, so isOnRoad stays true over a sound road; walking off a
    // road's end it turns false within a few centimetres.
    static constexpr float SLOPE_CHECK_DISTANCE = 0.26f;
    // The stickman's own layer, left out of the ground mask: the ray starts inside its
    // own capsule, and a collider containing a ray's origin is hit at once.
    static constexpr int LAYER = 8;
    static constexpr std::uint32_t GROUND_MASK = ~(1u << LAYER);
    // No friction: the horizontal speed is forced every step, so friction would only
    // drag the figure below its pace and push the bars forward; no bounce on landing.
    static constexpr float FRICTION = 0.0f;
    // A short crossfade between animations, so a switch never snaps a limb across.
    static constexpr float ANIMATION_MIX = 0.1f;
    // Over the bars on the same sorting layer.
    static constexpr int SORTING_ORDER = 10;

    // The hand slot that shows a held item, and the items the skeleton offers for it
    // (a goal's attachmentName names one of them).
    static constexpr const char* TOOL_SLOT = "f_tool";
    static constexpr std::array<const char*, 5> TOOL_ITEMS{"flag", "key", "trophy", "gem", "star"};
    // The skins the skeleton draws: "default_skin" (the base look under the saved
    // records' name for it) and one for each id of the skin rules, in their order.
    static constexpr std::array<const char*, 19> SKINS{
        "default_skin", "squid",   "baseball", "cowboy",   "ninja01",  "devil",    "knight",
        "688",          "mario",   "deadpool", "angle",    "pirate",   "police",   "ninja02",
        "sayian01",     "sayian02", "sayian03", "surviver", "spidey"};
};

}  // namespace pw
