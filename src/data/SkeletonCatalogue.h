#pragma once
// The skeleton files under assets/skeletons/ (stickman.json, creatures/*.json),
// read by the engine's skeleton reader at start-up. A file it refuses is reported
// with its file and field and left out; whatever shows it draws nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ContentCatalogue.h"

namespace engine {
class SkeletonData;
}

namespace pw {

class SkeletonCatalogue : public ContentCatalogue {
public:
    void Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) override;

    // The skeleton of a file by the file's name without its extension ("shark");
    // null for an unknown or refused one.
    std::shared_ptr<const engine::SkeletonData> Find(const std::string& name) const;
    // Whether a file of that name was found, read or refused.
    bool Knows(const std::string& name) const { return _known.count(name) > 0; }
    std::vector<std::string> names() const;

    static constexpr const char* FOLDER = "skeletons";

private:
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> _skeletons;
    std::set<std::string> _known;
};

}  // namespace pw
