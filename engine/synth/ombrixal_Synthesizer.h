// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace ombrixal
{

/** The framework's synthesiser with a per-sound voice limit: a note-on that finds the limit
    reached fast-releases one sounding voice first. Audio thread, like the framework's.
*/
class ombrixal_Synthesizer : public juce::Synthesiser
{
public:
    ombrixal_Synthesizer();
    ~ombrixal_Synthesizer() override = default;

    /** [audio thread] Active voices per sound before a note-on steals one. */
    void setVoiceLimit (int limit) noexcept { voiceLimit = limit; }
    int getVoiceLimit() const noexcept { return voiceLimit; }

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;

    /** The framework's steal order over the active voices of the sound that are not
        fast-releasing; null when there is none. Call under the synthesiser's lock. */
    juce::SynthesiserVoice* chooseVoiceToSteal (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber);

private:
    int voiceLimit = 3;
    std::vector<juce::SynthesiserVoice*> stealCandidates;
};

} // namespace ombrixal
