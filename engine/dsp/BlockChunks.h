// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"

namespace ombrixal
{

/** [audio thread] Calls process (chunk, chunkContext) for consecutive pieces of the block of at most
    maximumChunk samples, so a block longer than the prepared size never overruns a per-block buffer.
    The chunks refer to the buffer's own memory; nothing is allocated. Does nothing when maximumChunk < 1.
*/
template <typename Process>
void forEachChunk (juce::AudioBuffer<float>& buffer, const ProcessContext& context, int maximumChunk, Process&& process)
{
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());

    if (maximumChunk < 1 || numSamples < 1)
        return;

    if (numSamples <= maximumChunk)
    {
        ProcessContext chunkContext;
        chunkContext.numSamples = numSamples;
        chunkContext.position = context.position;
        chunkContext.nonRealtime = context.nonRealtime;
        chunkContext.midi = context.midi;
        process (buffer, chunkContext);
        return;
    }

    for (int start = 0; start < numSamples; start += maximumChunk)
    {
        const int length = juce::jmin (maximumChunk, numSamples - start);
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

        ProcessContext chunkContext;
        chunkContext.numSamples = length;
        chunkContext.position = context.position;
        chunkContext.nonRealtime = context.nonRealtime;
        chunkContext.midi = context.midi;
        process (chunk, chunkContext);
    }
}

} // namespace ombrixal
