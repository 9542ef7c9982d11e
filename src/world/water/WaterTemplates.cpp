/*
 * Builds the water, its splash and its creatures in code, and registers a builder for each under a
 * resource path. One table of creatures feeds both the registrations and the paths that BuildWater
 * writes into FishManager, so the two agree. During play WaterArea instantiates one of those
 * creature paths, and the splash path at each entry. Register therefore has to run before a level
 * asks for a creature or a splash.
 */
#include "world/water/WaterTemplates.h"

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "common/art/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WaterRenderer.h"
#include "world/water/Fish.h"
#include "world/water/WaterArea.h"

namespace pw {

namespace {

using Kind = FishManager::FishEnum;

// One row of the table: the kind is the search key, the path is where the template is registered,
// and the attacks are copied into the Fish made from it.
struct Creature {
    Kind kind;
    const char* path;
    const char* file;
    std::vector<AnimationSequence> attacks;
};

// Every attack rises out of the water, strikes and goes back under; the longer
// variants add the creature's own flourish before the strike.
const std::vector<Creature>& Creatures() {
    // Built on first use and never changed afterwards, which the registered builders rely on, as
    // they hold references to its rows. Fish picks one of a row's two attacks with equal chance.
    // The names must match animations in the skeleton file: one that is not found there adds
    // nothing to the attack's summed duration.
    static const std::vector<Creature> creatures{
        {Kind::Shark, "Prefabs/Fish/Shark", "skeletons/creatures/shark.json",
         {{{"surface", "bite", "sink"}}, {{"fin", "surface", "bite", "sink"}}}},
        {Kind::Crocodile, "Prefabs/Fish/Crocodile", "skeletons/creatures/crocodile.json",
         {{{"surface", "snap", "sink"}}, {{"surface", "snap", "snap", "sink"}}}},
        {Kind::Godzilla, "Prefabs/Fish/Godzilla", "skeletons/creatures/godzilla.json",
         {{{"surface", "bite", "sink"}}, {{"surface", "roar", "bite", "sink"}}}},
        {Kind::Piranha, "Prefabs/Fish/Piranha", "skeletons/creatures/piranha.json",
         {{{"surface", "bite", "sink"}}, {{"surface", "bite", "bite", "sink"}}}},
        {Kind::Eel, "Prefabs/Fish/Eel", "skeletons/creatures/eel.json",
         {{{"surface", "bite", "sink"}}, {{"surface", "zap", "bite", "sink"}}}},
        {Kind::Octopus, "Prefabs/Fish/Octopus", "skeletons/creatures/octopus.json",
         {{{"surface", "grab", "sink"}}, {{"surface", "wave", "grab", "sink"}}}},
    };
    return creatures;
}

const Creature& Find(Kind kind) {
    for (const Creature& c : Creatures()) {
        if (c.kind == kind) return c;
    }
    // Random and unknown kinds land here. The second search ends because the table has a piranha
    // row; without that row this would call itself without end.
    return Find(Kind::Piranha);
}

void RegisterCreature(const Creature& creature) {
    // Captures the row by reference, so the argument must outlive the registration. The rows of
    // the static table do; a temporary Creature would not.
    engine::Templates::Register(creature.path, [&creature](engine::GameObject& root) {
        auto* skeleton = root.AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonPath = engine::Sprite::root() + "/" + creature.file;
        skeleton->loop = false;
        auto* art = root.AddComponent<engine::SkeletonRenderer>();
        art->sortingOrder = WaterTemplates::CREATURE_SORTING_ORDER;
        auto* fish = root.AddComponent<Fish>();
        fish->fishType = creature.kind;
        fish->attackAnimations = creature.attacks;
    });
}

}  // namespace

const char* WaterTemplates::CreaturePath(FishManager::FishEnum kind) { return Find(kind).path; }
const char* WaterTemplates::SkeletonFile(FishManager::FishEnum kind) { return Find(kind).file; }

void WaterTemplates::BuildSplash(engine::GameObject& root, const SplashColours& colours) {
    // Settings both sprays share. With a rate of 0 the particles come from the bursts alone, they
    // fade out to transparent, and the stop action removes a finished splash, so repeated entries
    // do not pile up objects.
    auto burst = [](engine::ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.1f;
        p.rateOverTime = 0.0f;
        p.shape = engine::ParticleShape::Cone;
        p.direction = 90.0f;
        p.stopAction = engine::ParticleStopAction::Destroy;
        p.colorOverLifetimeEnd = engine::Color(1, 1, 1, 0);
    };
    auto* drops = root.AddComponent<engine::ParticleSystem>();
    burst(*drops);
    drops->bursts = {{0.0f, 34, 40}};
    drops->angle = 28.0f;
    drops->radius = 0.25f;
    drops->startSpeed = {4.0f, 8.0f};
    drops->startLifetime = {0.6f, 1.0f};
    drops->startSize = {0.14f, 0.3f};
    drops->startColor = colours.drops;
    drops->startColorAlt = colours.dropsAlt;
    drops->gravityModifier = 1.2f;
    drops->sizeOverLifetimeEnd = 0.5f;

    // The foam needs a system of its own because its motion differs: a cone angle of 75 against
    // the drops' 28, lower speeds and some drag, and it grows towards 1.4 while the drops shrink
    // towards 0.5.
    auto* foam = engine::GameObject::Create("Foam", &root.transform())->AddComponent<engine::ParticleSystem>();
    burst(*foam);
    foam->bursts = {{0.0f, 16, 20}};
    foam->angle = 75.0f;
    foam->radius = 0.4f;
    foam->startSpeed = {1.0f, 2.5f};
    foam->startLifetime = {0.4f, 0.7f};
    foam->startSize = {0.18f, 0.34f};
    foam->startColor = colours.foam;
    foam->startColorAlt = colours.foamAlt;
    foam->gravityModifier = 0.6f;
    foam->drag = 1.5f;
    foam->sizeOverLifetimeEnd = 1.4f;
}

void WaterTemplates::Register() {
    for (const Creature& c : Creatures()) RegisterCreature(c);
    engine::Templates::Register(WATER_SPLASH, [](engine::GameObject& root) {
        BuildSplash(root, {Palette::FOAM, Palette::WATER, engine::Color(1, 1, 1, 0.95f),
                           Palette::FOAM});
    });
    engine::Templates::Register(WATER, [](engine::GameObject& root) { BuildWater(root); });
}

void WaterTemplates::BuildWater(engine::GameObject& root, float width, float depth) {
    auto* surface = root.AddComponent<engine::WaterRenderer>();
    surface->sortingOrder = WATER_SORTING_ORDER;
    auto* volume = root.AddComponent<engine::BoxCollider2D>();
    volume->SetIsTrigger(true);

    auto* fish = root.AddComponent<FishManager>();
    fish->SharkPrefab = CreaturePath(Kind::Shark);
    fish->CrocodilePrefab = CreaturePath(Kind::Crocodile);
    fish->GodzillaPrefab = CreaturePath(Kind::Godzilla);
    fish->PiranhaPrefab = CreaturePath(Kind::Piranha);
    fish->EelPrefab = CreaturePath(Kind::Eel);
    fish->OctopusPrefab = CreaturePath(Kind::Octopus);

    auto* water = root.AddComponent<WaterArea>();
    water->waterSplashVfx = WATER_SPLASH;
    // Comes last because SetSize looks up the surface and the volume on the root and skips
    // whichever is not there yet.
    SetSize(root, width, depth);
}

void WaterTemplates::SetSize(engine::GameObject& water, float width, float depth) {
    // A width of 60 gives 240 columns; the cast drops fractions, so 10.3 gives 41.
    if (auto* surface = water.GetComponent<engine::WaterRenderer>()) {
        surface->width = width;
        surface->depth = depth;
        // Keep the waves' vertices about a quarter of a metre apart on any width.
        surface->columns = static_cast<int>(width * 4.0f);
    }
    if (auto* volume = water.GetComponent<engine::BoxCollider2D>()) {
        // For a depth of 8 the height is 7.95 and the centre lies at -4.025, so the box spans
        // -0.05 to -8. A depth no greater than the inset keeps its full height, as subtracting
        // would leave zero or less.
        float height = depth > TRIGGER_INSET ? depth - TRIGGER_INSET : depth;
        volume->SetSize({width, height});
        volume->SetOffset({0.0f, -TRIGGER_INSET - height * 0.5f});
    }
}

}  // namespace pw
