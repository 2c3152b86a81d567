// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_PeakMeterModule.h"

namespace mivo
{

// Collects the largest magnitude per channel sample by sample and, at a steady sample count, turns
// it into a held level that another thread can read. The peaks and the countdown carry over
// between blocks, so the update rate doesn't depend on the block size. The levels are atomics and
// get their starting value here.
mivo_PeakMeterModule::mivo_PeakMeterModule (const juce::String& moduleID, const juce::String& displayName)
    : ombrixal::ModuleBase (moduleID, displayName)
{
    for (auto& level : levels)
        level.store (0.0f, std::memory_order_relaxed);
}

void mivo_PeakMeterModule::clearLevels() noexcept
{
    peaks.fill (0.0f);

    for (auto& level : levels)
        level.store (0.0f, std::memory_order_relaxed);

    samplesToNextUpdate = 0;
}

void mivo_PeakMeterModule::reset()
{
    clearLevels();
}

void mivo_PeakMeterModule::prepare (const ombrixal::PrepareInfo& info)
{
    // The peak and level arrays have two entries, so the channel count must not exceed that.
    numChannels = juce::jlimit (0, maximumChannels, info.numChannels);
    // At 48000 Hz this is 1600 samples; fractions are cut off.
    updatePeriodSamples = (int) (info.sampleRate / (double) updateRateHz);
    clearLevels();
}

void mivo_PeakMeterModule::process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context)
{
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int channels = juce::jmin (buffer.getNumChannels(), numChannels);

    if (numSamples < 1)
        return;

    const auto* const* data = buffer.getArrayOfReadPointers();

    for (int i = 0; i < numSamples; ++i)
    {
        for (int c = 0; c < channels; ++c)
        {
            const float magnitude = std::abs (data[c][i]);

            if (magnitude > peaks[(size_t) c])
                peaks[(size_t) c] = magnitude;
        }

        if (samplesToNextUpdate != 0)
        {
            --samplesToNextUpdate;
            continue;
        }

        for (int c = 0; c < channels; ++c)
        {
            auto& level = levels[(size_t) c];
            const float held = level.load (std::memory_order_relaxed);
            const float peak = peaks[(size_t) c];
            // A higher peak is taken at once, otherwise the level decays: held 0.5 with peak 0.3
            // gives 0.475.
            level.store (peak > held ? peak : (float) ((double) held * 0.95), std::memory_order_relaxed);
            peaks[(size_t) c] = 0.0f;
        }

        samplesToNextUpdate = updatePeriodSamples;

        if (levelsRead.exchange (false))
            peaks.fill (0.0f);

        // The updating sample counts towards the period: 1470 becomes 1469, so updates fall
        // exactly 1470 samples apart.
        --samplesToNextUpdate;
    }
}

std::pair<float, float> mivo_PeakMeterModule::getLevels()
{
    levelsRead.exchange (true);
    return { levels[1].load (std::memory_order_relaxed), levels[0].load (std::memory_order_relaxed) };
}

} // namespace mivo
