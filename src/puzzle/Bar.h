#pragma once
// A beam: lies in one edge slot of its own orientation and serves as road or as
// support. While the board runs it measures, every physics step, how hard its two
// hinges are pulled against their break force, shows that load on its sprites and
// warns when it passes its danger threshold.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/BlockTypeEnum.h"
#include "puzzle/Construction.h"
#include "puzzle/RunReport.h"

namespace pw {

class Block;

class Bar : public Construction {
public:
    Bar() { type = ConstructionType::Bar; }

    // --- Load model.
    // One measurement: reads both hinges, then ShowLoad with the larger load.
    void UpdateMaterial();
    // Reacts to a load (a ratio; 1 means a hinge at its break force): the danger
    // effect once above percentDanger / 2, DangerAction every call above
    // percentDanger, one DangerOffAction on dropping back, "_Load" on every sprite.
    void ShowLoad(float load);
    // "_Load" back to 0 on every sprite.
    void Reset();
    // The last load written to the sprites ("_Load").
    float load() const { return _load; }
    bool dangerEffectShown() const { return _effectCreated; }

    void Awake() override;
    void FixedUpdate() override;
    void OnJointBreak2D(engine::Joint2D& joint) override;

    // --- What every physics step reads comes first and together: a board of hundreds
    // of bars walks through all of them at every step, and a bar at rest then
    // touches no more memory than this.
    // The hinges at the ends on the slot's anchorStart and anchorEnd; the board
    // connects and enables them when it runs.
    engine::Ref<engine::HingeJoint2D> startJoint;
    engine::Ref<engine::HingeJoint2D> endJoint;
    // The board tracks load only while it runs.
    bool isStart = false;
    bool isDanger = false;
    // The stress view: from its first running measurement on, the bar shows its
    // load in the stress palette's colours instead of its wood blending to red (a
    // lost board keeps the last running colours).
    bool showStress = false;
    float percentDanger = 0.5f;

private:
    float _startJointCurrentLoad = 0.0f;
    float _endJointCurrentLoad = 0.0f;
    // The readings the loads above were taken from: while no joint anywhere was
    // measured again (a board at rest) and the hinges are the same, they stand.
    std::uint64_t _measuredReadings = ~std::uint64_t{0};
    engine::Ref<engine::HingeJoint2D> _measuredStart;
    engine::Ref<engine::HingeJoint2D> _measuredEnd;
    float _load = 0.0f;
    // The stress view's reading: the last load measured while running.
    float _stressLoad = 0.0f;
    // What the sprites were last given (NaN: nothing yet). A bar at rest reads the
    // same load every step, and the sprites need hearing it only once.
    float _writtenLoad = std::numeric_limits<float>::quiet_NaN();
    // The stress colour last given, to write it only when it changes.
    float _writtenStress = 0.0f;
    bool _writtenTinted = false;
    bool _stressShown = false;
    bool _effectCreated = false;
    // The sprites that show the load, the first one held here (a plank has one), so
    // a write reaches it without a trip through a list of its own.
    engine::Ref<engine::SpriteRenderer> _renderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> _moreRenderers;

public:
    // --- Settings and events.
    bool isRoad = false;
    BlockTypeEnum blockType = BlockTypeEnum::Horizontal;
    // The slot the bar lies in, or none.
    engine::Ref<Block> block;
    // Template copied once at the bar's position when the load first passes half the threshold.
    std::string barDangerEffect;
    // The last of this bar's hinges the physics broke, read by the board when it
    // hears BrokenAction (happened stays false until one broke).
    FirstBreak lastBreak;

    engine::Event<Bar&> BrokenAction;  // a hinge of this bar was broken by the physics
    engine::Slot<> DangerAction;
    engine::Slot<> DangerOffAction;

    // The shader property the bar's sprites read their stress from.
    static constexpr const char* Load = "_Load";
    // The physics layer of bars. It ignores itself: bars overlap where they share a
    // pin and must not push each other apart there. The stickman's ground ray sees it.
    static constexpr int LAYER = 9;
    static constexpr const char* TAG = "Bar";

private:
    void WriteLoad();
};

}  // namespace pw
