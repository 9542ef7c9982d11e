/*
 * Tallies a JSON-lines event file by event name and prints the tally. Read makes one pass and
 * returns everything in the struct; Print lists the counts and total but not the malformed lines.
 */
#include "services/EventSummary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

namespace pw {

EventSummary EventSummary::Read(const std::string& path) {
    EventSummary summary;
    std::ifstream in(path, std::ios::binary);
    if (!in) return summary;
    summary.readable = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        // The false turns off exceptions: a torn line comes back as a discarded value and is
        // counted below.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        // The order matters: a const object may be indexed by "name" just after contains has
        // confirmed the key.
        if (event.is_discarded() || !event.is_object() || !event.contains("name") || !event["name"].is_string()) {
            ++summary.malformed;
            continue;
        }
        ++summary.counts[event["name"].get<std::string>()];
        ++summary.total;
    }
    return summary;
}

void EventSummary::Print(std::ostream& out) const {
    for (const auto& [name, count] : counts) out << name << ' ' << count << '\n';
    out << "total " << total << '\n';
}

}  // namespace pw
