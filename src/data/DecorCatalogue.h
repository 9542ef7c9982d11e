#pragma once
// The decor items of assets/Decors/, one file each:
//
//   {"id": "wall_brick", "category": "Wall", "icon": "Room/WallBrick",
//    "displaySprite": "Room/WallBrick"}
//
// read in file-name order, which is the order the decor panel lists them in. A
// file with a problem (unknown field, category or picture, an id used twice) is
// reported and left out; every category must keep at least one item, since the
// decor panel shows all seven.
#include <optional>
#include <string>
#include <vector>

#include "data/ContentCatalogue.h"
#include "data/DecorItem.h"

namespace pw {

class DecorCatalogue : public ContentCatalogue {
public:
    void Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) override;

    // Every good item, in catalogue order.
    const std::vector<DecorItem>& items() const { return _items; }
    // The item of that id; none for an unknown id.
    std::optional<DecorItem> Find(const std::string& id) const;
    // The items of one category, in catalogue order.
    std::vector<DecorItem> OfCategory(DecorCategory category) const;

    // The catalogue of the process's content database; an empty one before it is loaded.
    static const DecorCatalogue& Loaded();

    static constexpr const char* FOLDER = "Decors";

private:
    std::vector<DecorItem> _items;
};

}  // namespace pw
