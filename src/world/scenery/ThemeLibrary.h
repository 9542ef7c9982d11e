#pragma once
// The themes a level may name, read from the JSON files of a folder (one theme per
// file, assets/themes/ by default). A theme file names colours; the art is made
// from them (ThemeArt) and registered under "Themes/<name>/...", so sprites and
// the splash template can also be found by path.
//
// A field of the wrong kind is a warning naming the file and the field, and keeps
// its default; a file that is not JSON or has no name is skipped with an error.
#include <map>
#include <string>
#include <vector>

#include "world/scenery/ThemeProfile.h"

namespace pw {

class ThemeLibrary {
public:
    // Reads every *.json in `folder`, in name order; false when none could be read.
    bool LoadFolder(const std::string& folder);
    // Reads one theme from its text; `file` names it in messages. False (logged)
    // when the text is not a JSON object with a name.
    static bool Read(const std::string& text, const std::string& file, ThemeProfile& out);
    // Adds or replaces a theme by its name.
    void Add(ThemeProfile theme);

    // nullptr for an unknown name.
    const ThemeProfile* Find(const std::string& name) const;
    // The named theme, else DEFAULT_THEME, else any; a plain default profile
    // (logged) when the library is empty.
    ThemeProfile Get(const std::string& name) const;
    std::vector<std::string> names() const;
    bool empty() const { return _themes.empty(); }

    // The themes folder under the assets root.
    static std::string DefaultFolder();
    static constexpr const char* DEFAULT_THEME = "day";
    // Where a theme's generated art is registered: "Themes/<name>/<part>".
    static std::string ResourcePath(const std::string& theme, const std::string& part);

private:
    std::map<std::string, ThemeProfile> _themes;
};

}  // namespace pw
