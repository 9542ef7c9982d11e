#include "synth/Analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pw::synth {

namespace {

double Percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto k = static_cast<std::size_t>(0.95 * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// The signal read around the loop point: the window before the end, then the window after the start.
double Around(const Signal& x, std::ptrdiff_t i)
{
    const auto n = static_cast<std::ptrdiff_t>(x.size());
    return x[static_cast<std::size_t>(((i % n) + n) % n)];
}

} // namespace

ClipStats MeasureClip(const AudioBuffer& buffer)
{
    ClipStats stats;
    stats.seconds = buffer.Seconds();
    const std::size_t frames = buffer.Frames();
    if (frames == 0)
        return stats;
    double energy = 0.0;
    std::size_t onset = frames;
    const std::size_t tailFrames = std::min(frames, FramesOf(TAIL_SECONDS));
    for (int c = 0; c < buffer.Channels(); ++c) {
        const Signal& x = buffer.Channel(c);
        for (std::size_t i = 0; i < frames; ++i) {
            const float a = std::fabs(x[i]);
            stats.peak = std::max(stats.peak, a);
            energy += static_cast<double>(x[i]) * x[i];
            if (a >= CLIP_LEVEL)
                ++stats.clipped;
            if (a > ONSET_LEVEL && i < onset)
                onset = i;
            if (i >= frames - tailFrames)
                stats.tailPeak = std::max(stats.tailPeak, a);
        }
        stats.endSample = std::max(stats.endSample, std::fabs(x[frames - 1]));
    }
    stats.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(frames * static_cast<std::size_t>(buffer.Channels()))));
    stats.onsetSeconds = static_cast<double>(onset) / SAMPLE_RATE;
    return stats;
}

SeamReport MeasureSeam(const AudioBuffer& buffer)
{
    SeamReport report;
    const std::size_t frames = buffer.Frames();
    if (frames < 4 * SEAM_WINDOW)
        return report;
    const auto window = static_cast<std::ptrdiff_t>(SEAM_WINDOW);
    for (int c = 0; c < buffer.Channels(); ++c) {
        const Signal& x = buffer.Channel(c);
        // Index 0 is the first sample, -1 the last: the seam lies between them.
        std::vector<double> steps;
        std::vector<double> bends;
        for (std::ptrdiff_t i = -window; i < window; ++i) {
            if (i == 0 || i == 1)
                continue;  // the pairs that straddle the seam are what we are judging
            steps.push_back(std::fabs(Around(x, i) - Around(x, i - 1)));
            bends.push_back(std::fabs(Around(x, i) - 2.0 * Around(x, i - 1) + Around(x, i - 2)));
        }
        // A floor of about one 16-bit step keeps silence around the seam from inflating ratios.
        const double floor = 1.0 / 32767.0;
        const double stepRef = std::max(Percentile95(steps), floor);
        const double bendRef = std::max(Percentile95(bends), floor);
        const double step = std::fabs(Around(x, 0) - Around(x, -1));
        const double bend = std::max(std::fabs(Around(x, 0) - 2.0 * Around(x, -1) + Around(x, -2)),
            std::fabs(Around(x, 1) - 2.0 * Around(x, 0) + Around(x, -1)));
        report.stepRatio = std::max(report.stepRatio, step / stepRef);
        report.bendRatio = std::max(report.bendRatio, bend / bendRef);

        // Level drop at each position: energy of the window before against the window after.
        const auto drop = [&](std::ptrdiff_t at) {
            double before = 0.0, after = 0.0;
            const auto span = static_cast<std::ptrdiff_t>(DROP_WINDOW);
            for (std::ptrdiff_t k = 0; k < span; ++k) {
                before += Around(x, at - 1 - k) * Around(x, at - 1 - k);
                after += Around(x, at + k) * Around(x, at + k);
            }
            // The floor (about -80 dB) keeps two near-silent windows from reading as a fall.
            const double quiet = 1e-8 * static_cast<double>(span);
            return 10.0 * std::log10((before + quiet) / (after + quiet));
        };
        double largest = 0.0;
        const auto span = static_cast<std::ptrdiff_t>(DROP_WINDOW);
        for (std::ptrdiff_t at = -window; at <= window; at += 4)
            if (at <= -span || at >= span)  // windows that straddle the seam would see its drop
                largest = std::max(largest, drop(at));
        report.dropDb = std::max(report.dropDb, drop(0) - largest);
    }
    report.seamless = report.stepRatio <= SEAM_LIMIT && report.bendRatio <= SEAM_LIMIT && report.dropDb <= DROP_LIMIT_DB;
    return report;
}

} // namespace pw::synth
