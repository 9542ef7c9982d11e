/*
 * Generates sines and measures signals: overall level, the strength of one frequency, the gain of
 * a per-sample process and the pitch. Nothing keeps state between calls, and times and frequencies
 * are tied to frames through SAMPLE_RATE. GainAt combines the others by sending a sine through the
 * process and comparing levels before and after.
 */
#pragma once

// Measuring helpers for the synthesiser tests.

#include "synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace pw::synth::test {

constexpr double TWO_PI = 6.28318530717958647692;

inline Signal Sine(double hz, double seconds, double amplitude = 1.0, double phase = 0.0)
{
    Signal out(FramesOf(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(amplitude * std::sin(TWO_PI * hz * static_cast<double>(i) / SAMPLE_RATE + phase));
    return out;
}

inline double Rms(const Signal& x, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    to = std::min(to, x.size());
    // The SIZE_MAX default has been cut to the signal's end by now, so this also covers an empty
    // signal, which would otherwise divide by zero.
    if (from >= to)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Amplitude of the `hz` component (Goertzel), normalised so a unit sine reads 1.
inline double ToneLevel(const Signal& x, double hz, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    to = std::min(to, x.size());
    const double w = TWO_PI * hz / SAMPLE_RATE;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        // s1 and s2 carry the last two results, so one cosine serves the whole range.
        const double s = x[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // Rounding can push the power just below zero, which sqrt would turn into NaN. A sine of
    // amplitude A over N frames has magnitude near A * N / 2, hence the factor 2 / N.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

// Steady-state gain of a per-sample process for a sine at `hz`.
inline double GainAt(const std::function<float(float)>& process, double hz)
{
    const Signal in = Sine(hz, 0.5);
    Signal out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = process(in[i]);
    // Skips the first half so the start-up transient doesn't count.
    const std::size_t settle = in.size() / 2;
    return Rms(out, settle) / Rms(in, settle);
}

// Fundamental frequency from the autocorrelation peak, searched between `lowHz` and `highHz`,
// refined by a parabola through the peak.
inline double EstimatePitch(const Signal& x, std::size_t from, std::size_t length, double lowHz, double highHz)
{
    const auto minLag = static_cast<std::size_t>(SAMPLE_RATE / highHz);
    // The lowest pitch has the longest lag; the extra one makes up for truncation.
    const auto maxLag = static_cast<std::size_t>(SAMPLE_RATE / lowHz) + 1;
    const auto correlation = [&](std::size_t lag) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + length && i + lag < x.size(); ++i)
            sum += static_cast<double>(x[i]) * x[i + lag];
        return sum;
    };
    std::size_t best = minLag;
    double bestValue = -1e300;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        const double value = correlation(lag);
        if (value > bestValue) {
            bestValue = value;
            best = lag;
        }
    }
    const double left = correlation(best - 1), right = correlation(best + 1);
    const double denominator = left - 2.0 * bestValue + right;
    // Neighbours 8 and 9 around a peak of 10 give 0.5 * (8 - 9) / (8 - 20 + 9), about 0.17 of a
    // lag towards the higher one.
    const double offset = denominator != 0.0 ? 0.5 * (left - right) / denominator : 0.0;
    return SAMPLE_RATE / (static_cast<double>(best) + offset);
}

} // namespace pw::synth::test
