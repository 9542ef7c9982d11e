#pragma once
// The stickman's animation driver: one operation per situation (idle, walking flat,
// up or down with an optional danger layer, falling, bridge break, win, the pass
// between boards, the invalid-road reaction, the teleport dissolve), the items it
// holds, the skin the player chose, and per-board animation names.
//
// Track 0 carries the main animation. Track 1 carries only the danger layer while
// walking; idle, walking, win and pass animations clear it. Timed switches (play
// once then another, play after a delay, attachment refreshes, the dissolve) are
// routines of this component; ClearAllAnimationDelay (and the stickman's Run)
// stops them all at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "world/character/Character.h"
#include "world/character/ItemAttachment.h"

namespace engine {
class Renderer;
class SkeletonAnimation;
}  // namespace engine

namespace pw {

class CharacterAnimationHandle : public engine::Component {
public:
    // --- Operations.
    // Clears track 1; defaultIdleAnim looping on track 0; refreshes attachments a frame later.
    void PlayIdleAnimation();
    // Clears track 1; the sub-state's walk looping on track 0 (nothing for Idle);
    // dangerMixAnim looping on track 1 when isDanger; refreshes attachments.
    void PlayWalkingAnimation(Character::WalkingState walkingState, bool isDanger);
    // failingAnim once on track 0.
    void PlayFailingAnimation();
    // A random entry of breakAnims, looping on track 0.
    void PlayBridgeBreakAnimation();
    // Clears track 1; winAnim looping on track 0; refreshes attachments.
    void PlayWinAnimation();
    // Clears track 1; a random entry of winAnims looping; defaultIdleAnim after `duration` s.
    void PlayPassAnimation(float duration);
    // A random entry of customIdleAnims once, then defaultIdleAnim.
    void PlayRandomIdleAnimation();
    // invalidRoadAnimation once, then defaultIdleAnim.
    void PlayInvalidRoadAnimation();
    // "_Level" rises to 1 in about 0.5 s and falls back to 0 in about 0.5 s.
    void PlayTeleportAnimation();
    // Stops every timed routine of the handle (pending switches, refreshes, dissolve).
    void ClearAllAnimationDelay();
    // Appends a held item; it shows at the next attachment refresh.
    void AddAttachment(const std::string& slot, const std::string& attachment);
    // Empties every listed slot at once, then the list.
    void ClearAttachments();
    // Wears the saved selectedSkin when the skeleton has it; otherwise keeps the current skin.
    void UpdateSkin();
    // idle = P_N_a, win = P_N_c, and walk = P_N_b when the skeleton has it.
    void UpdateCustomCharacterAnimation(const std::string& animationPrefix, int stage);

    // --- Internal steps, public for the stickman.
    // Starts `name` on `track` with the loop flag and sets the entry's time scale;
    // an unknown name changes nothing (the skeleton logs it).
    void SetAnimation(const std::string& name, bool loop, float timeScale, int track);
    void ClearTrack(int track);
    // One entry drawn uniformly from `names`; "" for an empty list.
    static std::string RandomAnimation(const std::vector<std::string>& names);
    // `playAnimation` once on track 0, then `nextAnimation` looping when it ends.
    void PlayAnimationThen(const std::string& playAnimation, const std::string& nextAnimation);
    // `animationName` looping on track 0 after `time` seconds.
    void PlayAnimationDelayed(const std::string& animationName, float time);

    // --- Configuration, set on the stickman's object.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string defaultIdleAnim;
    std::vector<std::string> customIdleAnims;
    std::string walkingAnim;
    std::string walkingUpAnim;
    std::string walkingDownAnim;
    std::string dangerMixAnim;
    std::string failingAnim;
    std::vector<std::string> breakAnims;
    std::string winAnim;
    std::vector<std::string> winAnims;  // the pass from one board to the next
    std::string invalidRoadAnimation;
    std::vector<ItemAttachment> attachments;
    bool clearAttachmentsWhenDone = true;

    static constexpr int MAIN_TRACK = 0;
    static constexpr int DANGER_TRACK = 1;
    // The whole dissolve, out and back in.
    static constexpr float TELEPORT_TIME = 1.0f;
    // The material property the dissolve drives.
    static const std::string& Level();

    // --- Read-only state.
    float currentDissolve() const { return _currentDissolve; }
    // Routines of the handle still pending (switches, refreshes, dissolve).
    std::size_t pendingRoutines() const;

    void Awake() override;
    void Start() override;

private:
    engine::Routine RefreshAttachments();
    engine::Routine PlayAfter(std::string animationName, float time);
    engine::Routine Dissolve(float time);
    void StartAttachmentRefresh();
    void ApplyDissolve();
    engine::SkeletonAnimation* Skeleton() const;

    engine::Ref<engine::Renderer> _renderer;
    engine::MaterialPropertyBlock _propBlock;
    float _currentDissolve = 0.0f;
};

}  // namespace pw
