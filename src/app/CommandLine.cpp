/*
 * Turns the argument list into a ParseResult holding options and at most one error line.
 * ParseCommandLine walks the arguments once, lets two small lambdas fetch a value or set a flag,
 * and hands numbers to strict parsers that refuse anything but a complete number. The first
 * problem ends the walk, so options read before it stay filled in and callers must check ok()
 * before using them. How options combine is not checked here.
 */
#include "app/CommandLine.h"

#include "services/ads/AdNetworkSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace pw {
namespace {

// The sign is refused up front because strtoull accepts "-1" and wraps it to the largest unsigned
// value without an error. `out` is written only on success.
bool ParseCount(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    // strtoull leaves errno alone when it succeeds, so a stale value from an earlier call would
    // look like an overflow here.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // errno catches numbers too large for the type; the end pointer catches trailing text, as in
    // "12x".
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Takes what strtod takes, so "1.5" and "1e3" both work. strtod also reads "inf" and "nan" without
// an error, hence the isfinite test. Zero is accepted.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

// Written by hand beside the chain of names in ParseCommandLine: a new option has to be added in
// both places.
std::string UsageText() {
    return "Usage: plankwalk [options]\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --headless           run without a window (null video and audio)\n"
           "  --verbose            show every log line on standard error, not only warnings\n"
           "  --data-dir DIR       where saved progress lives (default $XDG_DATA_HOME/plankwalk)\n"
           "  --assets DIR         the game's content folder\n"
           "  --scene NAME         start in that scene\n"
           "  --frames N           stop after N frames and exit 0\n"
           "  --seconds T          stop after T seconds of game time and exit 0\n"
           "  --seed N             seed every random draw\n"
           "  --screenshot FILE    render the last frame offscreen and write it as PNG\n"
           "  --level NAME         open that level (Level1, Level2, ...)\n"
           "  --play-solution      play the level's reference solutions and report each board\n"
           "  --all-levels         with --play-solution: check every level\n"
           "  --check-content      check every content file, print each problem on its own line\n"
           "                       and exit 1 when there is any (0 when there is none)\n"
           "  --autoplay N         play from the boot through N levels by touches on the real buttons\n"
           "                       (headless or in a window), then exit 0; a lost board, a popup it\n"
           "                       cannot get past or a stuck scene exits 1\n"
           "  --autoplay-ads       with --autoplay: take each level's advertised reward and watch the advertisement\n"
           "  --ads K=V,...        the simulated ad network: fill, latency, fail, showfail (0..1 or seconds),\n"
           "                       init, show, open (seconds), micros, currency, seed, clock=wall|frames\n"
           "  --first-frame SCENE  quit once the first frame of SCENE (Lobby, Level1, ...) is drawn and\n"
           "                       print \"first frame: SCENE at T\" with T the monotonic clock's seconds\n"
           "  --events FILE        print how many events of each name an event file holds, and exit\n";
}

std::string DefaultDataDir() {
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried next. The last resort is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/plankwalk";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/plankwalk";
    return "plankwalk-data";
}

// `args` must not include the program name, since the first element is parsed as an option like
// the rest. When an option is repeated the later value replaces the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // --name=value is accepted as well as --name value.
        std::string name = a, inlineValue;
        // Kept apart from the value itself, so that "--scene=" is reported as an empty value
        // instead of taking the next argument.
        bool hasInline = false;
        // Splits at the first '=' only: "--ads=fill=0.8,fail=0.1" gives the name "--ads" and the
        // value "fill=0.8,fail=0.1". Arguments without the double dash are left whole.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            inlineValue = a.substr(eq + 1);
            hasInline = true;
        }
        // Yields the inline value or else consumes the next argument, advancing the loop's own
        // index so that it is not parsed as an option too. That argument is taken even if it
        // starts with a dash: "--seed -5" reaches ParseCount and gets the seed's own message.
        auto value = [&](std::string& out) -> bool {
            if (hasInline) {
                out = inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                r.error = "option " + name + " needs a value";
                return false;
            }
            if (out.empty()) {
                r.error = "option " + name + " needs a non-empty value";
                return false;
            }
            return true;
        };
        // "--headless=no" is an error rather than being quietly read as on.
        auto flag = [&](bool& out) -> bool {
            if (hasInline) {
                r.error = "option " + name + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        // Holds the text of a numeric option until it has been checked; the options struct
        // receives only numbers that passed.
        std::string v;
        if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return r;
        } else if (name == "--version") {
            if (!flag(o.version)) return r;
        } else if (name == "--headless") {
            if (!flag(o.headless)) return r;
        } else if (name == "--verbose") {
            if (!flag(o.verbose)) return r;
        } else if (name == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (name == "--assets") {
            if (!value(o.assetsDir)) return r;
        } else if (name == "--scene") {
            if (!value(o.scene)) return r;
        } else if (name == "--level") {
            if (!value(o.level)) return r;
        } else if (name == "--play-solution") {
            if (!flag(o.playSolution)) return r;
        } else if (name == "--all-levels") {
            if (!flag(o.allLevels)) return r;
        } else if (name == "--check-content") {
            if (!flag(o.checkContent)) return r;
        } else if (name == "--first-frame") {
            if (!value(o.firstFrame)) return r;
        } else if (name == "--events") {
            if (!value(o.events)) return r;
        } else if (name == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (name == "--frames") {
            std::uint64_t n = 0;
            if (!value(v)) return r;
            // ParseCount lets 0 through, so the lower bound is tested here.
            if (!ParseCount(v, n) || n == 0) {
                r.error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (name == "--autoplay") {
            std::uint64_t n = 0;
            if (!value(v)) return r;
            // The upper bound is tested on the 64-bit number, which keeps the narrowing to int
            // below exact.
            if (!ParseCount(v, n) || n == 0 || n > 1000) {
                r.error = "--autoplay needs a number of levels from 1 to 1000, not '" + v + "'";
                return r;
            }
            o.autoplay = static_cast<int>(n);
        } else if (name == "--autoplay-ads") {
            if (!flag(o.autoplayAds)) return r;
        } else if (name == "--ads") {
            if (!value(o.ads)) return r;
            // The text is tried on a throwaway settings object so a bad key or value fails on the
            // command line; only the string itself is kept.
            AdNetworkSettings probe;
            if (std::string why = probe.Apply(o.ads); !why.empty()) {
                r.error = "--ads: " + why;
                return r;
            }
        } else if (name == "--seconds") {
            double s = 0;
            if (!value(v)) return r;
            if (!ParseSeconds(v, s)) {
                r.error = "--seconds needs a number of seconds of at least 0, not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (name == "--seed") {
            std::uint64_t n = 0;
            if (!value(v)) return r;
            // 0 is a valid seed; the optional tells it apart from no seed given.
            if (!ParseCount(v, n)) {
                r.error = "--seed needs a whole number, not '" + v + "'";
                return r;
            }
            o.seed = n;
        } else {
            // Stray words without dashes end here too. The message quotes the argument as typed,
            // with any "=value" part.
            r.error = "unknown option '" + a + "' (try --help)";
            return r;
        }
    }
    return r;
}

}  // namespace pw
