// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/ModulatedDelay.h"

namespace ombrixal
{

void ModulatedDelay::prepare (const PrepareInfo& info)
{
    sampleRate = info.sampleRate;
    const int length = juce::jmax (1, (int) ((double) maxSeconds * sampleRate));
    // A power of two lets process() wrap indices with a bit mask: 96000 samples become 131072.
    bufferSize = juce::nextPowerOfTwo (length);
    writeIndex = 0;

    delayBuffer.setSize (juce::jmax (0, info.numChannels), bufferSize);
    delayBuffer.clear();
    modulationBuffer.setSize (1, juce::jmax (0, info.maximumBlockSize));
    modulationBuffer.clear();

    delayTime.prepare (info);
    feedback.prepare (info);
    depth.prepare (info);
    mix.prepare (info);
}

void ModulatedDelay::reset() noexcept
{
    // Drops the old echoes along with the smoothers' values; the buffer size and sample rate stay
    // as prepared.
    delayBuffer.clear();
    delayTime.reset();
    feedback.reset();
    depth.reset();
    mix.reset();
    writeIndex = 0;
}

void ModulatedDelay::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    // Never beyond the modulation buffer: owners split longer blocks.
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples(), modulationBuffer.getNumSamples());
    const int numChannels = juce::jmin (buffer.getNumChannels(), delayBuffer.getNumChannels());

    // Also covers a call before prepare, when the modulation buffer is still empty.
    if (numSamples <= 0 || bufferSize <= 0)
        return;

    const int mask = bufferSize - 1;
    // The margin keeps the four points of the interpolation within the recorded past at the
    // longest delay: 1021 samples for a buffer of 1024.
    const double longestDelay = juce::jmax (1.0, (double) bufferSize - 3.0);
    auto* modulation = modulationBuffer.getWritePointer (0);
    auto* const* data = buffer.getArrayOfWritePointers();
    auto* const* lines = delayBuffer.getArrayOfWritePointers();

    // Maps -1..1 to 0..1. A buffer left at zero gives 0.5, a steady offset of half the depth.
    for (int i = 0; i < numSamples; ++i)
        modulation[i] = (modulation[i] + 1.0f) * 0.5f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float fb = feedback.getNextValue();
        const float mx = mix.getNextValue();
        const float dp = depth.getNextValue();
        float m = modulation[i];

        for (int c = 0; c < numChannels; ++c)
        {
            // Mirrors the modulation for the second channel, so 0.2 becomes 0.8; m is read afresh
            // for each sample.
            if (invertRight && c == 1)
                m = 1.0f - m;

            // Advances once per channel: in stereo its ramps take half their time.
            const float dt = delayTime.getNextValue();
            // Delay and depth are in seconds: 0.010 + 0.004 * 0.5 is 0.012 s, or 576 samples at
            // 48000 Hz.
            double d = (double) (dt + dp * m) * sampleRate;

            if (! (d >= 1.0))
                d = 1.0;                 // at least one sample, also for a value that is not a number
            else if (d > longestDelay)
                d = longestDelay;        // keeps the read index a defined integer

            // The delay is shorter than the buffer or equal to it at the smallest size, so one
            // addition is enough to wrap.
            double r = (double) writeIndex - d;
            if (r < 0.0)
                r += (double) bufferSize;

            // r is not negative here, so the cast rounds down and t is the fraction between x1 and
            // x2.
            const int j = (int) r;
            const float t = (float) (r - (double) j);
            const float* line = lines[c];
            // For j = 0 the mask turns -1 into the last index.
            const float x0 = line[(j - 1) & mask];
            const float x1 = line[j & mask];
            const float x2 = line[(j + 1) & mask];
            const float x3 = line[(j + 2) & mask];

            // Catmull-Rom
            const float y = ((((x3 - x0) * 0.5f + (x1 - x2) * 1.5f) * t
                              + (x0 - 2.5f * x1 + 2.0f * x2 - 0.5f * x3)) * t
                             + (x2 - x0) * 0.5f) * t
                            + x1;

            // Kept in a local because the output overwrites the same sample, and the dry part
            // still needs it.
            const float input = data[c][i];
            lines[c][writeIndex] = fb * y + input;
            data[c][i] = (float) ((double) mx * (double) y + (1.0 - (double) mx) * (double) input);
        }

        // Moves only after all channels have read and written, as they share one position.
        writeIndex = (writeIndex + 1) & mask;
    }

    // The mapping above works in place, so values left here would be mapped twice: 0.5 would
    // become 0.75 in the next block.
    std::fill (modulation, modulation + numSamples, 0.0f);
}

} // namespace ombrixal
