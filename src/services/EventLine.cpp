/*
 * Builds the JSON text of one event. Both Make overloads collect the parameters into an object and
 * leave the shared Line helper to add the time and name and to serialize. The ordered JSON type
 * keeps insertion order, which the plain one would sort by key.
 */
#include "services/EventLine.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <variant>

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

std::string Line(const std::string& name, Json params) {
    Json line;
    line["time"] = EventLine::Now();
    line["name"] = name;
    line["params"] = params.is_null() ? Json::object() : std::move(params);
    // Text from outside (a skin name, a package id) may hold anything: invalid
    // UTF-8 is replaced rather than failing the whole event.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string EventLine::Make(const std::string& name, const std::vector<AnalyticParameter>& parameters) {
    Json params = Json::object();
    for (const AnalyticParameter& p : parameters) {
        // Assigns the held alternative in its own type. A repeated name keeps its first position
        // but takes the last value: a=1, b=2, a=3 gives a=3, b=2.
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    }
    return Line(name, std::move(params));
}

std::string EventLine::Make(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    return Line(name, std::move(params));
}

std::string EventLine::Now() {
    using namespace std::chrono;
    // One clock reading feeds both the seconds and the milliseconds, so they cannot disagree
    // across a second boundary.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm counts years from 1900 and months from 0, so 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace pw
