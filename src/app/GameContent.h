#pragma once
// The game's content: every kind the content database loads, listed here in load
// order (a kind comes after the kinds its references are checked against). A new
// kind of content (skins, decor, chests) is added to AddCatalogues.
#include <string>

#include "data/ContentReport.h"

namespace pw {

class ContentDatabase;

class GameContent {
public:
    // Adds every kind of the game's content to `database`.
    static void AddCatalogues(ContentDatabase& database);
    // Adds them to the process's database and loads it from `assetsDir`: what the
    // start-up calls once, before the scenes are registered. Every problem is also
    // logged; what it breaks is left out and the rest of the game plays.
    static ContentReport Load(const std::string& assetsDir);
};

}  // namespace pw
