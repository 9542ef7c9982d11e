/*
 * Checks a rendered clip against its entry and returns a readable line for each problem, so an
 * empty list means it passed. Checks do not stop at the first failure. The format comes from the
 * WAV description, while the length, level and offset figures are measured on the samples.
 */
#include "synth/ClipCheck.h"

#include "synth/Analysis.h"

#include <cmath>
#include <sstream>

namespace pw::synth {

namespace {

template <class... Parts>
std::string Say(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

} // namespace

std::vector<std::string> CheckClip(const SoundEntry& entry, const AudioBuffer& buffer, const WavFormat& format)
{
    std::vector<std::string> problems;
    if (format.audioFormat != 1 || format.bitsPerSample != 16)
        problems.push_back(Say("format ", format.audioFormat, "/", format.bitsPerSample, " bits, expected PCM 16 bits"));
    if (format.sampleRate != SAMPLE_RATE)
        problems.push_back(Say("sample rate ", format.sampleRate, ", expected ", SAMPLE_RATE));
    if (format.channels != entry.channels)
        problems.push_back(Say(format.channels, " channels, expected ", entry.channels));

    const ClipStats stats = MeasureClip(buffer);
    if (stats.seconds < entry.minSeconds || stats.seconds > entry.maxSeconds)
        problems.push_back(Say("length ", stats.seconds, " s outside ", entry.minSeconds, "..", entry.maxSeconds, " s"));
    if (stats.peak < MIN_PEAK || stats.rms < MIN_RMS)
        problems.push_back(Say("nearly silent: peak ", stats.peak, ", rms ", stats.rms));
    if (stats.clipped > 0)
        problems.push_back(Say(stats.clipped, " samples at full scale (peak ", stats.peak, ")"));

    // Each channel is averaged separately, since offsets of +0.1 and -0.1 would cancel in a joint
    // mean.
    for (int c = 0; c < buffer.Channels(); ++c) {
        double sum = 0.0;
        for (float s : buffer.Channel(c))
            sum += s;
        const double dc = buffer.Frames() > 0 ? sum / static_cast<double>(buffer.Frames()) : 0.0;
        if (std::fabs(dc) > MAX_DC)
            problems.push_back(Say("DC offset ", dc, " on channel ", c));
    }

    // A loop may start or end mid-sound provided its end leads into its start, so onset and last
    // sample are judged for one-shots only.
    if (entry.loop) {
        // Below 4096 frames MeasureSeam returns its defaults, so such a short loop is reported
        // with zero ratios.
        const SeamReport seam = MeasureSeam(buffer);
        if (!seam.seamless)
            problems.push_back(Say("loop seam jumps: step x", seam.stepRatio, ", bend x", seam.bendRatio, " (limit x",
                SEAM_LIMIT, "), level drop ", seam.dropDb, " dB (limit ", DROP_LIMIT_DB, " dB)"));
    } else {
        if (stats.onsetSeconds > MAX_ONSET_SECONDS)
            problems.push_back(Say("starts late: first sound at ", stats.onsetSeconds, " s"));
        if (stats.endSample > MAX_END_SAMPLE)
            problems.push_back(Say("ends mid-sound: last sample ", stats.endSample));
    }
    return problems;
}

} // namespace pw::synth
