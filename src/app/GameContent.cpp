#include "app/GameContent.h"

#include "data/ContentDatabase.h"
#include "data/DecorCatalogue.h"
#include "data/SkinCatalogue.h"
#include "level/LevelCatalogue.h"

namespace pw {

void GameContent::AddCatalogues(ContentDatabase& database) {
    // Pieces, skeletons and themes, then the levels that name them.
    LevelCatalogue::AddTo(database);
    // The lobby room's decor items.
    database.Add<DecorCatalogue>();
    // The skins the stickman can wear (the skin screens and the chests read them).
    database.Add<SkinCatalogue>();
}

ContentReport GameContent::Load(const std::string& assetsDir) {
    ContentDatabase& database = ContentDatabase::Instance();
    AddCatalogues(database);
    return database.Load(assetsDir);
}

}  // namespace pw
