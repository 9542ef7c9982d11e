#pragma once
// How the simulated ad network behaves: how often a load finds an advertisement,
// how long it takes, how often it fails outright, how long a full-screen
// advertisement runs before it can be closed, and what an impression pays.
//
// Read from the "AdNetwork" object of the build settings file, then overridden by
// the command line (--ads fill=0.8,latency=1.5,fail=0.1). Deterministic runs set a
// seed and count the latency in frames of 1/60 s (clock=frames) instead of on the
// wall clock.
#include <cstdint>
#include <optional>
#include <string>

namespace pw {

struct AdNetworkSettings {
    enum class Clock { Wall, Frames };

    double fill = 1.0;          // chance a load that did not fail finds an advertisement (else no fill)
    double latency = 1.0;       // seconds from a request to its answer
    double fail = 0.0;          // chance a load fails with a network error
    double showFail = 0.0;      // chance a loaded advertisement fails to show
    double initLatency = 0.3;   // seconds the network takes to initialise
    double showSeconds = 5.0;   // countdown of a rewarded advertisement before its close button
    double openSeconds = 3.0;   // countdown of an app-open advertisement
    std::int64_t paidMicros = 12500;  // what one impression pays, in micros
    std::string currency = "USD";
    std::string adapter = "SimulatedMediationAdapter";  // the mediation adapter reported as serving
    Clock clock = Clock::Wall;
    std::optional<std::uint64_t> seed;  // none: one from the game's random source
    // Closes every full-screen advertisement by itself once its countdown has run
    // (a run nobody watches; the close still goes through the close button).
    bool autoClose = false;

    // Applies "key=value,key=value" over these settings. Keys: fill, latency, fail,
    // showfail, init, show, open, micros, currency, seed, clock (wall|frames),
    // autoclose (0|1). Empty text changes nothing. On a bad key or value: the
    // settings are unchanged and the reason is returned; empty on success.
    std::string Apply(const std::string& options);
    // The "AdNetwork" object of a settings file; a missing file or object leaves
    // the defaults, a bad field is logged with the file and field and keeps its default.
    static AdNetworkSettings FromFile(const std::string& path);
    // Whole frames of 1/60 s for `seconds` of latency, at least one.
    static std::uint64_t Frames(double seconds);

    // Set by the command line before the root controller is created; applied over
    // the settings file's values.
    static inline std::string commandLine;
    static constexpr const char* SECTION = "AdNetwork";
    static constexpr double FRAME_RATE = 60.0;
};

}  // namespace pw
