/*
 * Keeps a row of marks whose scale is their only state: 0 is hidden, and above 0 is shown or
 * growing. SetCount prepares the row for a level, then ShowStage grows one mark at a time.
 */
#include "meta/Stages.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace pw {

void Stages::Awake() {
    engine::Component::Awake();
    Reset();
}

void Stages::Reset() {
    for (const auto& mark : stages) {
        if (engine::GameObject* go = mark.Get()) {
            // A tween still running would scale the mark up again after it was set to 0.
            engine::Tweens::KillTweensOf(go);
            go->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        }
    }
}

void Stages::SetCount(int count) {
    count = std::max(0, count);
    // Marks destroyed elsewhere are dropped first, so the comparison below counts live ones only.
    std::erase_if(stages, [](const engine::Ref<engine::GameObject>& mark) { return !mark; });
    // Without makeMark the existing marks stay, whatever their number.
    if (static_cast<int>(stages.size()) != count && makeMark) {
        for (const auto& mark : stages) engine::DestroyImmediate(mark.Get());
        stages.clear();
        for (int i = 0; i < count; ++i) {
            if (engine::GameObject* go = makeMark(transform(), i, count)) stages.emplace_back(go);
        }
    }
    Reset();
}

void Stages::ShowStage(int stage) {
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return;
    engine::GameObject* go = stages[static_cast<std::size_t>(stage)].Get();
    if (!go) return;
    engine::Tweens::KillTweensOf(go);
    engine::DOScale(go->transform(), 1.0f, SHOW_TIME);
}

int Stages::shownCount() const {
    int count = 0;
    for (const auto& mark : stages) {
        const engine::GameObject* go = mark.Get();
        if (!go) continue;
        if (go->transform().localScale().x > 0.0f) ++count;
    }
    return count;
}

}  // namespace pw
