// pw_synth: renders the game's sounds into a folder, checks them, and plots them.

#include "synth/Analysis.h"
#include "synth/ClipCheck.h"
#include "synth/Plot.h"
#include "synth/Png.h"
#include "synth/SoundCatalogue.h"
#include "synth/Wav.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace pw::synth;
namespace fs = std::filesystem;

// Returns 2 so that a caller can tell a bad command line from a run that failed, which returns 1.
int Usage()
{
    std::cerr << "usage: pw_synth OUT_DIR                 render every clip into OUT_DIR\n"
                 "       pw_synth --only NAME OUT_DIR     render one clip (e.g. \"Bridge_Sound/walk\")\n"
                 "       pw_synth --check OUT_DIR         verify every clip in OUT_DIR\n"
                 "       pw_synth --plot OUT_DIR PNG_DIR  draw waveform and spectrogram of every clip\n"
                 "                                        (and the seam of every loop)\n";
    return 2;
}

double Db(float level)
{
    // The floor keeps log10 away from zero: a silent clip prints as -120.0 instead of minus
    // infinity. Levels are amplitudes, hence the factor 20, so 0.5 gives about -6.0.
    return 20.0 * std::log10(std::max(level, 1e-6f));
}

// Renders in parallel: the recipes share nothing, so the files are the same in any order.
int Render(const fs::path& out, const std::string& only)
{
    // The jobs hold pointers into the catalogue, so this reference has to outlive the workers.
    const auto& catalogue = SoundCatalogue();
    std::vector<const SoundEntry*> jobs;
    for (const SoundEntry& entry : catalogue)
        if (only.empty() || entry.name == only)
            jobs.push_back(&entry);
    // An empty `only` selects every entry; otherwise the name must match exactly, folder part
    // included.
    if (jobs.empty()) {
        std::cerr << "pw_synth: no sound named \"" << only << "\"\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    // Shared work queue: each fetch-and-increment hands an index to a single worker, and a worker
    // stops once its index is past the end.
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printing;
    const auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const SoundEntry& entry = *jobs[i];
            std::string error;
            bool ok = false;
            // An exception that left a thread's function would terminate the whole program, so it
            // becomes this clip's error and the worker goes on to the next one.
            try {
                ok = WriteWav(ClipPath(out, entry.name), entry.render(), error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!ok) {
                ++failures;
                // The lock keeps a message in one piece when several clips fail at once. The
                // counter is atomic and needs no lock.
                const std::lock_guard lock(printing);
                std::cerr << "pw_synth: " << entry.name << ": " << error << "\n";
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown. Without the lower bound no
    // worker would start, and the summary would still count every job as rendered.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    // The workers use this function's locals by reference, and the failure count is final only
    // after the last join.
    for (std::thread& t : pool)
        t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "pw_synth: rendered " << jobs.size() - static_cast<std::size_t>(failures.load()) << " of " << jobs.size()
              << " clips into " << out.string() << " in " << seconds << " s\n";
    return failures == 0 ? 0 : 1;
}

int Check(const fs::path& out)
{
    int failures = 0;
    // Seam: step and bend ratios, then the extra level drop in dB (see Analysis.h).
    std::printf("%-38s %7s %8s %8s %11s %s\n", "clip", "seconds", "peak dB", "rms dB", "seam", "verdict");
    for (const SoundEntry& entry : SoundCatalogue()) {
        AudioBuffer buffer;
        WavFormat format;
        std::string error;
        std::vector<std::string> problems;
        // A file that cannot be read still gets its row in the table, with the read error as its
        // only problem.
        if (!ReadWav(ClipPath(out, entry.name), buffer, format, error))
            problems.push_back(error);
        else
            problems = CheckClip(entry, buffer, format);
        const ClipStats stats = MeasureClip(buffer);
        std::string seam = "-";
        // One-shot clips have no seam to measure and keep the dash.
        if (entry.loop && buffer.Frames() > 0) {
            const SeamReport report = MeasureSeam(buffer);
            char text[32];
            std::snprintf(text, sizeof text, "%.1f/%.1f/%.0f", report.stepRatio, report.bendRatio, report.dropDb);
            seam = text;
        }
        std::printf("%-38s %7.3f %8.1f %8.1f %11s %s\n", entry.name.c_str(), stats.seconds, Db(stats.peak), Db(stats.rms),
            seam.c_str(), problems.empty() ? "ok" : "FAILED");
        for (const std::string& problem : problems)
            std::printf("    %s\n", problem.c_str());
        // Counts clips, not problems: a clip with three problems adds one.
        if (!problems.empty())
            ++failures;
    }
    if (failures > 0)
        std::cerr << "pw_synth: " << failures << " clip(s) failed the check\n";
    return failures == 0 ? 0 : 1;
}

int PlotAll(const fs::path& out, const fs::path& plots)
{
    int failures = 0;
    for (const SoundEntry& entry : SoundCatalogue()) {
        AudioBuffer buffer;
        WavFormat format;
        std::string error;
        bool ok = ReadWav(ClipPath(out, entry.name), buffer, format, error);
        // Keeps what follows the first slash, so "Bridge_Sound/walk" becomes "walk". With no
        // slash, find returns npos, adding 1 wraps to 0, and the whole name is kept.
        std::string file = entry.name.substr(entry.name.find('/') + 1);
        std::replace(file.begin(), file.end(), ' ', '_');
        // Writes into the same `error` as ReadWav, so the report at the end of the loop body
        // covers either step.
        const auto draw = [&](const AudioBuffer& clip, const std::string& suffix) {
            const PlotImage image = PlotClip(clip);
            return WriteBytes(plots / (file + suffix + ".png"), EncodePng(image.width, image.height, image.rgb), error);
        };
        if (ok)
            ok = draw(buffer, "");
        // A long clip also gets its first seconds drawn, where single notes can be told apart.
        if (ok && buffer.Seconds() > 5.0) {
            // Cuts a copy, because the seam below still needs the end of the full clip.
            AudioBuffer start = buffer;
            start.Resize(FramesOf(4.0));
            ok = draw(start, "_start");
        }
        // A loop gets its seam drawn: its last second followed by its first.
        if (ok && entry.loop) {
            // Capped at half the clip so the two pieces never overlap: a 1.5 s loop gives 0.75 s
            // on each side. The join falls in the middle of the image.
            const std::size_t half = std::min(buffer.Frames() / 2, FramesOf(1.0));
            AudioBuffer seam(buffer.Channels(), 2 * half);
            for (int c = 0; c < buffer.Channels(); ++c) {
                const Signal& x = buffer.Channel(c);
                // The end goes first and the beginning after it, the order in which playback meets
                // them when the loop wraps.
                std::copy(x.end() - static_cast<std::ptrdiff_t>(half), x.end(), seam.Channel(c).begin());
                std::copy(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(half), seam.Channel(c).begin() + static_cast<std::ptrdiff_t>(half));
            }
            ok = draw(seam, "_seam");
        }
        // Each step runs only if the previous ones succeeded, so `error` belongs to the first that
        // failed. The remaining clips are still plotted.
        if (!ok) {
            ++failures;
            std::cerr << "pw_synth: " << entry.name << ": " << error << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        // A lone option such as "--check" without its folder must reach the usage text, not be
        // taken as an output folder.
        if (args.size() == 1 && !args[0].starts_with("--"))
            return Render(args[0], "");
        // The clip name comes before the folder on the command line, the reverse of Render's
        // parameters.
        if (args.size() == 3 && args[0] == "--only")
            return Render(args[2], args[1]);
        if (args.size() == 2 && args[0] == "--check")
            return Check(args[1]);
        if (args.size() == 3 && args[0] == "--plot")
            return PlotAll(args[1], args[2]);
        return Usage();
    } catch (const std::exception& e) {
        // Check and PlotAll catch nothing themselves, so an exception there ends the run at that
        // clip, unlike Render, which handles one per clip.
        std::cerr << "pw_synth: " << e.what() << "\n";
        return 1;
    }
}
