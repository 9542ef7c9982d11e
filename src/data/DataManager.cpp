/*
 * Keeps three records in memory and mirrors them as JSON text in a key-value store. The
 * constructor loads each record, attaches the change hook where there is one, and writes the
 * record back; from then on a change to the user or settings record runs its save method through
 * that hook. The saved game record has no hook and is written only through SaveGame. Writes only
 * hand text to the store, and Flush waits for them.
 */
#include "data/DataManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace pw {
namespace {
std::unique_ptr<DataManager> gInstance;
}  // namespace

DataManager& DataManager::Instance() {
    if (!gInstance) gInstance = std::make_unique<DataManager>(engine::KeyValueStore::Default());
    return *gInstance;
}

void DataManager::DestroyInstance() { gInstance.reset(); }

DataManager::DataManager(engine::KeyValueStore& store) : _store(store) {
    // The change hooks are attached only after reading, so filling a record from
    // its stored text saves nothing; each record is then written once so that it
    // is in the store from the first run on.
    _userData = std::make_unique<pw::UserData>();
    Load(USER_DATA_KEY, "User Data: ", *_userData);
    _userData->OnValueChanged = [this] { SaveUserData(); };
    SaveUserData();

    _settingData = std::make_unique<pw::SettingData>();
    Load(SETTING_DATA_KEY, "Setting Data: ", *_settingData);
    _settingData->OnValueChanged = [this] { SaveSetting(); };
    SaveSetting();

    _saveGameData = std::make_unique<pw::SaveGameData>();
    InitSaveGameData();
    SaveGame(nullptr);
}

// Parses into a fresh `read` and replaces `record` only once the text could be read, so a failed
// parse cannot leave it half filled. When the key is absent `record` stays as the caller passed
// it, which here is newly made with its defaults.
template <class Record>
void DataManager::Load(const char* key, const char* logPrefix, Record& record) {
    const std::string aside = std::string(key) + ASIDE_SUFFIX;
    if (!_store.HasKey(key)) return;
    std::string text = _store.GetString(key);
    if (logPrefix) engine::Log::Info(engine::Str(logPrefix, text));
    std::string error;
    std::vector<std::string> broken;
    Record read;
    if (!ReadJsonText(text, read, &error, &broken)) {
        // Must happen before returning, because the constructor next writes the record under `key`
        // and so overwrites the original text.
        _store.SetString(aside, text);
        engine::Log::Error(engine::Str("Saved record \"", key, "\" cannot be read (", error,
                                       "); it starts again from its defaults, the old text is kept as \"", aside,
                                       "\""));
        record = Record();
        return;
    }
    if (broken.empty()) {
        // Read whole: a copy kept from an earlier repair has done its job.
        if (_store.HasKey(aside)) _store.DeleteKey(aside);
    } else {
        _store.SetString(aside, text);
        for (const std::string& problem : broken) {
            engine::Log::Error(engine::Str("Saved record \"", key, "\": ", problem, "; that member takes its default"));
        }
        engine::Log::Warning(engine::Str("Saved record \"", key, "\" was repaired; its old text is kept as \"", aside,
                                         "\""));
    }
    record = std::move(read);
}

std::optional<std::string> DataManager::TakeStoreRepairMessage() {
    auto notice = _store.TakeRepairNotice();
    if (!notice) return std::nullopt;
    engine::Log::Warning(engine::Str("Saved progress was repaired: ", notice->valuesKept,
                                     " value(s) kept, the damaged file is \"", notice->movedTo, "\""));
    return std::string(STORE_REPAIRED_MESSAGE);
}

void DataManager::Write(const char* key, const std::string& text) { _store.SetString(key, text); }

bool DataManager::Flush() { return _store.Flush(); }

void DataManager::SaveUserData() {
    if (_userData) Write(USER_DATA_KEY, ToJsonText(*_userData));
    OnUserChangeCallback.Raise();
}

void DataManager::SaveSetting() {
    engine::Log::Info("Save Setting");
    if (_settingData) Write(SETTING_DATA_KEY, ToJsonText(*_settingData));
    OnSettingChangeCallback.Raise();
}

void DataManager::SaveGame(const pw::SaveGameData* savegameData) {
    // Null means the held record is written as it stands. A pointer to the held record itself
    // skips the copy, since its changes are already in place.
    if (savegameData && _saveGameData && savegameData != _saveGameData.get()) *_saveGameData = *savegameData;
    if (_saveGameData) Write(SAVE_GAME_DATA_KEY, ToJsonText(*_saveGameData));
}

void DataManager::InitSaveGameData() {
    if (!_saveGameData) _saveGameData = std::make_unique<pw::SaveGameData>();
    // Starts from defaults, so an absent key resets the saved game. The result is moved into the
    // existing object instead of replacing the pointer, which keeps references handed out by
    // SaveGameData() valid.
    pw::SaveGameData loaded;
    Load(SAVE_GAME_DATA_KEY, nullptr, loaded);
    *_saveGameData = std::move(loaded);
}

}  // namespace pw
