#pragma once
// The saved game record: counters, owned skins and decor, the stage to resume,
// the death statistics of the current level.
//
// Plain fields without change notification: the record reaches the store only at
// start-up and when the application is paused or quits (DataManager::SaveGame).
#include <optional>
#include <string>
#include <vector>

#include "data/DateTime.h"
#include "data/DecorCategory.h"
#include "data/LevelStatistic.h"
#include "data/OrderedMap.h"

namespace pw {

// The decor item id chosen per category; none where nothing is chosen.
using DecorSelection = OrderedMap<DecorCategory, std::optional<std::string>>;

class SaveGameData {
public:
    // A new record: the defaults of every field below.
    SaveGameData();

    int NumLevelCompleted = 0;
    int NumVideoAdView = 0;
    int NumInterAdView = 0;
    int UserActiveSession = 0;   // application starts
    int UserActiveDay = 0;       // later calendar days with a start
    DateTime LastActiveDateTime;  // local midnight of the last start; the minimum date at first
    std::vector<std::string> keysObtain;  // level scenes whose key was collected
    std::string selectedSkin = "default_skin";
    std::vector<std::string> unlockedSkins;
    std::vector<std::string> unlockedDecors;
    std::optional<std::string> lastUnlockDecor;  // a prize-chest decor not shown yet
    DecorSelection SelectedDecors;               // all seven categories, in DEFAULT_DECOR_ORDER
    int currentStage = 0;                        // the board to resume at (read through a cap of 2)
    pw::LevelStatistic levelStatistic;
    // The special pieces already announced by their popup ("Balloon", "Weight",
    // "Teleport"): each is announced once, on the first board that offers it.
    std::vector<std::string> announcedPuzzleItems;

    // The order of the categories in a new record's SelectedDecors.
    static const std::vector<DecorCategory> DEFAULT_DECOR_ORDER;
};

// The saved text (compact JSON, members in the record's order).
std::string ToJsonText(const SaveGameData& data);
// Reads over `data`: lists replace, SelectedDecors and dieCounts entries are set
// over the current map. As for UserData, a member (or decor category) that cannot
// be read keeps its value and is listed in `broken`; false (with `error`) when the
// text as a whole is unreadable, `data` unchanged.
bool ReadJsonText(const std::string& text, SaveGameData& data, std::string* error = nullptr,
                  std::vector<std::string>* broken = nullptr);

}  // namespace pw
