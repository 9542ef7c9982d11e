#pragma once
// Reads skeleton files (the format is documented in assets/skeletons/README.md).
//
// A file that cannot be read or does not follow the format logs one error naming
// the file and the offending field, and yields an empty skeleton, so whatever
// shows it draws nothing instead of failing.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

// Where a skeleton file breaks the format: the field ("bones[3].parent"; empty for
// the file as a whole) and what is wrong with it.
struct SkeletonReadError {
    std::string field;
    std::string problem;
    explicit operator bool() const { return !problem.empty(); }
};

class SkeletonJson {
public:
    // Parses `text` without logging; on failure `error` says where and what, and the
    // result is empty. Never null.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& text, const std::string& source,
                                                     SkeletonReadError& error);
    // Parses `text`; `source` names it in messages. Never null. On failure `error`
    // (when given) receives the message and the result is empty.
    static std::shared_ptr<const SkeletonData> Read(const std::string& text, const std::string& source,
                                                    std::string* error = nullptr);
    // Reads the file at `path`. Never null.
    static std::shared_ptr<const SkeletonData> ReadFile(const std::string& path, std::string* error = nullptr);
    // ReadFile, remembered by path so every instance shares one parse. Failures are
    // not remembered, so a fixed file is read again.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
    static void ClearCache();
};

}  // namespace engine
