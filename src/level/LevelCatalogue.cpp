/*
 * Finds the level files of a folder, reads them in level order and parts them into playable levels
 * and left-out names. Load needs the piece catalogue from the database and stops without it, while
 * themes and skeletons may be missing. Each file gets its own reader, so an error in one does not
 * touch the next. Find then searches the levels that were kept.
 */
#include "level/LevelCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>

#include "data/ContentDatabase.h"
#include "data/ContentReader.h"
#include "data/SkeletonCatalogue.h"
#include "engine/core/Log.h"
#include "level/LevelFile.h"
#include "puzzle/PieceCatalogue.h"
#include "world/scenery/ThemeLibrary.h"

namespace pw {

namespace fs = std::filesystem;
using engine::Str;

namespace {

// Where a level file sorts: by its number, a variant right after its level, the
// placeholder after every level.
std::pair<long, std::string> LevelOrder(const std::string& name) {
    // The placeholder's name has no digits and std::stol would throw on it, so it is answered
    // before the number is cut out.
    if (LevelFile::IsPlaceholder(name)) return {std::numeric_limits<long>::max(), ""};
    const std::size_t cut = name.find('_');
    // For "Level12_b" the cut is at 7, so the number is the 2 characters from 5, "12", and the key
    // is {12, "b"}. "Level12" gives {12, ""}, which sorts just before it. Names must have passed
    // IsLevelName, since std::stol needs digits here.
    const std::string number = name.substr(5, cut == std::string::npos ? std::string::npos : cut - 5);
    return {std::stol(number), cut == std::string::npos ? "" : name.substr(cut + 1)};
}

}  // namespace

void LevelCatalogue::AddTo(ContentDatabase& database) {
    database.Add<PieceCatalogue>();
    database.Add<SkeletonCatalogue>();
    database.Add<ThemeLibrary>();
    database.Add<LevelCatalogue>();
}

std::vector<std::string> LevelCatalogue::LevelFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json" && LevelFile::IsLevelName(p.stem().string())) files.push_back(p.string());
    }
    // The folder is walked in no set order, and plain text order would put Level10 before Level2,
    // so the names are compared by number.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return LevelOrder(fs::path(a).stem().string()) < LevelOrder(fs::path(b).stem().string());
    });
    return files;
}

void LevelCatalogue::Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) {
    const fs::path folder = fs::path(assetsDir) / FOLDER;
    _pieces = database.Find<PieceCatalogue>();
    _themes = database.Find<ThemeLibrary>();
    auto skeletons = database.Find<SkeletonCatalogue>();
    if (!_pieces) {
        // Added without its pieces: nothing a board names could be checked.
        report.Add({folder.string(), "", "the levels need the piece catalogue, which was not loaded before them"});
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        report.Add({folder.string(), "", "no levels folder"});
        return;
    }
    const LevelReferences references{*_pieces, _themes.get(), skeletons.get()};
    for (const std::string& path : LevelFiles(folder.string())) {
        const std::string stem = fs::path(path).stem().string();
        ContentReader reader(path);
        std::optional<LevelFile> level;
        if (auto description = reader.ReadFile()) level = LevelFile::Read(*description, reader, references);
        // The scene is named after the file, so the name inside must agree.
        if (level && level->name != stem) {
            reader.Error("name", Str("expected \"", stem, "\" (the file's name), got \"", level->name, "\""));
            level.reset();
        }
        reader.AddTo(report);
        if (!level) {
            engine::Log::Warning(Str(path, ": ", stem, " is left out of play (", reader.errorCount(), " problem(s))"));
            _leftOut.push_back(stem);
            continue;
        }
        _levels.push_back(std::make_shared<const LevelFile>(std::move(*level)));
    }
}

std::shared_ptr<const LevelFile> LevelCatalogue::Find(const std::string& name) const {
    for (const auto& level : _levels) {
        if (level->name == name) return level;
    }
    return nullptr;
}

}  // namespace pw
