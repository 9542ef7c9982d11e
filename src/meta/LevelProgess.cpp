#include "meta/LevelProgess.h"

#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/ui/Text.h"

namespace pw {

std::string LevelProgess::Caption(int currentLevel, int orderLength) {
    const int n = currentLevel + 1;
    // The order's last entry is the "coming soon" placeholder, not a level to number.
    return n < orderLength ? "LEVEL " + std::to_string(n) : COMING_SOON;
}

void LevelProgess::Init() {
    engine::Text* text = levelText.Get();
    if (!text) return;
    text->text = Caption(DataManager::Instance().UserData().CurrentLevel(),
                         static_cast<int>(ConfigGame::LevelOrderList.size()));
}

}  // namespace pw
