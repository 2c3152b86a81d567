// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "engine/dsp/GainStage.h"
#include "engine/synth/CustomSamplerVoice.h"
#include "engine/synth/SoundManager.h"
#include "engine/synth/ombrixal_Synthesizer.h"

#include <atomic>

namespace ombrixal
{

/** The first module of the chain: plays MIDI and the on-screen keyboard through sampler voices.
    A loader thread ("MivoSynthModule", 10 ms polls) replaces the whole sound set when a new
    source folder is requested, and re-prepares the voices after a later prepare; both hold the
    busy flag, and the audio thread skips its block rather than wait while the loader has it.
*/
class SynthModule : public ModuleBase,
                    private juce::Thread
{
public:
    enum ParameterIndex
    {
        ampAttack = 0, ampDecay, ampSustain, ampRelease, reverseIndex, halfSpeed, startPositionIndex,
        cutoff, q, keyTrackIndex, filterAttack, filterDecay, filterSustain, filterRelease,
        envAmount, slope, sourceGainIndex, velocityCurveIndex, randomPanIndex, numParameters
    };

    static constexpr int numVoices = 40;
    static constexpr int voiceLimit = 16;
    static constexpr const char* defaultSourceName = "OB6 Patch 2";

    SynthModule (const juce::String& moduleID = "Synth", const juce::String& displayName = "Synth");
    ~SynthModule() override;

    /** [message thread] The Synth parameters, fresh objects on every call. */
    ParameterList createParameters() override;

    /** [preparing thread] Resets the source gain. */
    void reset() override;

    /** [preparing thread] Stores the record, starts the loader; existing voices are re-prepared
        by the loader under the busy flag. */
    void prepare (const PrepareInfo& info) override;

    /** [audio thread] Renders the voices into the block; leaves the block as it came while the
        loader holds the busy flag. Never allocates or waits. */
    void process (juce::AudioBuffer<float>& buffer, ProcessContext& context) override;

    /** [message thread or state-loading thread] Remembers the folder and requests a full reload. */
    void setSource (juce::File folder);

    /** [any thread] The folder last requested (the one loading or loaded). */
    juce::File getSourceFolder() const;

    /** [any thread] The Sources folder, whose sub-folders are the installed source sounds. */
    static juce::File getSourcesFolder();

    /** [any thread] State, loaded folder and memory figure; change messages on the message thread. */
    SoundManager& getSoundManager() noexcept { return soundManager; }

    /** [message thread and audio thread] Shared with the on-screen keyboard. */
    juce::MidiKeyboardState& getKeyboardState() noexcept { return keyboardState; }

    /** [loader thread] Readers of the two source formats: append zones in ascending root order,
        false when nothing usable was found. */
    bool loadRegionMap (const juce::File& folder, std::vector<std::unique_ptr<SampleZone>>& zones);
    bool loadWavFolder (const juce::File& folder, std::vector<std::unique_ptr<SampleZone>>& zones);

    /** The usable "<name>-<layer>-<root>.wav" files of a folder, by root then layer. */
    static juce::Array<juce::File> findSampleFiles (const juce::File& folder);
    static bool isInvalidSampleName (const juce::File& file);

    /** True while no load or voice preparation is waiting (tests). */
    bool isIdle() const noexcept { return ! reloadRequested.load() && ! voicesNeedPrepare.load() && ! loaderBusy.load(); }

    ombrixal_Synthesizer& getSynth() noexcept { return synth; }

private:
    void run() override;
    void loadSource();
    void prepareVoices();
    bool tryTakeBusyFlag() noexcept;

    ombrixal_Synthesizer synth;
    SoundManager soundManager;
    std::atomic<bool> reloadRequested { false };
    std::atomic<bool> loaderBusy { false };
    std::atomic<bool> voicesNeedPrepare { false };
    juce::File sourceFolder;
    juce::MidiKeyboardState keyboardState;
    PrepareInfo prepareInfo;
    GainStage sourceGain;

    mutable juce::CriticalSection handOverLock;   // sourceFolder and prepareInfo; never the audio thread
    std::vector<CustomSamplerVoice*> samplerVoices;   // owned by synth; changed only under the busy flag
    juce::MidiBuffer keyboardMidi;                    // sized in prepare

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthModule)
};

} // namespace ombrixal
