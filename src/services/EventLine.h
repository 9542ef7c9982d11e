#pragma once
// The text of one line of an event file: a JSON object with the wall-clock time
// (UTC, milliseconds, "2026-12-26T02:10:00.123Z"), the event's name and its
// parameters in their order, each keeping its type (text, integer or double).
//
//   {"time":"...","name":"level_start","params":{"level_name":"1","day":0,"session":1}}
#include <string>
#include <utility>
#include <vector>

#include "common/AnalyticParameter.h"

namespace pw {

class EventLine {
public:
    static std::string Make(const std::string& name, const std::vector<AnalyticParameter>& parameters);
    // Parameters that are all texts.
    static std::string Make(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);
    // Now, in the form above.
    static std::string Now();
};

}  // namespace pw
