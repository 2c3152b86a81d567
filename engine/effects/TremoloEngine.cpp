// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/TremoloEngine.h"

#include "engine/dsp/BlockChunks.h"

namespace ombrixal
{

// Multiplies the audio by a gain that a sine moves between 1 and 1 - depth. processChunk() first
// fills the one-channel modulation buffer, then derives two opposite gains from it for each
// sample. prepare() sets that buffer's length, which is also the chunk length process() uses.
void TremoloEngine::setParameter (int index, float value) noexcept
{
    switch (index)
    {
        case rateHz: rate = value; break;
        case depth:  depthSmoother.setTarget (value, false); break;
        case stereo: stereoOn = value != 0.0f; break;
        default: break;
    }
}

void TremoloEngine::prepare (const PrepareInfo& info)
{
    modulationSource.prepare (info);
    depthSmoother.prepare (info);
    modulationBuffer.setSize (1, juce::jmax (0, info.maximumBlockSize));
    modulationBuffer.clear();
}

void TremoloEngine::reset() noexcept
{
    modulationSource.reset();
    depthSmoother.reset();
}

void TremoloEngine::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    forEachChunk (buffer, context, modulationBuffer.getNumSamples(),
                  [this] (juce::AudioBuffer<float>& chunk, const ProcessContext& chunkContext)
                  { processChunk (chunk, chunkContext); });
}

void TremoloEngine::processChunk (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    modulationSource.setShape (ModulationSource::sinePair);
    modulationSource.setRate1 (rate);
    // Both rates are equal and the mix is 0, so the sine pair acts as one sine.
    modulationSource.setRate2 (rate);
    modulationSource.setMix (0.0f);
    modulationSource.setGlide (0.0f);
    modulationSource.process (modulationBuffer, context);

    const int numSamples = context.numSamples;
    const int numChannels = buffer.getNumChannels();
    const float* modulation = modulationBuffer.getReadPointer (0);
    auto* const* data = buffer.getArrayOfWritePointers();

    for (int i = 0; i < numSamples; ++i)
    {
        // Stepped once per sample outside the channel loop, so all channels share the same depth.
        const double d = depthSmoother.getNextValue();
        // Maps -1..1 to 0..1. With depth 0.5 and modulation 1, gainA is 0.5 and gainB is 1; the
        // two gains always add up to 2 - d.
        const double m = 0.5 * (double) modulation[i] + 0.5;
        const double gainA = 1.0 - d * m;
        const double gainB = 1.0 - d * (1.0 - m);

        for (int c = 0; c < numChannels; ++c)
            data[c][i] = (float) ((double) data[c][i] * (stereoOn && c == 1 ? gainB : gainA));
    }
}

} // namespace ombrixal
