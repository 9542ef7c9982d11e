#pragma once
// The level files of assets/levels/ ("Level<N>.json", its variants
// "Level<N>_<suffix>.json" and "LevelComingSoon.json"), each read and checked
// whole (its boards, solutions and decorations, against the pieces, the themes
// and the skeletons). A level with any problem is left out of play, with its
// errors in the report and a warning that it is left out; the others play.
#include <memory>
#include <string>
#include <vector>

#include "data/ContentCatalogue.h"

namespace pw {

class LevelFile;
class PieceCatalogue;
class ThemeLibrary;

class LevelCatalogue : public ContentCatalogue {
public:
    // Adds to `database` the kinds levels are checked against (pieces, skeletons,
    // themes), then the levels.
    static void AddTo(ContentDatabase& database);

    void Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) override;

    // The levels that were read without a problem, in level order.
    const std::vector<std::shared_ptr<const LevelFile>>& levels() const { return _levels; }
    // A good level by its scene name; null for any other name.
    std::shared_ptr<const LevelFile> Find(const std::string& name) const;
    // The scene names of the level files left out for their problems, in level order.
    const std::vector<std::string>& leftOut() const { return _leftOut; }
    // The catalogues the levels were checked against, which their scenes are built with.
    const std::shared_ptr<const PieceCatalogue>& pieces() const { return _pieces; }
    const std::shared_ptr<const ThemeLibrary>& themes() const { return _themes; }

    // The files of a folder that name a level, sorted by level number, each variant
    // after its level and the placeholder last.
    static std::vector<std::string> LevelFiles(const std::string& folder);
    static constexpr const char* FOLDER = "levels";

private:
    std::vector<std::shared_ptr<const LevelFile>> _levels;
    std::vector<std::string> _leftOut;
    std::shared_ptr<const PieceCatalogue> _pieces;
    std::shared_ptr<const ThemeLibrary> _themes;
};

}  // namespace pw
