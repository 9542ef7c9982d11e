/*
 * Loads the skeleton files of one assets folder and hands them out by name. A file that fails is
 * reported and skipped, and the rest still load. `_known` holds the names met so far, `_skeletons`
 * only those that parsed.
 */
#include "data/SkeletonCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/ContentFolder.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"

namespace pw {

namespace fs = std::filesystem;

void SkeletonCatalogue::Load(const std::string& assetsDir, const ContentDatabase&, ContentReport& report) {
    const fs::path folder = fs::path(assetsDir) / FOLDER;
    const auto files = ContentJsonFiles(folder, report, true);
    if (!files) return;
    for (const fs::path& path : *files) {
        const std::string file = path.string();
        const std::string name = path.stem().string();
        // The name is the file name without its extension, so "hero.json" is found as "hero".
        if (_known.count(name)) {
            report.Add({file, "", "another skeleton file is named " + name});
            continue;
        }
        // Entered before reading, so a file that fails still holds its name and a later one with
        // the same name is reported as a duplicate.
        _known.insert(name);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            report.Add({file, "", "cannot be read"});
            continue;
        }
        engine::SkeletonReadError error;
        auto data = engine::SkeletonJson::Parse(text.str(), file, error);
        if (error) {
            report.Add({file, error.field, error.problem});
            engine::Log::Warning(engine::Str(file, ": the skeleton ", name, " is left out"));
            continue;
        }
        _skeletons[name] = std::move(data);
    }
}

// Null for an unknown name and for a skeleton left out by Load; otherwise the caller shares
// ownership.
std::shared_ptr<const engine::SkeletonData> SkeletonCatalogue::Find(const std::string& name) const {
    auto it = _skeletons.find(name);
    return it == _skeletons.end() ? nullptr : it->second;
}

std::vector<std::string> SkeletonCatalogue::names() const {
    std::vector<std::string> out;
    for (const auto& [name, data] : _skeletons) out.push_back(name);
    return out;
}

}  // namespace pw
