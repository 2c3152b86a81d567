// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"

namespace ombrixal
{

/** A whole-sample delay line of up to maxDelay samples, one line per channel. */
class FixedDelay
{
public:
    explicit FixedDelay (int maximumDelaySamples) : maxDelay (juce::jmax (0, maximumDelaySamples)) {}

    /** [preparing thread] May allocate. */
    void prepare (const PrepareInfo& info)
    {
        writeIndex = 0;
        bufferSize = (int) juce::nextPowerOfTwo (maxDelay + 1);   // smallest power of two above maxDelay
        buffer.setSize (juce::jmax (1, info.numChannels), bufferSize, false, false, false);
        buffer.clear();
        sampleRate = info.sampleRate;
    }

    void reset() noexcept
    {
        buffer.clear();
        writeIndex = 0;
    }

    /** [audio thread] A change of delay clears the line, so the new delay starts from silence. */
    void setDelay (int samples) noexcept
    {
        const int limited = juce::jlimit (0, maxDelay, samples);

        if (limited != delay)
        {
            delay = limited;
            reset();
        }
    }

    /** [audio thread] In place; channels beyond the prepared count pass unchanged. */
    void process (juce::AudioBuffer<float>& block, const ProcessContext& context) noexcept
    {
        if (bufferSize == 0)
            return;

        const int numChannels = juce::jmin (block.getNumChannels(), buffer.getNumChannels());
        const int numSamples = juce::jmin (context.numSamples, block.getNumSamples());
        const int mask = bufferSize - 1;
        auto* const* io = block.getArrayOfWritePointers();
        auto* const* lines = buffer.getArrayOfWritePointers();

        for (int i = 0; i < numSamples; ++i)
        {
            int readIndex = writeIndex - delay;
            if (readIndex < 0)
                readIndex += bufferSize;

            for (int c = 0; c < numChannels; ++c)
            {
                lines[c][writeIndex] = io[c][i];   // write before read: a delay of 0 passes through
                io[c][i] = lines[c][readIndex & mask];
            }

            writeIndex = (writeIndex + 1) & mask;
        }
    }

    int getDelay() const noexcept { return delay; }
    int getMaxDelay() const noexcept { return maxDelay; }
    int getBufferSize() const noexcept { return bufferSize; }

private:
    double sampleRate = 44100.0;
    juce::AudioBuffer<float> buffer;
    int maxDelay = 0;
    int delay = 0;
    int bufferSize = 0;
    int writeIndex = 0;
};

} // namespace ombrixal
