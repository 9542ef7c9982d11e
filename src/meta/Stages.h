#pragma once
// The HUD's row of stage marks under the level title, one per board of the level:
// a board's mark scales in when the board is passed.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pw {

class Stages : public engine::Component {
public:
    // --- The marks, one per board index (the HUD's layout builds them).
    std::vector<engine::Ref<engine::GameObject>> stages;

    // Builds mark `index` of `count` under `parent` (the HUD's layout sets it).
    std::function<engine::GameObject*(engine::Transform& parent, int index, int count)> makeMark;

    // Makes the row `count` marks long (none below 0), all at scale 0; the marks
    // are built again only when the count changes.
    void SetCount(int count);
    // Mark `stage` scales to 1 over SHOW_TIME; an index outside the marks does nothing.
    void ShowStage(int stage);
    // Every mark at scale 0 at once.
    void Reset();
    // How many marks have grown past scale 0 (shown, or on their way in).
    int shownCount() const;

    void Awake() override;

    static constexpr float SHOW_TIME = 0.25f;
};

}  // namespace pw
