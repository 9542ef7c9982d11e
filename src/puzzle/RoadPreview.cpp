#include "puzzle/RoadPreview.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Anchor.h"
#include "puzzle/BeamTrailEffect.h"

namespace pw {

using engine::GameObject;
using engine::Vector3;

void RoadPreview::RenderRoadAnimation(const std::vector<engine::Ref<Anchor>>& path, const std::vector<float>& costs,
                                      Anchor* start, bool roadFound, float scale) {
    const std::size_t n = path.size();
    if (n == 0) {
        if (start) engine::Templates::Instantiate(VFX_DISCONNECTED, &start->transform());
        return;
    }
    if (start) engine::Templates::Instantiate(VFX_CONNECTED, &start->transform());

    // Built in one frame: the moves play one after another, beam k starting
    // BEAM_LEAD + (k - 1) x BEAM_STEP from now.
    auto sequence = engine::Sequence::Create();
    // The preview goes with the board: a scene left while the beams still travel
    // takes the beams along, and the sequence must not move them after that.
    sequence->SetTarget(&_owner.gameObject());
    sequence->AppendInterval(BEAM_LEAD);
    for (std::size_t i = 1; i < n && i < costs.size(); ++i) {
        // A portal jump costs nothing and gets no beam.
        if (costs[i] - costs[i - 1] == 0.0f) continue;
        Anchor* from = path[i - 1].Get();
        Anchor* to = path[i].Get();
        GameObject* beamObject = from && to ? engine::Templates::Instantiate(VFX_ROAD_CHECK, &from->transform()) : nullptr;
        if (!beamObject) continue;
        if (auto* beam = beamObject->GetComponent<BeamTrailEffect>()) {
            beam->SetWidth(scale);
            beam->SetDuration(static_cast<float>(i) * BEAM_STEP);
        }
        // Once at its anchor the beam lets its trail fade, then goes: the glow must
        // not stay on the road as a dot.
        engine::Ref<GameObject> beamRef(beamObject);
        float linger = static_cast<float>(i) * BEAM_STEP + 0.2f;
        auto move = engine::DOMove(beamObject->transform(), to->transform().position(), BEAM_STEP);
        move->OnComplete([beamRef, linger] {
            if (GameObject* b = beamRef.Get()) engine::Destroy(b, linger);
        });
        sequence->Append(move);
    }
    sequence->PlaySequence();

    Anchor* last = path.back().Get();
    if (!last) return;
    _owner.StartRoutine(DelayInstantiate(roadFound ? VFX_CONNECTED : VFX_DISCONNECTED, last->transform().position(),
                                         static_cast<float>(n) * BEAM_STEP));
}

engine::Routine RoadPreview::DelayInstantiate(std::string particle, Vector3 position, float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Templates::Instantiate(particle, position);
}

}  // namespace pw
