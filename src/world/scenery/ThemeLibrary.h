#pragma once
// The themes a level may name, read from the JSON files of a folder (one theme per
// file, assets/themes/ by default). A theme file names colours; the art is made
// from them (ThemeArt) and registered under "Themes/<name>/...", so sprites and
// the splash template can also be found by path.
//
// A theme is named after its file ("day.json" holds "day"). A field it cannot use
// is an error naming the file and the field, and keeps its default (a theme is
// looks only; the rest of it still serves); a file that is not JSON or has no
// right name is left out, and levels naming it are drawn in the default look.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/ContentCatalogue.h"
#include "world/scenery/ThemeProfile.h"

namespace pw {

class ContentReader;

class ThemeLibrary : public ContentCatalogue {
public:
    // Reads `assetsDir`/themes (the content database's entry).
    void Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) override;
    // Reads every *.json in `folder`, in name order, adding each problem to
    // `report`; false when none could be read.
    bool LoadFolder(const std::string& folder, ContentReport& report);
    // The same, logging each problem as an error.
    bool LoadFolder(const std::string& folder);
    // Reads one theme from its text, recording its problems in `reader`; none when
    // the text is not a JSON object with a usable name.
    static std::optional<ThemeProfile> Read(const std::string& text, ContentReader& reader);
    // Adds or replaces a theme by its name.
    void Add(ThemeProfile theme);

    // nullptr for an unknown name.
    const ThemeProfile* Find(const std::string& name) const;
    // The named theme, else DEFAULT_THEME, else any; a plain default profile
    // (logged) when the library is empty.
    ThemeProfile Get(const std::string& name) const;
    std::vector<std::string> names() const;
    bool empty() const { return _themes.empty(); }
    // Whether the folder held a file of this theme, read or left out.
    bool Knows(const std::string& name) const { return _files.count(name) > 0; }

    // The themes folder under the assets root.
    static std::string DefaultFolder();
    static constexpr const char* FOLDER = "themes";
    static constexpr const char* DEFAULT_THEME = "day";
    // Where a theme's generated art is registered: "Themes/<name>/<part>".
    static std::string ResourcePath(const std::string& theme, const std::string& part);

private:
    std::map<std::string, ThemeProfile> _themes;
    std::set<std::string> _files;
};

}  // namespace pw
