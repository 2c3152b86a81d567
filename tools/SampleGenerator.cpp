// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the default source sound into a Sources folder:
//   MivoSampleGenerator <SourcesFolder>
// "<SourcesFolder>/OB6 Patch 2/OB6 Patch 2-<layer>-<root>.wav", two velocity layers, a root every
// three semitones from 21 to 108, 44.1 kHz 16-bit mono. Deterministic; files that already exist
// with the right size are left alone.
#include "tools/SampleSynthesis.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int bitsPerSample = 16;
constexpr int numLayers = 2;
constexpr int lowestRoot = 21, highestRoot = 108, rootStep = 3;
const char* const sourceName = "OB6 Patch 2";

int framesFor (int root)
{
    // Low notes ring longer: 3.5 s at the bottom, 2 s at the top.
    const double seconds = 3.5 - 1.5 * (root - lowestRoot) / (double) (highestRoot - lowestRoot);
    return (int) (seconds * sampleRate);
}

std::unique_ptr<juce::AudioFormatWriter> createWriter (juce::OutputStream* stream)
{
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatWriter> (wav.createWriterFor (stream, sampleRate, 1, bitsPerSample, {}, 0));
}

// The writer's header size, measured once with an empty file in memory.
juce::int64 headerBytes()
{
    juce::MemoryBlock block;
    createWriter (new juce::MemoryOutputStream (block, false)).reset();
    return (juce::int64) block.getSize();
}

bool writeNote (const juce::File& file, int root, int layer)
{
    const int frames = framesFor (root);
    juce::AudioBuffer<float> buffer (1, frames);
    const float peak = layer == 0 ? 0.3f : 0.85f;
    mivo::samples::renderElectricPianoNote (buffer.getWritePointer (0), frames, sampleRate, root, layer, numLayers, peak);

    file.deleteFile();
    auto stream = file.createOutputStream();

    if (stream == nullptr)
        return false;

    auto writer = createWriter (stream.release());
    return writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, frames);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: MivoSampleGenerator <SourcesFolder>\n";
        return 2;
    }

    const juce::File sources (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    const auto folder = sources.getChildFile (sourceName);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto header = headerBytes();
    int written = 0, kept = 0;

    for (int root = lowestRoot; root <= highestRoot; root += rootStep)
    {
        for (int layer = 0; layer < numLayers; ++layer)
        {
            const auto file = folder.getChildFile (juce::String (sourceName) + "-" + juce::String (layer) + "-"
                                                   + juce::String (root) + ".wav");
            const auto expectedSize = header + (juce::int64) framesFor (root) * (bitsPerSample / 8);

            if (file.existsAsFile() && file.getSize() == expectedSize)
            {
                ++kept;
                continue;
            }

            if (! writeNote (file, root, layer))
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                return 1;
            }

            ++written;
        }
    }

    std::cout << folder.getFullPathName() << ": " << written << " written, " << kept << " kept\n";
    return 0;
}
