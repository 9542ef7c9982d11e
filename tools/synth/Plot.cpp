/*
 * Draws a clip as an RGB image, with the waveform above a spectrogram. PlotClip paints both onto a
 * Canvas, which clips coordinates and finally hands over its pixels. Each spectrogram column is
 * windowed, transformed by Fft and coloured by Heat. Drawing order matters, since some steps add
 * to the pixels below them and others replace them.
 */
#include "synth/Plot.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace pw::synth {

namespace {

constexpr int WAVE_HEIGHT = 200;
constexpr int SPECTRUM_HEIGHT = 300;
// Must stay a power of two, as Fft halves and doubles its way through the array.
constexpr int FFT_SIZE = 2048;
constexpr double LOW_HZ = 40.0;
constexpr double HIGH_HZ = 16000.0;
// Bottom of the colour scale: -90 dB maps to 0, -45 dB to 0.5 and 0 dB to 1.
constexpr double FLOOR_DB = -90.0;

struct Rgb {
    std::uint8_t r, g, b;
};

// In-place radix-2 transform: it reorders the input, then merges blocks of 2, 4, 8 and so on up to
// the full size. The result is unscaled, so the caller applies its own factor.
void Fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    // j follows i with its bits reversed, by carrying from the top bit downwards. For n = 8, i =
    // 1, 2, 3 gives j = 4, 2, 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1u;
        for (; j & bit; bit >>= 1u)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j stops a pair from being swapped back later.
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1u) {
        const double angle = -6.28318530717958647692 / static_cast<double>(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= unit;
            }
        }
    }
}

// Dark blue through magenta and orange to pale yellow: quiet detail stays visible.
Rgb Heat(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    const double r = std::clamp(v * 2.2 - 0.2, 0.0, 1.0);
    const double g = std::clamp(v * 2.0 - 0.9, 0.0, 1.0);
    // Blue peaks at 0.79 for v = 0.4, then falls, and rises again above 0.85 to turn yellow pale.
    // At v = 0 the colour is (0, 0, 38).
    const double b = std::clamp(v < 0.4 ? 0.15 + v * 1.6 : 0.79 - (v - 0.4) * 1.3 + std::max(0.0, v - 0.85) * 5.0, 0.0, 1.0);
    return {static_cast<std::uint8_t>(r * 255), static_cast<std::uint8_t>(g * 255), static_cast<std::uint8_t>(b * 255)};
}

// Pixels are stored row by row from the top, three bytes each, starting black.
class Canvas {
public:
    Canvas(int width, int height)
        : _width(width)
        , _height(height)
        , _rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0)
    {
    }

    void Put(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= _width || y >= _height)
            return;
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 3;
        _rgb[at] = c.r;
        _rgb[at + 1] = c.g;
        _rgb[at + 2] = c.b;
    }

    // Adds to the pixel and saturates at 255, so both channels stay visible; where their two
    // colours overlap the result is white.
    void Blend(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= _width || y >= _height)
            return;
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 3;
        _rgb[at] = static_cast<std::uint8_t>(std::min(255, _rgb[at] + c.r));
        _rgb[at + 1] = static_cast<std::uint8_t>(std::min(255, _rgb[at + 1] + c.g));
        _rgb[at + 2] = static_cast<std::uint8_t>(std::min(255, _rgb[at + 2] + c.b));
    }

    // Moves the pixels out, so this must be the last call on a canvas.
    PlotImage Take() { return {_width, _height, std::move(_rgb)}; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgb;
};

} // namespace

PlotImage PlotClip(const AudioBuffer& buffer, int width)
{
    width = std::max(width, 16);
    const int height = WAVE_HEIGHT + SPECTRUM_HEIGHT;
    Canvas canvas(width, height);
    const std::size_t frames = buffer.Frames();
    // An empty clip yields a black image and avoids dividing by a zero duration below.
    if (frames == 0)
        return canvas.Take();

    const double seconds = buffer.Seconds();
    const double gridStep = seconds > 3.0 ? 1.0 : 0.1;
    const auto columnOf = [&](double t) { return static_cast<int>(t / seconds * width); };
    // The grid goes down first because the waveform is added onto it.
    for (double t = 0.0; t < seconds; t += gridStep)
        for (int y = 0; y < height; ++y)
            canvas.Put(columnOf(t), y, {40, 40, 40});
    for (int x = 0; x < width; ++x) {
        canvas.Put(x, WAVE_HEIGHT / 2, {60, 60, 60});
        canvas.Put(x, WAVE_HEIGHT - 1, {90, 90, 90});
    }

    // Waveform: each column spans a run of frames; draw its extent, bright where it reaches.
    const Rgb channelColour[2] = {{90, 220, 120}, {200, 110, 230}};
    for (int c = 0; c < std::min(buffer.Channels(), 2); ++c) {
        const Signal& x = buffer.Channel(c);
        for (int col = 0; col < width; ++col) {
            const std::size_t from = frames * static_cast<std::size_t>(col) / static_cast<std::size_t>(width);
            // Gives each column at least one frame. With 500 frames over 1000 columns, column 2
            // would otherwise span 1 to 1 and draw nothing.
            const std::size_t to = std::max(from + 1, frames * static_cast<std::size_t>(col + 1) / static_cast<std::size_t>(width));
            float lo = 1.0f, hi = -1.0f;
            for (std::size_t i = from; i < std::min(to, frames); ++i) {
                lo = std::min(lo, x[i]);
                hi = std::max(hi, x[i]);
            }
            const auto rowOf = [](float v) {
                // Maps 1 to row 0, 0 to row 99 and -1 to row 198, leaving row 199 to the separator
                // line. Louder positive values have smaller rows, so the loop below runs from hi
                // to lo.
                return static_cast<int>((1.0f - std::clamp(v, -1.0f, 1.0f)) * 0.5f * (WAVE_HEIGHT - 2));
            };
            for (int y = rowOf(hi); y <= rowOf(lo); ++y)
                canvas.Blend(col, y, channelColour[c]);
        }
    }

    // Spectrogram of the channel mix, one Hann-windowed transform centred on each column.
    std::vector<double> window(FFT_SIZE);
    for (int i = 0; i < FFT_SIZE; ++i)
        window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(6.28318530717958647692 * i / (FFT_SIZE - 1));
    // The Hann window averages about 0.5, so this factor brings a full-scale sine centred on a bin
    // to about 1, or 0 dB.
    const double norm = 2.0 / (FFT_SIZE * 0.5);
    std::vector<std::complex<double>> bins(FFT_SIZE);
    for (int col = 0; col < width; ++col) {
        const auto centre = static_cast<std::ptrdiff_t>((col + 0.5) / width * static_cast<double>(frames));
        for (int i = 0; i < FFT_SIZE; ++i) {
            const std::ptrdiff_t at = centre - FFT_SIZE / 2 + i;
            double s = 0.0;
            // Positions outside the clip count as silence, since windows near either end reach
            // past it.
            if (at >= 0 && at < static_cast<std::ptrdiff_t>(frames))
                for (int c = 0; c < buffer.Channels(); ++c)
                    s += buffer.Channel(c)[static_cast<std::size_t>(at)];
            bins[static_cast<std::size_t>(i)] = {s / buffer.Channels() * window[static_cast<std::size_t>(i)], 0.0};
        }
        // Overwrites bins with the spectrum, which is why the loop above refills all of it for
        // each column.
        Fft(bins);
        for (int row = 0; row < SPECTRUM_HEIGHT; ++row) {
            // Row 0 is the top (HIGH_HZ); each row covers a band of the log axis: take its loudest bin.
            const double top = std::exp(std::log(HIGH_HZ) - (std::log(HIGH_HZ) - std::log(LOW_HZ)) * row / SPECTRUM_HEIGHT);
            const double bottom = std::exp(std::log(HIGH_HZ) - (std::log(HIGH_HZ) - std::log(LOW_HZ)) * (row + 1) / SPECTRUM_HEIGHT);
            const auto binOf = [](double hz) { return static_cast<int>(hz * FFT_SIZE / SAMPLE_RATE); };
            const int first = binOf(bottom);
            // A row covers only about 2 percent in frequency, so at the low end neighbouring rows
            // can show the same bin.
            const int last = std::max(first, binOf(top));
            double magnitude = 0.0;
            // Stops at half the size because the upper half mirrors the lower one for real input.
            for (int b = first; b <= last && b < FFT_SIZE / 2; ++b)
                magnitude = std::max(magnitude, std::abs(bins[static_cast<std::size_t>(b)]) * norm);
            // The lower bound keeps log10 away from zero; at -180 dB it lies far below the floor,
            // and Heat clamps it to the darkest colour.
            const double db = 20.0 * std::log10(std::max(magnitude, 1e-9));
            canvas.Put(col, WAVE_HEIGHT + row, Heat((db - FLOOR_DB) / -FLOOR_DB));
        }
    }
    // Drawn last, since the spectrogram replaces the pixels it covers. 1000 Hz lands on row 138 of
    // 300.
    for (double hz : {100.0, 1000.0, 10000.0}) {
        const int row = static_cast<int>((std::log(HIGH_HZ) - std::log(hz)) / (std::log(HIGH_HZ) - std::log(LOW_HZ)) * SPECTRUM_HEIGHT);
        for (int x = 0; x < width; x += 3)
            canvas.Put(x, WAVE_HEIGHT + row, {160, 160, 160});
    }
    return canvas.Take();
}

} // namespace pw::synth
