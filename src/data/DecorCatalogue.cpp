/*
 * Turns a folder of JSON files into the in-memory list of decor items and answers lookups on it.
 * Load sorts the paths, checks each file against the items already accepted and passes its
 * problems to the report, so a bad file costs just its own item. Find and OfCategory scan that
 * list and return copies; Load itself uses both, to catch repeated ids and categories left empty.
 */
#include "data/DecorCatalogue.h"

#include <algorithm>
#include <filesystem>

#include "common/art/RoomArt.h"
#include "data/ContentDatabase.h"
#include "data/ContentReader.h"
#include "engine/core/Log.h"

namespace pw {

namespace fs = std::filesystem;
using engine::Str;

namespace {

// An empty result means that no path was read or that RoomArt does not know it; the second case
// records its own error on the item.
std::optional<std::string> Picture(const ContentObject& item, const char* key) {
    auto path = item.Name(key, "a picture path");
    if (path && !RoomArt::Has(*path)) {
        item.Error(key, "unknown picture \"" + *path + "\" (the room's pictures are Room/<Name>)");
        return std::nullopt;
    }
    return path;
}

}  // namespace

void DecorCatalogue::Load(const std::string& assetsDir, const ContentDatabase&, ContentReport& report) {
    const fs::path folder = fs::path(assetsDir) / FOLDER;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        report.Add({folder.string(), "", "no decor folder"});
        return;
    }
    std::vector<fs::path> files;
    // An iteration error ends the loop and keeps the paths gathered so far. The extension match is
    // case-sensitive, so "sofa.JSON" is passed over.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting also decides which of two equal ids wins: with
    // a.json and b.json both holding "x", b.json is rejected.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        ContentReader reader(path.string());
        auto json = reader.ReadFile();
        std::optional<DecorItem> item;
        if (json) {
            ContentObject o = reader.Root(*json);
            o.OnlyFields({"id", "category", "icon", "displaySprite"});
            auto id = o.Name("id", "an id");
            auto category = o.Choice<DecorCategory>(
                "category", {{"Wall", DecorCategory::Wall}, {"Floor", DecorCategory::Floor},
                             {"Curtain", DecorCategory::Curtain}, {"Carpet", DecorCategory::Carpet},
                             {"Sofa", DecorCategory::Sofa}, {"Table", DecorCategory::Table},
                             {"Light", DecorCategory::Light}});
            auto icon = Picture(o, "icon");
            auto display = Picture(o, "displaySprite");
            if (id && Find(*id)) o.Error("id", "\"" + *id + "\" is already the id of another decor item");
            // The four dereferences rest on ok() alone, so a field reader that returns nothing
            // must also have recorded an error.
            if (reader.ok()) item = DecorItem{*id, *icon, *display, *category};
        }
        reader.AddTo(report);
        if (!item) {
            engine::Log::Warning(Str(path.string(), ": the decor item is left out (", reader.errorCount(),
                                     " problem(s))"));
            continue;
        }
        _items.push_back(std::move(*item));
    }
    for (DecorCategory category : DECOR_CATEGORIES) {
        if (OfCategory(category).empty())
            report.Add({folder.string(), "", Str("no decor item of the category ", DecorCategoryName(category))});
    }
}

std::optional<DecorItem> DecorCatalogue::Find(const std::string& id) const {
    for (const DecorItem& item : _items) {
        if (item.id == id) return item;
    }
    return std::nullopt;
}

std::vector<DecorItem> DecorCatalogue::OfCategory(DecorCategory category) const {
    std::vector<DecorItem> out;
    for (const DecorItem& item : _items) {
        if (item.category == category) out.push_back(item);
    }
    return out;
}

const DecorCatalogue& DecorCatalogue::Loaded() {
    // Static, so the returned reference stays valid after the call.
    static const DecorCatalogue empty;
    auto loaded = ContentDatabase::Instance().Find<DecorCatalogue>();
    return loaded ? *loaded : empty;
}

}  // namespace pw
