#include "puzzle/JointHighlight.h"

namespace pw {

void JointHighlight::Highlight(const std::string& id) {
    for (const auto& entry : highlightLists) {
        if (entry.id == id) {
            ShowSprite(entry.sprite);
            return;
        }
        ShowSprite({});
    }
    ShowSprite({});  // also for an empty list
}

void JointHighlight::StopHighlight() { ShowSprite({}); }

void JointHighlight::ShowSprite(const std::string& sprite) { _sprite = sprite; }

}  // namespace pw
