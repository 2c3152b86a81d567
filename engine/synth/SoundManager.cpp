// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/SoundManager.h"

namespace ombrixal
{

SoundManager::~SoundManager()
{
    const juce::ScopedLock sl (lock);

    while (! zones.empty())
        zones.pop_back();
}

void SoundManager::addZone (const SampleZone& zone)
{
    // The samples are copied before the lock is taken, so readers on other threads wait only for
    // the push_back.
    auto copy = std::make_unique<SampleZone> (zone);
    const juce::ScopedLock sl (lock);
    zones.push_back (std::move (copy));
}

void SoundManager::addZone (const juce::String& name, int lowNote, int rootNote, int highNote,
                            std::vector<std::unique_ptr<SampleLayer>> layers, double sampleRate)
{
    auto zone = std::make_unique<SampleZone>();
    zone->name = name;
    zone->lowNote = lowNote;
    zone->rootNote = rootNote;
    zone->highNote = highNote;
    zone->layers = std::move (layers);
    zone->sampleRate = sampleRate;

    const juce::ScopedLock sl (lock);
    zones.push_back (std::move (zone));
}

void SoundManager::clear()
{
    {
        // The lock ends with this inner block, so the state change and the message below happen
        // without it.
        const juce::ScopedLock sl (lock);

        while (! zones.empty())
            zones.pop_back();

        zones.shrink_to_fit();
        sourceFile = juce::File();
    }

    state = idle;
    sendChangeMessage();
}

void SoundManager::setState (int newState)
{
    state = newState;
    sendChangeMessage();
}

void SoundManager::setLoaded (const juce::File& folder)
{
    {
        const juce::ScopedLock sl (lock);
        // Stored before the state changes, so whoever sees loaded can already fetch the folder.
        sourceFile = folder;
    }

    state = loaded;
    sendChangeMessage();
}

juce::File SoundManager::getSourceFile() const
{
    const juce::ScopedLock sl (lock);
    return sourceFile;
}

int SoundManager::getMemoryUsageMB() const
{
    const juce::ScopedLock sl (lock);
    juce::int64 bytes = 0;

    // Counts 4 bytes per float sample and leaves out the padding. A stereo layer of 1,000,000
    // frames is 8,000,000 bytes, about 7.63 MB, reported as 7.
    for (const auto& zone : zones)
        for (const auto& layer : zone->layers)
            bytes += (juce::int64) layer->lengthInSamples * layer->samples.getNumChannels() * 4;

    return (int) ((float) bytes * (1.0f / 1024.0f) * (1.0f / 1024.0f));
}

SampleZone* SoundManager::getZone (int index) const noexcept
{
    // Takes no lock, so the caller must hold the busy flag. The pointer survives later addZone
    // calls, as zones live on the heap, but not clear().
    return juce::isPositiveAndBelow (index, (int) zones.size()) ? zones[(size_t) index].get() : nullptr;
}

SampleZone* SoundManager::findZoneWithRoot (int rootNote) const noexcept
{
    // If several zones share a root, the one added first wins.
    for (const auto& zone : zones)
        if (zone->rootNote == rootNote)
            return zone.get();

    return nullptr;
}

} // namespace ombrixal
