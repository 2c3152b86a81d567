// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/MovementEngine.h"

#include "engine/dsp/BlockChunks.h"

namespace ombrixal
{

// Makes a wow and flutter effect by letting a modulation source drive a short delay.
// setParameter() merely stores values; processChunk() hands them to the two parts at the start of
// each chunk. The source then writes its curve straight into the delay's modulation buffer, so it
// has to run before the delay reads it.
MovementEngine::MovementEngine()
{
    delay.setModulationRampSeconds (0.123f);
}

void MovementEngine::setParameter (int index, float value) noexcept
{
    switch (index)
    {
        case depthMs: depth = value; break;
        case rate1Hz: rate1 = value; break;
        case rate2Hz: rate2 = value; break;
        // Truncation means 0.5 still selects the sines; a magnitude of 1 or more selects the
        // random glide.
        case random:  randomShape = (int) juce::jlimit (-1.0f, 1.0f, value); break;
        case mix:     mixAmount = value; break;
        case glide:   glideAmount = value; break;
        default: break;
    }
}

void MovementEngine::prepare (const PrepareInfo& info)
{
    sampleRate = info.sampleRate;
    modulationSource.prepare (info);
    delay.prepare (info);
}

void MovementEngine::reset() noexcept
{
    modulationSource.reset();
    delay.reset();
}

void MovementEngine::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    // The delay's modulation buffer holds one prepared block, so longer blocks are split to fit
    // it.
    forEachChunk (buffer, context, delay.getMaximumBlockSize(),
                  [this] (juce::AudioBuffer<float>& chunk, const ProcessContext& chunkContext)
                  { processChunk (chunk, chunkContext); });
}

void MovementEngine::processChunk (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const double seconds = depth / 1000.0;

    modulationSource.setShape (randomShape != 0 ? ModulationSource::randomGlide : ModulationSource::sinePair);
    modulationSource.setRate1 (rate1);
    modulationSource.setRate2 (rate2);
    modulationSource.setMix (mixAmount);
    modulationSource.setGlide (glideAmount);
    modulationSource.process (delay.getModulationBuffer(), context);

    // For a depth of 10 ms the delay time is 5 ms and the sweep depth 10 ms.
    delay.setDelayTime ((float) (seconds / 2.0));
    delay.setDepth ((float) seconds);
    delay.setInvertRight (false);
    delay.setMix (1.0f);
    delay.process (buffer, context);
}

} // namespace ombrixal
