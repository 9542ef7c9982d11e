/*
 * Lists a folder's .json files, flat or with subfolders, as sorted paths; a folder that cannot be
 * read gives a report entry and no list.
 */
#include "data/ContentFolder.h"

#include <algorithm>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

namespace {

template <class Iterator>
std::error_code Collect(const fs::path& folder, std::vector<fs::path>& files) {
    std::error_code ec;
    for (Iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    return ec;
}

}  // namespace

std::optional<std::vector<fs::path>> ContentJsonFiles(const fs::path& folder, ContentReport& report, bool recursive) {
    std::vector<fs::path> files;
    const std::error_code ec = recursive ? Collect<fs::recursive_directory_iterator>(folder, files)
                                         : Collect<fs::directory_iterator>(folder, files);
    // A failure partway also discards the files already found, while an empty folder returns an
    // empty list.
    if (ec) {
        report.Add({folder.string(), "", "cannot be read: " + ec.message()});
        return std::nullopt;
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace pw
