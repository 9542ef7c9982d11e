#pragma once
// The skin records: every "*.json" file of the folder assets/Skins/, one record a
// file, in the order of the file names. A record with a problem (a missing or
// unknown field, an id another record already has) is reported with its file and
// field and left out; the others are the catalogue.
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterSkin.h"
#include "data/ContentCatalogue.h"

namespace pw {

class SkinCatalogue : public ContentCatalogue {
public:
    void Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) override;

    // The good records, in catalogue order.
    const std::vector<CharacterSkin>& skins() const { return _skins; }
    // The record of `id`; nullptr when there is none.
    const CharacterSkin* Find(const std::string& id) const;

    // The catalogue of the process's content database; null before it is loaded.
    static std::shared_ptr<const SkinCatalogue> Loaded();

    static constexpr const char* FOLDER = "Skins";
    // The skin every new player owns and wears; the catalogue must hold it.
    static constexpr const char* DEFAULT_SKIN = "default_skin";

private:
    std::vector<CharacterSkin> _skins;
};

}  // namespace pw
