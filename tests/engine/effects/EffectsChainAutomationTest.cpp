// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OmbrixalMivoAudioProcessor.h"
#include "support/AllocationCounter.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

/** A transport that jumps around, with pre-roll positions and tempos of 0 or less. */
struct WanderingPlayHead : juce::AudioPlayHead
{
    // Hands out the three fields that the test rewrites before each block; all other position data
    // stays unset.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setPpqPosition (ppq);
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        return info;
    }

    double ppq = 0.0;
    double bpm = 120.0;
    bool playing = false;
};

// Collects the parameters of the four effect modules by identifier prefix. No prefix is the start
// of another, so a parameter is added at most once. The pointers belong to the processor and must
// not outlive it.
std::vector<juce::RangedAudioParameter*> effectParameters (juce::AudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> found;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            for (const char* prefix : { "Effects1", "Effects2", "Movement", "EQ" })
                if (ranged->getParameterID().startsWith (prefix))
                    found.push_back (ranged);

    return found;
}

} // namespace

TEST (EffectsChain, AutomatingEveryEffectParameterDuringPlaybackStaysFiniteAndAllocatesNothing)
{
    // Declared ahead of the processors so that it outlives each of them.
    test::TemporaryRoot root;
    const int blockSizes[] = { 1, 2, 7, 16, 64, 333, 512, 1024, 2048 };

    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        OmbrixalMivoAudioProcessor processor;
        WanderingPlayHead playHead;
        processor.setPlayHead (&playHead);
        // Prepared for 2048 samples, the largest block size in the list.
        processor.prepareToPlay (sampleRate, 2048);

        auto parameters = effectParameters (processor);
        // Two effects modules with 5 parameters each, 4 for movement and 7 for the EQ, 21 in all.
        // A new parameter in one of these modules needs this sum changed.
        ASSERT_EQ (parameters.size(), 5u + 5u + 4u + 7u);

        // Seeded from the sample rate, so a failing run can be repeated exactly while each rate
        // gets its own sequence.
        std::mt19937 random ((unsigned) sampleRate);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        std::shuffle (parameters.begin(), parameters.end(), random);

        juce::AudioBuffer<float> stereo (2, 2048), mono (1, 2048);
        juce::MidiBuffer midi;
        size_t next = 0;
        long allocations = 0;

        for (const int blockSize : blockSizes)
        {
            // About 6000 samples per block size but at least 4 blocks: size 1 gets 6000 blocks,
            // size 2048 gets 4 instead of 2.
            const int blocks = juce::jmax (4, 6000 / blockSize);

            for (int b = 0; b < blocks; ++b)
            {
                // A few parameters per block, each to a random point of its range or one of its ends.
                for (int k = 0; k < 3; ++k)
                {
                    // About 15 % of the draws go to each end of the range, which a uniform draw
                    // would hardly hit exactly; the rest land anywhere in 0..1.
                    const float choice = unit (random);
                    const float value = choice < 0.15f ? 0.0f : choice > 0.85f ? 1.0f : unit (random);
                    // The counter runs on across blocks and block sizes, so with 21 parameters and
                    // three per block each one changes every seventh block.
                    parameters[next++ % parameters.size()]->setValueNotifyingHost (value);
                }

                // Positions from -8 up to 32 quarter notes, unrelated to the previous block, so
                // each block may be a jump.
                playHead.ppq = (double) unit (random) * 40.0 - 8.0;
                playHead.bpm = std::array<double, 5> { 0.0, -20.0, 120.0, 999.0, 1.0e9 }[(size_t) b % 5];
                playHead.playing = unit (random) > 0.3f;

                // Blocks 3, 10, 17 and so on are mono. As every size runs at least 4 blocks, each
                // meets a change from stereo to mono.
                auto& buffer = b % 7 == 3 ? mono : stereo;
                juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), 0, blockSize);

                // Fresh noise each time, since the buffer still holds the output of an earlier
                // block.
                for (int c = 0; c < block.getNumChannels(); ++c)
                    for (int i = 0; i < blockSize; ++i)
                        block.setSample (c, i, unit (random) - 0.5f);

                {
                    // The guard spans processBlock alone; the parameter changes above and the
                    // checks below may allocate without being counted.
                    test::AllocationGuard guard;
                    processor.processBlock (block, midi);
                    allocations += guard.count();
                }

                for (int c = 0; c < block.getNumChannels(); ++c)
                    for (int i = 0; i < blockSize; ++i)
                        ASSERT_TRUE (std::isfinite (block.getSample (c, i)))
                            << sampleRate << " Hz, block " << blockSize << ", channel " << c << ", sample " << i;
            }
        }

        EXPECT_EQ (allocations, 0) << sampleRate;
        // The play head is destroyed before the processor, being declared after it, so the
        // processor's pointer to it is cleared first.
        processor.setPlayHead (nullptr);
    }
}

TEST (EffectsChain, ModulesStandInChainOrder)
{
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;
    juce::StringArray ids;

    for (auto& module : processor.getCore().getModules())
        ids.add (module->getModuleInfo().id);

    // Other modules sit between these; only the relative order is checked here.
    juce::StringArray ours;

    for (const auto& id : ids)
        if (juce::StringArray { "Effects1", "Effects2", "Movement", "EQ", "PeakMeter" }.contains (id))
            ours.add (id);

    EXPECT_EQ (ours.joinIntoString (","), "Effects1,Effects2,Movement,EQ,PeakMeter");
    // This one is an absolute position: no module of any kind may follow the peak meter.
    EXPECT_EQ (ids[ids.size() - 1], "PeakMeter");
}
