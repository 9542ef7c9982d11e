/*
 * Collects content problems in the order they were added and turns them into text lines for the
 * log or a caller.
 */
#include "data/ContentReport.h"

#include "engine/core/Log.h"

namespace pw {

std::string ContentError::Line() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

void ContentReport::Add(const ContentReport& other) {
    _errors.insert(_errors.end(), other._errors.begin(), other._errors.end());
}

std::vector<std::string> ContentReport::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(_errors.size());
    for (const ContentError& e : _errors) lines.push_back(e.Line());
    return lines;
}

// The name is compared exactly, so it must be spelled as it was when the error was recorded.
bool ContentReport::HasErrorsIn(const std::string& file) const {
    for (const ContentError& e : _errors) {
        if (e.file == file) return true;
    }
    return false;
}

void ContentReport::Log() const {
    for (const ContentError& e : _errors) engine::Log::Error(e.Line());
}

}  // namespace pw
