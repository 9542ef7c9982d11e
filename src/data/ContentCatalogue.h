#pragma once
// One kind of content the database loads: the piece kinds, the themes, the
// skeletons, the levels with their boards (and, as they come, skins, decor, chests).
// A catalogue reads its files with a ContentReader and keeps typed definitions.
#include <string>

#include "data/ContentReport.h"

namespace pw {

class ContentDatabase;

class ContentCatalogue {
public:
    virtual ~ContentCatalogue() = default;

    // Reads the catalogue's files under `assetsDir` and adds every problem to
    // `report`; what a problem leaves out is the catalogue's own rule, logged as a
    // warning. The catalogues added to the database before this one are loaded and
    // can be looked up in `database` (a level checks its pieces against the pieces).
    virtual void Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) = 0;
};

}  // namespace pw
