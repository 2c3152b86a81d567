// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/ResamplerEngine.h"

namespace ombrixal
{

ResamplerEngine::ResamplerEngine()
{
    for (auto* filter : { &preIIR, &postIIR })
    {
        filter->setParameter (0, 2.0f);     // Chebyshev type II
        filter->setParameter (2, 1.0f);
        filter->setParameter (3, -0.1f);
        filter->setParameter (4, -90.0f);
    }

    for (auto* filter : { &preFIR, &postFIR })
    {
        filter->setParameter (1, 1.0f);
        filter->setParameter (2, -96.0f);
    }
}

void ResamplerEngine::setParameter (int index, float value) noexcept
{
    switch (index)
    {
        case 0:
        {
            const double rate = juce::jmax (1.0, (double) value);   // a rate of 0 would hold forever
            targetRate.store (rate);
            cutoff.store ((float) (rate * 0.5));
            break;
        }
        case 1: firKind = false; break;
        case 2: preFilterOn.store (value != 0.0f); break;
        case 3: postFilterOn.store (value != 0.0f); break;
        case 4: preFIR.setParameter (1, value); postFIR.setParameter (1, value); break;
        case 5: preFIR.setParameter (2, value); postFIR.setParameter (2, value); break;
        default: break;
    }
}

void ResamplerEngine::prepare (const PrepareInfo& info)
{
    hostRate = info.sampleRate;
    maximumBlockSize = juce::jmax (1, info.maximumBlockSize);
    held[0] = held[1] = 0.0;

    // the designers' first design is made with the real cutoff, not their 1 kHz default
    preIIR.setParameter (1, cutoff.load());
    postIIR.setParameter (1, cutoff.load());

    preFIR.prepare (info);
    preIIR.prepare (info);
    postFIR.prepare (info);
    postIIR.prepare (info);

    oversampler.initProcessing ((size_t) maximumBlockSize);
    work.setSize (2, oversamplingFactor * maximumBlockSize);
    work.clear();
    compensation.prepare (info);
}

void ResamplerEngine::reset() noexcept
{
    holdPhase = 0.0;
    held[0] = held[1] = 0.0;
    preFIR.reset();
    postFIR.reset();
    preIIR.reset();
    postIIR.reset();
    compensation.reset();
}

int ResamplerEngine::getLatency() const noexcept
{
    float latency = oversampler.getLatencyInSamples();

    if (firKind)
        latency += (float) (preFIR.getLatency() + postFIR.getLatency());

    return (int) latency;
}

void ResamplerEngine::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    if (maximumBlockSize == 0 || buffer.getNumChannels() == 0)
        return;

    const int total = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int channels = juce::jmin (2, buffer.getNumChannels());
    const bool inputClear = buffer.hasBeenCleared();

    // blocks longer than prepared are taken in chunks of the prepared size
    for (int start = 0; start < total; start += maximumBlockSize)
    {
        const int n = juce::jmin (maximumBlockSize, total - start);

        // The oversampler and the filters are prepared for two channels: a mono block gets a
        // silent scratch partner, so every stage sees the channel count it was prepared for.
        float* pointers[2] { buffer.getWritePointer (0, start),
                             channels > 1 ? buffer.getWritePointer (1, start) : work.getWritePointer (1) };
        if (channels < 2)
            juce::FloatVectorOperations::clear (pointers[1], n);

        juce::AudioBuffer<float> block (pointers, 2, n);

        if (inputClear)
            block.clear();

        processChunk (block, n);
    }
}

void ResamplerEngine::processChunk (juce::AudioBuffer<float>& block, int n) noexcept
{
    ProcessContext chunk;
    chunk.numSamples = n;
    const float rateCutoff = cutoff.load();
    const bool pre = preFilterOn.load();
    const bool post = postFilterOn.load();

    // 1. anti-alias low-pass at half the target rate
    if (pre)
    {
        if (firKind)
        {
            preFIR.setParameter (0, rateCutoff - rateCutoff / 5.0f);
            preFIR.process (block, chunk);
        }
        else
        {
            preIIR.setParameter (1, rateCutoff);
            preIIR.process (block, chunk);
        }
    }

    // 2. and 3. up to eight times the host rate
    const int channels = block.getNumChannels();
    juce::dsp::AudioBlock<float> hostBlock (block.getArrayOfWritePointers(), (size_t) channels, (size_t) n);
    auto up = oversampler.processSamplesUp (hostBlock);
    const int N = (int) up.getNumSamples();

    // 4. sample-and-hold re-captured every ratio oversampled samples
    const double ratio = oversamplingFactor * hostRate / targetRate.load();
    double p = holdPhase;

    for (int i = 0; i < N; ++i)
    {
        if (p < 1.0)
        {
            const double t = p;
            const int j = juce::jmin (i + 1, N - 1);

            for (int c = 0; c < channels; ++c)
            {
                const float* x = up.getChannelPointer ((size_t) c);
                held[c] = (double) x[i] + (double) (x[j] - x[i]) * t;
            }

            p = juce::jmax (ratio + t, 1.0) - 1.0;
        }
        else
        {
            p -= 1.0;
        }

        for (int c = 0; c < channels; ++c)
            up.getChannelPointer ((size_t) c)[i] = (float) held[c];
    }

    holdPhase = p;

    // 5. back to the host rate
    oversampler.processSamplesDown (hostBlock);

    // 6. low-pass of the staircase's images
    if (post)
    {
        if (firKind)
        {
            postFIR.setParameter (0, rateCutoff - rateCutoff / 5.0f);
            postFIR.process (block, chunk);
        }
        else
        {
            postIIR.setParameter (1, rateCutoff);
            postIIR.process (block, chunk);
        }
    }

    // 7. FIR kind: make up for a switched-off filter's latency
    if (firKind)
    {
        const int delay = juce::jlimit (0, 4096, (pre ? 0 : preFIR.getLatency()) + (post ? 0 : postFIR.getLatency()));
        if (delay != compensation.getDelay())
            compensation.setDelay (delay);
        compensation.process (block, chunk);
    }
}

} // namespace ombrixal
