// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/FIRFilter.h"

namespace ombrixal
{

// Low-pass filtering whose taps can change while audio runs. Parameter writes land in atomics; the
// thread polls them, designs new taps and marks them ready, and the audio call moves them into the
// unheard convolution bank, then crossfades to it. The busy flag guards the taps and applied
// settings between the two threads, and neither side blocks on it. prepare must run before
// process, which returns early while the work buffers are empty.
FIRFilter::FIRFilter() : juce::Thread ("FIRFilter") {}

FIRFilter::~FIRFilter()
{
    if (! threadShouldExit())
        stopThread (-1);
}

juce::AudioBuffer<float> FIRFilter::design (float cutoff, float transitionAmount, double rate)
{
    juce::AudioBuffer<float> taps (1, order + 1);
    taps.clear();
    // The width is relative to the rate: 1000 Hz with transition 1 at 44100 Hz gives about 0.023.
    const auto width = (float) ((double) transitionAmount * (double) cutoff / rate);

    // The negated comparisons also catch NaN, which would slip through direct tests such as rate
    // <= 0.
    if (! (rate > 0.0) || ! (cutoff > 0.0f) || ! ((double) cutoff <= rate * 0.5) || ! (width > 0.0f && width <= 0.5f))
    {
        taps.setSample (0, order / 2, 1.0f);
        return taps;
    }

    auto coefficients = juce::dsp::FilterDesign<float>::designFIRLowpassTransitionMethod (cutoff, rate, (size_t) order, width, 4.0f);
    taps.copyFrom (0, 0, coefficients->getRawCoefficients(), juce::jmin (order + 1, (int) coefficients->getFilterOrder() + 1));
    return taps;
}

void FIRFilter::setParameter (int index, float value) noexcept
{
    switch (index)
    {
        case 0: cutoffHz.store (value); break;
        case 1: transition.store (value); break;
        case 2: attenuation.store (value); break;
        default: break;
    }
}

bool FIRFilter::tryTakeBusy() noexcept
{
    bool expected = false;
    // The loser gets false at once and tries again on its next pass, so the audio thread never
    // waits here.
    return busy.compare_exchange_strong (expected, true);
}

void FIRFilter::prepare (const PrepareInfo& info)
{
    stopThread (-1);   // wait for the designer without a limit

    sampleRate = info.sampleRate;
    const int channels = juce::jlimit (1, 2, info.numChannels);
    const int samples = juce::jmax (1, info.maximumBlockSize);

    for (auto& buffer : work)
    {
        buffer.setSize (channels, samples);
        buffer.clear();
    }

    crossfader.setSampleRate (sampleRate);
    crossfader.reset();
    // Five filter lengths: 5120 samples, about 0.116 s at 44100 Hz.
    crossfader.setRampSeconds ((float) (order * 5 / sampleRate));

    for (auto& c : convolution)
        c.prepare ({ sampleRate, (juce::uint32) samples, (juce::uint32) channels });

    // Designing here, while the thread is stopped, has taps ready for the first process call; run
    // then redesigns only after a change.
    applied = getPendingSettings();
    designNow();
    busy.store (false);
    startThread (juce::Thread::Priority::normal);
}

void FIRFilter::reset() noexcept
{
    for (auto& c : convolution)
        c.reset();

    heardBank = 0;
    switchPending = false;
    // Share 0 selects work[0], matching heardBank 0.
    crossfader.getSmoother().setTarget (0.0f, true);
}

void FIRFilter::designNow()
{
    waiting = std::make_unique<juce::AudioBuffer<float>> (design (applied.cutoffHz, applied.transition, sampleRate));
    ready.store (true);
}

void FIRFilter::run()
{
    while (! threadShouldExit())
    {
        if (tryTakeBusy())
        {
            const auto next = getPendingSettings();

            if (! (next == applied))
            {
                applied = next;
                designNow();
            }

            busy.store (false);
        }

        // Sleeping after busy is released leaves the audio thread free to take the taps.
        wait (pollMilliseconds);
    }
}

void FIRFilter::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const int maximum = work[0].getNumSamples();
    const int channels = juce::jmin (buffer.getNumChannels(), work[0].getNumChannels());
    const int total = juce::jmin (context.numSamples, buffer.getNumSamples());

    if (maximum == 0)
        return;

    // Larger blocks are split to fit the work buffers: 1200 samples with a maximum of 512 run as
    // 512, 512 and 176.
    for (int start = 0; start < total; start += maximum)
    {
        const int n = juce::jmin (maximum, total - start);

        // Both banks are fed even when one is unheard, so its signal history is current when the
        // fade begins.
        for (int b = 0; b < 2; ++b)
        {
            for (int c = 0; c < channels; ++c)
            {
                if (buffer.hasBeenCleared())
                    work[b].clear (c, 0, n);
                else
                    work[b].copyFrom (c, 0, buffer, c, start, n);
            }

            juce::dsp::AudioBlock<float> block (work[b].getArrayOfWritePointers(), (size_t) channels, (size_t) n);
            convolution[b].process (juce::dsp::ProcessContextReplacing<float> (block));
        }

        juce::AudioBuffer<float> out (buffer.getArrayOfWritePointers(), channels, start, n);
        ProcessContext chunk;
        chunk.numSamples = n;
        crossfader.process (out, work[0], work[1], chunk);
    }

    // Checked before the handover below, so a newly loaded bank runs unheard for one call before
    // its fade is requested.
    if (switchPending)
    {
        crossfader.setMix ((float) heardBank);
        switchPending = false;
    }

    if (! tryTakeBusy())
        return;

    // During a fade both banks are audible, so loading waits until it ends.
    if (ready.load() && ! crossfader.getSmoother().isSmoothing() && waiting != nullptr)
    {
        heardBank ^= 1;
        convolution[heardBank].loadImpulseResponse (std::move (*waiting), sampleRate, juce::dsp::Convolution::Stereo::no,
                                                    juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
        switchPending = true;
        // The moved-from buffer stays non-null, so this flag is what prevents loading it twice.
        ready.store (false);
    }

    busy.store (false);
}

} // namespace ombrixal
