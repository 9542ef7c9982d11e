#include "app/GameContent.h"

#include "data/ContentDatabase.h"
#include "level/LevelCatalogue.h"

namespace pw {

void GameContent::AddCatalogues(ContentDatabase& database) {
    // Pieces, skeletons and themes, then the levels that name them.
    LevelCatalogue::AddTo(database);
}

ContentReport GameContent::Load(const std::string& assetsDir) {
    ContentDatabase& database = ContentDatabase::Instance();
    AddCatalogues(database);
    return database.Load(assetsDir);
}

}  // namespace pw
