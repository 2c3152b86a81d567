// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace ombrixal
{

/** Zero-latency partitioned convolution of up to two channels with their own impulse responses.

    The first 64 taps are convolved directly; the rest of the response is split into uniform
    partition stages of 64, 512 and 4096 samples, each stage's frequency-domain work spread over
    the 64-sample steps of its own block so that no block pays for a whole large transform: the
    4096 stage splits its transforms into eight interleaved bin classes, one class per step.
    Output is wet only. Every call returns 0 on success or an error number and then changes nothing.

    Threads: initialise, the settings and setImpulseResponse allocate and must not run while
    process runs (the owner keeps them apart); process and reset never allocate, lock or wait.
*/
class ConvolutionEngine
{
public:
    enum Result
    {
        ok = 0,
        errorNotInitialised = 1,
        errorBadArgument = 2,
        errorUnknownParameter = 3,
        errorOutOfRange = 4,
        errorNoFreeBand = 5,
        errorUnknownBand = 6
    };

    /** Numbered settings; each takes effect on the next response given to setImpulseResponse
        (except the block limit). The values in brackets leave the sound unchanged. */
    enum ParameterId
    {
        wetGainParameter = 102,          // linear gain of the response, 0..4 [1]
        preDelayParameter = 103,         // whole samples of silence before the response, 0..96000 [0]
        rateConversionParameter = 104,   // 1: a response at another rate is resampled to ours; 0: used as is [1]
        reverseParameter = 105,          // 1: the response is played backwards [0]
        blockLimitParameter = 108        // largest block process is handed, 1..initialised size
    };

    /** Band kinds: a high cut (low-pass) or a low cut (high-pass); two banks of them, cascaded. */
    enum BandKind { highCutBand = 0, lowCutBand = 1 };
    static constexpr int maximumBands = 8;

    struct BandHandle
    {
        int index = -1;
        bool isEmpty() const noexcept { return index < 0; }
    };

    ConvolutionEngine();
    ~ConvolutionEngine();

    /** [preparing thread] Sizes the engine and plans its transforms. Clears any response. */
    int initialise (int sampleRateHz, int numChannels, int maximumBlockSize);
    bool isInitialised() const noexcept { return initialised; }

    /** [worker thread] */
    int setParameter (int id, float value);
    float getParameter (int id) const noexcept;

    /** [worker thread] A new equaliser band of a kind in bank 0 or 1; open until it is set. */
    int createBand (int kind, int bank, BandHandle& handle);
    /** [worker thread] Frequency in Hz (10..24000), resonance 0..12 dB, steepness 0 (12 dB/oct) or 1 (24 dB/oct).
        A high cut at 20 kHz or above (or above 0.45 of the rate) and a low cut at 10 Hz or below stay open. */
    int setBand (BandHandle handle, float frequencyHz, float resonanceDb, float steepness);
    /** [worker thread] Forgets the band; the handle becomes empty. */
    int removeBand (BandHandle& handle);

    /** [worker thread] Level factors (0.5..1.5) of the left and right response: index 0 for the
        response itself, index 1 for the inputs; both multiply the next response. */
    int setFactors (float left, float right, int index);

    /** [worker thread] Copies, shapes and partitions a response of any length and channel count at its own
        rate (1000..768000 Hz). A response at another rate is resampled with its level kept. */
    int setImpulseResponse (const float* const* channels, int numFrames, int numChannels, int sampleRateHz);

    /** [audio thread] Clears the signal history; the response stays. */
    int reset (int, int) noexcept;

    /** [audio thread] Convolves numSamples samples of each channel; input may equal output.
        A call with no buffers and 0 samples does nothing and succeeds. */
    int process (const float* const* input, float* const* output, int numChannels, int numSamples) noexcept;

    int getLatencySamples() const noexcept { return 0; }
    int getSampleRate() const noexcept { return sampleRate; }
    int getNumChannels() const noexcept { return numChannels; }
    /** Length in frames of the loaded response at the engine's rate (after resampling and pre-delay). */
    int getResponseLength() const noexcept { return responseLength; }

    static constexpr int headSize = 64;

private:
    struct Stage;
    struct Channel;
    struct Band
    {
        bool used = false;
        int kind = 0;
        int bank = 0;
        float frequencyHz = 0.0f;
        float resonanceDb = 0.0f;
        float steepness = 0.0f;
    };

    void shapeResponse (std::vector<std::vector<double>>& response, int& rateHz) const;
    void runBoundary (Channel& channel) noexcept;

    bool initialised = false;
    int sampleRate = 0;
    int numChannels = 0;
    int maximumBlock = 0;
    int blockLimit = 0;
    int responseLength = 0;

    float wetGain = 1.0f;
    int preDelay = 0;
    bool rateConversion = true;
    bool reverse = false;
    float factors[2][2] { { 1.0f, 1.0f }, { 1.0f, 1.0f } };
    Band bands[maximumBands];

    std::vector<std::unique_ptr<Channel>> channels;
};

} // namespace ombrixal
