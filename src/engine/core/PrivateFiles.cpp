/*
 * Creates folders and narrows rights so that only the owner has access, reporting failure through
 * return values instead of exceptions.
 */
#include "engine/core/PrivateFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

bool EnsurePrivateDirectory(const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::path path(dir);
    if (fs::is_directory(path, ec)) return true;
    std::vector<fs::path> created;
    // The missing folders are noted before creation, since afterwards new and old look alike. A
    // root is its own parent, hence the break; a relative path ends at an empty parent.
    for (fs::path p = path; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        created.push_back(p);
        if (p == p.parent_path()) break;
    }
    if (!fs::create_directories(path, ec) && !fs::is_directory(path, ec)) {
        if (error) *error = ec ? ec.message() : "it exists and is not a folder";
        return false;
    }
    for (const auto& p : created) fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

bool RestrictToOwner(const std::string& file) {
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    return !ec;
}

}  // namespace engine
