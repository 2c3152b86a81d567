// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/synth/SampleZone.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace ombrixal
{

/** The zones of the loaded source sound, its folder and the loading state (0 idle, 1 loading,
    2 loaded), announced to listeners by asynchronous change messages.

    Only the loader changes the zones, while it holds the sampler's busy flag; the audio thread
    reads them through the voices' sounds under that flag. The folder and the zone list are also
    guarded by a small lock for readers on other threads (editor, host state); the audio thread
    never takes it.
*/
class SoundManager : public juce::ChangeBroadcaster
{
public:
    enum State { idle = 0, loading = 1, loaded = 2 };

    SoundManager() = default;
    ~SoundManager() override;

    /** [loader thread] Appends a deep copy; no change message. */
    void addZone (const SampleZone& zone);

    /** [loader thread] Takes the layers over without copying; no change message. */
    void addZone (const juce::String& name, int lowNote, int rootNote, int highNote,
                  std::vector<std::unique_ptr<SampleLayer>> layers, double sampleRate);

    /** [loader thread] Deletes every zone, forgets the folder, state 0, change message. */
    void clear();

    /** [loader thread] */
    void setState (int newState);
    void setLoaded (const juce::File& folder);

    /** [any thread] */
    int getState() const noexcept { return state.load(); }
    juce::File getSourceFile() const;
    int getMemoryUsageMB() const;

    /** [loader thread, or audio thread under the busy flag] */
    int getNumZones() const noexcept { return (int) zones.size(); }
    SampleZone* getZone (int index) const noexcept;
    SampleZone* findZoneWithRoot (int rootNote) const noexcept;

private:
    std::vector<std::unique_ptr<SampleZone>> zones;
    juce::File sourceFile;
    std::atomic<int> state { idle };
    juce::CriticalSection lock;   // folder and zone list, never taken by the audio thread

    JUCE_DECLARE_NON_COPYABLE (SoundManager)
};

} // namespace ombrixal
