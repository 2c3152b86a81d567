// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"

#include <cmath>
#include <deque>
#include <random>

namespace test
{

/** Stands in for the parameter tree: owns one raw value per parameter of a module, at its default. */
class ModuleParameters
{
public:
    // Creates the parameters and points the module's value list at this object's atomics in the
    // same order. Pointers from an earlier set are cleared, so the latest instance made for a
    // module drives it.
    explicit ModuleParameters (ombrixal::IModule& moduleToDrive) : module (moduleToDrive)
    {
        parameters = module.createParameters();
        auto& values = module.getModuleInfo().parameterValues;
        values.clear();

        for (auto& parameter : parameters)
        {
            // The default is converted to its raw value, since modules read raw values: an amount
            // of 25 % is stored as 25, not 0.25.
            rawValues.emplace_back (parameter->convertFrom0to1 (parameter->getDefaultValue()));
            values.push_back (&rawValues.back());
        }
    }

    // The index is the position in createParameters. The value is neither clipped to the range nor
    // checked, and the index must be valid.
    void set (size_t index, float rawValue) { rawValues[index].store (rawValue); }

    ombrixal::ParameterList parameters;

private:
    // Not owned. The module must outlive this object, and must not process after it is gone, as
    // its value pointers lead here.
    ombrixal::IModule& module;
    // Atomics can be neither copied nor moved, which also rules out a vector that grows.
    std::deque<std::atomic<float>> rawValues;   // stable addresses
};

// Only the block length is set; the other fields keep their defaults.
inline ombrixal::ProcessContext contextFor (int numSamples)
{
    ombrixal::ProcessContext context;
    context.numSamples = numSamples;
    return context;
}

// Announces two channels in every case, even when mono buffers follow.
inline void prepare (ombrixal::IModule& module, double sampleRate, int maximumBlockSize)
{
    module.prepare ({ sampleRate, 2, maximumBlockSize });
}

/** Processes the whole buffer through a module or an engine in blocks of blockSize samples. */
template <typename Processor>
void render (Processor& module, juce::AudioBuffer<float>& buffer, int blockSize)
{
    // blockSize must be above 0, or the loop would not advance.
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
        // The view shares memory with the buffer, so the result replaces the input in place.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        auto context = contextFor (n);
        module.process (block, context);
    }
}

// Repeatable for a given seed. The channels are filled one after the other from one generator, so
// they differ from each other.
inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, unsigned seed = 1, float level = 0.5f)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-level, level);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, distribution (generator));

    return buffer;
}

// Computes each phase from the sample index in double precision, so no error builds up over long
// buffers; all channels are alike.
inline juce::AudioBuffer<float> sine (double hz, double sampleRate, int numSamples, int numChannels = 2)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / sampleRate));

    return buffer;
}

inline double rmsBetween (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double sum = 0.0;

    for (int i = start; i < end; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    // end is exclusive. An empty range yields 0 instead of a division by zero.
    return std::sqrt (sum / juce::jmax (1, end - start));
}

// Checks the first numSamples of every channel; the buffer must be at least that long.
inline bool allFinite (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;

    return true;
}

// Equality of bits, stricter than ==: 0.0 and -0.0 differ, while NaNs with the same bits match.
// The sizes are compared first so that memcmp stays within both buffers.
inline bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

} // namespace test
