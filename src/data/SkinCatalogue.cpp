/*
 * Reads each skin file into a CharacterSkin and answers lookups by id from that list. Load fills
 * the list and already uses Find while doing so, to refuse a repeated id and to check that the
 * default skin is there. Loaded fetches the catalogue through the shared ContentDatabase.
 */
#include "data/SkinCatalogue.h"

#include <algorithm>
#include <filesystem>

#include "data/ContentDatabase.h"
#include "data/ContentFolder.h"
#include "data/ContentReader.h"
#include "engine/core/Log.h"

namespace pw {

namespace fs = std::filesystem;

void SkinCatalogue::Load(const std::string& assetsDir, const ContentDatabase&, ContentReport& report) {
    const fs::path folder = fs::path(assetsDir) / FOLDER;
    const auto files = ContentJsonFiles(folder, report);
    // Without a file list Load ends here, so the check for the default skin does not run.
    if (!files) return;
    for (const fs::path& path : *files) {
        ContentReader reader(path.string());
        auto json = reader.ReadFile();
        if (json) {
            ContentObject record = reader.Root(*json);
            record.OnlyFields({"skinName", "skin", "avatar"});
            auto name = record.Name("skinName", "a display name");
            auto id = record.Name("skin", "a skin id");
            auto avatar = record.Name("avatar", "a picture name");
            if (id && Find(*id)) record.Error("skin", "another record already has the id " + *id);
            if (reader.ok() && name && id && avatar) _skins.push_back({*name, *id, *avatar});
        }
        if (!reader.ok()) engine::Log::Warning(engine::Str(path.string(), ": the skin record is left out"));
        reader.AddTo(report);
    }
    if (!Find(DEFAULT_SKIN)) {
        report.Add({folder.string(), "", std::string("no record of the skin every player starts with, ") +
                                             DEFAULT_SKIN});
    }
}

const CharacterSkin* SkinCatalogue::Find(const std::string& id) const {
    for (const CharacterSkin& skin : _skins) {
        // The pointer goes into _skins, so it holds only as long as that vector is not changed.
        if (skin.skin == id) return &skin;
    }
    return nullptr;
}

std::shared_ptr<const SkinCatalogue> SkinCatalogue::Loaded() {
    return ContentDatabase::Instance().Find<SkinCatalogue>();
}

}  // namespace pw
