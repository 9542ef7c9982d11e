#pragma once
// What an event file holds: how many events of each name (plankwalk --events).
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace pw {

struct EventSummary {
    // Event name -> how many lines carry it.
    std::map<std::string, std::uint64_t> counts;
    std::uint64_t total = 0;
    // Lines that are not an event object with a text "name" (a torn last line).
    std::uint64_t malformed = 0;
    // False when the file could not be opened.
    bool readable = false;

    // Reads a JSON-lines event file; empty lines are skipped.
    static EventSummary Read(const std::string& path);
    // One "NAME COUNT" line per name in byte order of the names, then "total N".
    void Print(std::ostream& out) const;
};

}  // namespace pw
