// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the six built-in impulse responses into a folder: stereo, 44.1 kHz, 24-bit PCM WAV with the
// plain 44-byte header. Deterministic: the same bytes on every machine (own random generator, no
// library distributions).
//
//   MivoImpulseResponseGenerator <output folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int sampleRate = 44100;
constexpr double pi = 3.14159265358979323846;

/** xorshift64*: small, fast and the same everywhere. */
struct Random
{
    explicit Random (uint64_t seed) : state (seed * 0x9E3779B97F4A7C15ull + 1) {}

    uint64_t next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }

    double uniform() { return (double) (next() >> 11) * (1.0 / 9007199254740992.0); }   // 0..1
    double bipolar() { return uniform() * 2.0 - 1.0; }

    uint64_t state;
};

struct Shape
{
    const char* fileName;
    int frames;
    double preDelaySeconds;     // silence before the first sound
    double attackSeconds;       // build-up of the diffuse tail
    double rt60Seconds;         // time for the tail to fall by 60 dB
    double brightHz;            // low-pass of the tail at its start ...
    double darkHz;              // ... and at its end
    double lowCutHz;            // high-pass of everything
    int reflections;            // early reflections within the first 80 ms
    double reflectionLevel;
    enum Kind { diffuse, lofi, spring } kind;
    uint64_t seed;
};

/** One-pole low-pass step with a cutoff in Hz. */
inline double onePole (double& state, double input, double cutoffHz)
{
    const double a = std::exp (-2.0 * pi * cutoffHz / sampleRate);
    state = input * (1.0 - a) + state * a;
    return state;
}

std::vector<double> makeChannel (const Shape& shape, int channel)
{
    Random random (shape.seed * 7 + (uint64_t) channel * 1000003);
    std::vector<double> out ((size_t) shape.frames, 0.0);
    const int start = (int) (shape.preDelaySeconds * sampleRate);
    const double decayPerSample = std::log (1000.0) / (shape.rt60Seconds * sampleRate);
    double lowState = 0.0, lowState2 = 0.0, highState = 0.0;

    // diffuse tail: decaying noise that darkens as it fades
    for (int i = start; i < shape.frames; ++i)
    {
        const double t = (double) (i - start) / sampleRate;
        const double envelope = std::exp (-decayPerSample * (i - start)) * (1.0 - std::exp (-t / shape.attackSeconds));
        const double progress = (double) (i - start) / (shape.frames - start);
        const double cutoff = shape.brightHz * std::pow (shape.darkHz / shape.brightHz, progress);
        double v = random.bipolar();
        v = onePole (lowState, v, cutoff);
        v = onePole (lowState2, v, cutoff * 1.5);
        out[(size_t) i] = v * envelope;
    }

    // early reflections: sparse taps with their own signs on each side
    for (int r = 0; r < shape.reflections; ++r)
    {
        const int at = start + 40 + (int) (random.uniform() * 0.08 * sampleRate);
        const double level = shape.reflectionLevel * (0.4 + 0.6 * random.uniform()) * (random.uniform() < 0.5 ? -1.0 : 1.0);
        for (int k = 0; k < 24 && at + k < shape.frames; ++k)
            out[(size_t) (at + k)] += level * std::exp (-k / 5.0) * (k == 0 ? 1.0 : random.bipolar() * 0.5);
    }

    if (shape.kind == Shape::spring)
    {
        // a spring: dispersive chirps (high partials arrive first) recurring every round trip
        const double roundTrip = 0.0315 + 0.002 * channel;
        const double springDecay = std::log (1000.0) / (shape.rt60Seconds * sampleRate);

        for (int echo = 0; echo * roundTrip < (double) shape.frames / sampleRate; ++echo)
        {
            const int at = start + (int) (echo * roundTrip * sampleRate);
            const double chirpSeconds = 0.018 + 0.004 * echo;
            const int chirpLength = (int) (chirpSeconds * sampleRate);
            double phase = random.uniform() * 2.0 * pi;

            for (int k = 0; k < chirpLength && at + k < shape.frames; ++k)
            {
                const double u = (double) k / chirpLength;
                const double frequency = 3800.0 * std::pow (180.0 / 3800.0, u);
                phase += 2.0 * pi * frequency / sampleRate;
                const double window = std::sin (pi * u);
                out[(size_t) (at + k)] += 0.9 * std::sin (phase) * window * std::exp (-springDecay * (at + k - start));
            }
        }
    }

    if (shape.kind == Shape::lofi)
    {
        // lo-fi: narrow band, held at a low rate and coarsely quantised
        double held = 0.0, band = 0.0;
        for (int i = 0; i < shape.frames; ++i)
        {
            if (i % 5 == 0)
                held = out[(size_t) i];
            band = held;
            out[(size_t) i] = std::round (band * 512.0) / 512.0;
        }

        double l1 = 0.0, l2 = 0.0;
        for (auto& v : out)
            v = onePole (l2, onePole (l1, v, 3200.0), 3200.0);
    }

    // low cut for every response
    for (auto& v : out)
    {
        const double low = onePole (highState, v, shape.lowCutHz);
        v -= low;
    }

    // fade out over the last 8 % so the tail ends in silence
    const int fadeLength = shape.frames / 12;
    for (int i = 0; i < fadeLength; ++i)
    {
        const double g = 0.5 + 0.5 * std::cos (pi * (i + 1) / fadeLength);
        out[(size_t) (shape.frames - fadeLength + i)] *= g;
    }

    return out;
}

void putLE (std::vector<uint8_t>& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back ((uint8_t) ((value >> (8 * i)) & 0xff));
}

bool writeWav (const std::string& path, const std::vector<double>& left, const std::vector<double>& right)
{
    const auto frames = (uint32_t) left.size();
    const uint32_t dataBytes = frames * 6;
    std::vector<uint8_t> bytes;
    bytes.reserve (44 + dataBytes);

    bytes.insert (bytes.end(), { 'R', 'I', 'F', 'F' });
    putLE (bytes, 36 + dataBytes, 4);
    bytes.insert (bytes.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    putLE (bytes, 16, 4);
    putLE (bytes, 1, 2);                  // PCM
    putLE (bytes, 2, 2);                  // channels
    putLE (bytes, sampleRate, 4);
    putLE (bytes, sampleRate * 6, 4);     // bytes per second
    putLE (bytes, 6, 2);                  // bytes per frame
    putLE (bytes, 24, 2);
    bytes.insert (bytes.end(), { 'd', 'a', 't', 'a' });
    putLE (bytes, dataBytes, 4);

    for (uint32_t i = 0; i < frames; ++i)
    {
        for (const auto* channel : { &left, &right })
        {
            const double v = std::max (-1.0, std::min (1.0, (*channel)[i]));
            const auto sample = (int32_t) std::lround (v * 8388607.0);
            putLE (bytes, (uint32_t) sample, 3);
        }
    }

    std::FILE* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
        return false;

    const bool written = std::fwrite (bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose (file) == 0 && written;
}

} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }

    const Shape shapes[] = {
        //  file                 frames  pre    attack  rt60  bright   dark    lowcut refl level  kind             seed
        { "Hall.wav",           217423, 0.018, 0.060,  3.4,  9000.0,  1800.0, 40.0,  14,  0.25, Shape::diffuse, 1 },
        { "Room.wav",           132300, 0.006, 0.012,  1.5,  10000.0, 2500.0, 60.0,  18,  0.45, Shape::diffuse, 2 },
        { "Room Small LR.wav",   68552, 0.002, 0.004,  0.35, 12000.0, 4000.0, 80.0,  22,  0.60, Shape::diffuse, 3 },
        { "Lofi LR.wav",        218618, 0.010, 0.030,  2.6,  5000.0,  1500.0, 250.0, 10,  0.30, Shape::lofi,    4 },
        { "Space.wav",          219395, 0.040, 0.400,  4.2,  14000.0, 5000.0, 30.0,  4,   0.10, Shape::diffuse, 5 },
        { "Spring1 LR.wav",     143156, 0.004, 0.010,  2.2,  6000.0,  2000.0, 120.0, 2,   0.20, Shape::spring,  6 },
    };

    const std::string folder = argv[1];

    for (const auto& shape : shapes)
    {
        auto left = makeChannel (shape, 0);
        auto right = makeChannel (shape, 1);

        double peak = 0.0, energyLeft = 0.0, energyRight = 0.0;
        for (size_t i = 0; i < left.size(); ++i)
        {
            peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
            energyLeft += left[i] * left[i];
            energyRight += right[i] * right[i];
        }

        // Unit energy in the louder channel, so the reverb keeps the loudness of what it is fed
        // (a long dense tail scaled to its peak would add 15 to 30 dB); the peak stays at or
        // below -3 dBFS.
        const double energy = std::max (energyLeft, energyRight);
        const double gain = peak > 0.0 ? std::min (std::pow (10.0, -3.0 / 20.0) / peak, 1.0 / std::sqrt (energy)) : 1.0;
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] *= gain;
            right[i] *= gain;
        }

        const auto path = folder + "/" + shape.fileName;
        if (! writeWav (path, left, right))
        {
            std::fprintf (stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }

    return 0;
}
