#pragma once
// Everything the game remembers between runs: the user, settings and saved game
// records, each stored as one JSON text under its own key of the key-value store.
//
// One instance for the process (Instance()); every part changes the records in
// place through it and keeps no copies. The user and settings records are written
// on every property assignment; the saved game record only at start-up and when
// SaveGame is called (pause and quit).
//
// A stored text is read member by member: a member that cannot be read (a gem
// count written as text, a date with month 13, an unknown decor category) is
// logged by name and alone takes its default; the others keep what the player
// earned. A text that cannot be read at all (not JSON) is logged and the record
// starts from its defaults. Either way the stored text as it was is first copied
// aside under the record's key plus ASIDE_SUFFIX, where it stays until a later
// start reads that record whole, so nothing is lost to a repair. Main thread only.
//
// A write returns once the store has queued it; the store's writer thread commits
// it, and a failure there is logged by the store. Flush (pause and quit) waits
// for the disk.
#include <memory>
#include <optional>
#include <string>

#include "data/SaveGameData.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include "engine/core/Event.h"

namespace engine {
class KeyValueStore;
}

namespace pw {

class DataManager {
public:
    // The process-wide instance over engine::KeyValueStore::Default(), created on
    // first use.
    static DataManager& Instance();
    // Forgets the instance so the next Instance() reads the store again. For tests
    // only: no part may hold a record across it.
    static void DestroyInstance();

    // Loads (or creates and stores) the three records from `store`, in the order
    // user, settings, saved game. The store must outlive the manager.
    explicit DataManager(engine::KeyValueStore& store);
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    pw::UserData& UserData() { return *_userData; }
    pw::SettingData& SettingData() { return *_settingData; }
    pw::SaveGameData& SaveGameData() { return *_saveGameData; }

    // Raised after the user / settings record has been written.
    engine::Event<> OnUserChangeCallback;
    engine::Event<> OnSettingChangeCallback;

    // Writes the user record, then raises OnUserChangeCallback.
    void SaveUserData();
    // Logs "Save Setting", writes the settings record, then raises OnSettingChangeCallback.
    void SaveSetting();
    // Copies `savegameData` (when given) into the held record, then writes it. The
    // held record stays the same object, so references to it remain valid.
    void SaveGame(const pw::SaveGameData* savegameData = nullptr);
    // Waits until every record written so far is on disk (the store commits on its
    // own thread); false, logged, when one of them failed.
    bool Flush();
    // Reloads the saved game record from the store, or resets it to the defaults
    // when the store has none (or an unreadable one).
    void InitSaveGameData();

    // A repair of the store itself (damaged on disk) since this was last asked, once;
    // the game tells the player. None when there was none.
    std::optional<std::string> TakeStoreRepairMessage();
    static constexpr const char* STORE_REPAIRED_MESSAGE =
        "Your saved progress was damaged on this device. Everything that could still be read was kept.";

    static constexpr const char* USER_DATA_KEY = "UserData";
    static constexpr const char* SETTING_DATA_KEY = "SettingData";
    static constexpr const char* SAVE_GAME_DATA_KEY = "SaveGameData";
    // The key a damaged record's original text is kept under: "UserData.unreadable".
    static constexpr const char* ASIDE_SUFFIX = ".unreadable";

private:
    template <class Record>
    void Load(const char* key, const char* logPrefix, Record& record);
    void Write(const char* key, const std::string& text);

    engine::KeyValueStore& _store;
    std::unique_ptr<pw::UserData> _userData;
    std::unique_ptr<pw::SettingData> _settingData;
    std::unique_ptr<pw::SaveGameData> _saveGameData;
};

}  // namespace pw
