/*
 * Turns text settings into checked values for the simulated ad network. Command-line text (Apply)
 * and the JSON section (FromFile) both end in ApplyOne, which holds the ranges and the wording of
 * refusals, so the two sources accept the same keys and values. They differ in how they treat an
 * error: Apply takes all of its text or none, while FromFile skips a bad field and keeps the good
 * ones. Frames converts seconds for runs that count time in frames.
 */
#include "services/ads/AdNetworkSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "data/JsonRules.h"
#include "engine/core/Log.h"

namespace pw {

namespace {

constexpr double MAX_SECONDS = 600.0;

bool ReadNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so "0.5x" is refused. The finite test matters because
    // from_chars also reads "nan", which would pass both range comparisons in the callers.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Parsing into an unsigned type refuses "-1", as from_chars accepts no minus sign there; a number
// too large for 64 bits is reported through ec.
bool ReadInteger(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// One setting from its text; the reason when it is refused.
std::string ApplyOne(AdNetworkSettings& s, const std::string& key, const std::string& value) {
    // Both helpers write the target after the checks have passed, so a refused value leaves the
    // old one in place.
    auto chance = [&](double& target) -> std::string {
        double v = 0;
        if (!ReadNumber(value, v) || v < 0.0 || v > 1.0) return key + " must be a number from 0 to 1, not '" + value + "'";
        target = v;
        return {};
    };
    auto seconds = [&](double& target) -> std::string {
        double v = 0;
        if (!ReadNumber(value, v) || v < 0.0 || v > MAX_SECONDS)
            return key + " must be seconds from 0 to 600, not '" + value + "'";
        target = v;
        return {};
    };
    if (key == "fill") return chance(s.fill);
    if (key == "fail") return chance(s.fail);
    if (key == "showfail") return chance(s.showFail);
    if (key == "latency") return seconds(s.latency);
    if (key == "init") return seconds(s.initLatency);
    if (key == "show") return seconds(s.showSeconds);
    if (key == "open") return seconds(s.openSeconds);
    if (key == "micros") {
        std::uint64_t v = 0;
        // The upper bound also keeps the value well inside the signed 64-bit range for the cast
        // below.
        if (!ReadInteger(value, v) || v > 1'000'000'000'000ULL) return "micros must be a whole number, not '" + value + "'";
        s.paidMicros = static_cast<std::int64_t>(v);
        return {};
    }
    if (key == "currency") {
        // The size test comes first and guards the three index accesses. The casts are needed
        // because isupper is undefined for a negative char.
        const bool ok = value.size() == 3 && std::isupper(static_cast<unsigned char>(value[0])) &&
                        std::isupper(static_cast<unsigned char>(value[1])) &&
                        std::isupper(static_cast<unsigned char>(value[2]));
        if (!ok) return "currency must be a three-letter code such as USD, not '" + value + "'";
        s.currency = value;
        return {};
    }
    if (key == "seed") {
        std::uint64_t v = 0;
        if (!ReadInteger(value, v)) return "seed must be a whole number, not '" + value + "'";
        s.seed = v;
        return {};
    }
    if (key == "clock") {
        if (value == "wall") {
            s.clock = AdNetworkSettings::Clock::Wall;
        } else if (value == "frames") {
            s.clock = AdNetworkSettings::Clock::Frames;
        } else {
            return "clock must be wall or frames, not '" + value + "'";
        }
        return {};
    }
    if (key == "autoclose") {
        if (value != "0" && value != "1") return "autoclose must be 0 or 1, not '" + value + "'";
        s.autoClose = value == "1";
        return {};
    }
    return "unknown ad network setting '" + key + "'";
}

}  // namespace

std::string AdNetworkSettings::Apply(const std::string& options) {
    // Works on a copy and assigns it at the end: "fill=0.5,latency=700" is refused for its
    // latency, and fill keeps its old value too.
    AdNetworkSettings changed = *this;
    std::stringstream in(options);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Tolerates doubled commas, as in "fill=1,,fail=0".
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) return "ad network setting '" + item + "' needs key=value";
        // Splits at the first equals sign; a further one stays in the value, so "fill=0.5=1" is
        // refused as a number.
        if (std::string why = ApplyOne(changed, item.substr(0, eq), item.substr(eq + 1)); !why.empty()) return why;
    }
    *this = changed;
    return {};
}

AdNetworkSettings AdNetworkSettings::FromFile(const std::string& path) {
    using J = JsonRules;
    AdNetworkSettings settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) return settings;
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        const J::Json root = J::Parse(buffer.str(), path);
        auto section = root.find(SECTION);
        if (section == root.end()) return settings;
        J::Object(*section, J::Path(path, SECTION));
        for (const auto& [name, value] : section->items()) {
            // Values become text so that they pass the same checks as the command line. A null,
            // array or object leaves this empty, which ApplyOne refuses for each key.
            std::string text;
            if (value.is_string()) {
                text = value.get<std::string>();
            } else if (value.is_boolean()) {
                // Written as 1 or 0 because that is the form autoclose takes.
                text.assign(1, value.get<bool>() ? '1' : '0');
            } else if (value.is_number_integer()) {
                text = std::to_string(value.get<std::int64_t>());
            } else if (value.is_number()) {
                std::ostringstream number;
                number << value.get<double>();
                text = number.str();
            }
            // Applied straight to the result, so the fields before and after a refused one still
            // count.
            if (std::string why = ApplyOne(settings, name, text); !why.empty()) {
                engine::Log::Warning(engine::Str("Ad network settings: \"", path, "\" field ", SECTION, ".", name, ": ",
                                                 why, "; it stays at its default"));
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Str("Ad network settings: ", e.what(), "; the defaults are used"));
    }
    return settings;
}

std::uint64_t AdNetworkSettings::Frames(double seconds) {
    // Rounds up, so 0.31 s (18.6 frames) gives 19. The tiny subtraction stops a product that lands
    // a hair above a whole number from costing an extra frame. Zero seconds gives 1 by the next
    // line.
    const double frames = std::ceil(seconds * FRAME_RATE - 1e-9);
    return frames < 1.0 ? 1 : static_cast<std::uint64_t>(frames);
}

}  // namespace pw
