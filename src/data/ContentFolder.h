#pragma once
// The JSON files of one content folder, in name order, as every catalogue that
// keeps one record per file reads them.
#include <filesystem>
#include <optional>
#include <vector>

#include "data/ContentReport.h"

namespace pw {

// The regular ".json" files in `folder` (and its subfolders when `recursive`),
// sorted by path; none, with "cannot be read: <why>" on the report, when the
// folder cannot be listed.
std::optional<std::vector<std::filesystem::path>> ContentJsonFiles(const std::filesystem::path& folder,
                                                                   ContentReport& report, bool recursive = false);

}  // namespace pw
