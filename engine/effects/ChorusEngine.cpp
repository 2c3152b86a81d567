// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/ChorusEngine.h"

#include "engine/dsp/BlockChunks.h"

namespace ombrixal
{

namespace
{
    // +1 dB on the whole signal, so the dry share carries it too.
    const float oneDecibel = std::pow (10.0f, 1.0f / 20.0f);
}

void ChorusEngine::setParameter (int index, float value) noexcept
{
    if (index >= 0 && index < numParameters)
        parameters[index] = value;
}

float ChorusEngine::getParameter (int index) const noexcept
{
    return index >= 0 && index < numParameters ? parameters[index] : 0.0f;
}

void ChorusEngine::prepare (const PrepareInfo& info)
{
    modulationSource.prepare (info);
    delay.prepare (info);
}

void ChorusEngine::reset() noexcept
{
    modulationSource.reset();
    delay.reset();
}

void ChorusEngine::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    // The modulation buffer holds one control value per sample, so its length is the limit for a
    // piece.
    forEachChunk (buffer, context, delay.getMaximumBlockSize(),
                  [this] (juce::AudioBuffer<float>& chunk, const ProcessContext& chunkContext)
                  { processChunk (chunk, chunkContext); });
}

void ChorusEngine::processChunk (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    // The parameters are in milliseconds and the delay takes seconds: 20 becomes 0.02.
    const float baseSeconds = parameters[baseDelayMs] / 1000.0f;
    const float depthSeconds = parameters[depthMs] / 1000.0f;

    modulationSource.setShape (ModulationSource::trianglePair);
    modulationSource.setRate1 (parameters[rateHz]);
    modulationSource.setRate2 (0.0f);
    // With a mix of 0 only the first triangle is heard, so the second rate has no effect.
    modulationSource.setMix (0.0f);
    modulationSource.setGlide (0.0f);
    // This must run before delay.process, which reads its sweep from this buffer.
    modulationSource.process (delay.getModulationBuffer(), context);

    const int numSamples = context.numSamples;

    // The gain, a factor of about 1.122, is applied ahead of the delay, so the delayed signal gets
    // it on the way in and needs no gain of its own.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (c), oneDecibel, numSamples);

    // These are only targets for the delay's smoothers, so setting them again for every piece is
    // harmless.
    delay.setDelayTime (baseSeconds);
    delay.setDepth (depthSeconds);
    delay.setInvertRight (parameters[stereo] != 0.0f);
    delay.setMix (parameters[mix]);
    delay.process (buffer, context);
}

} // namespace ombrixal
