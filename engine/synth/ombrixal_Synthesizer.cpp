// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/ombrixal_Synthesizer.h"

#include "engine/synth/CustomSamplerVoice.h"

namespace ombrixal
{
namespace
{
// Starts notes under a limit on active voices per sound. For each sound that matches the note,
// noteOn counts the active voices, has chooseVoiceToSteal name one to stop when the limit is
// reached, stops voices already on the same note, and only then looks for a free voice. A voice
// without the extended interface counts as not fast-releasing, so it can be chosen.
bool isFastReleasing (juce::SynthesiserVoice* voice)
{
    auto* extended = dynamic_cast<IOmbrixalSynthesizerVoice*> (voice);
    return extended != nullptr && extended->isFastReleasing();
}
} // namespace

ombrixal_Synthesizer::ombrixal_Synthesizer()
{
    // Reserved once so that the search in noteOn does not allocate; the insertion below stops at
    // this capacity instead of growing.
    stealCandidates.reserve (200);
}

void ombrixal_Synthesizer::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (lock);

    for (auto* sound : sounds)
    {
        if (! sound->appliesToNote (midiNoteNumber) || ! sound->appliesToChannel (midiChannel))
            continue;

        int active = 0;

        for (auto* voice : voices)
            if (voice->isVoiceActive() && voice->canPlaySound (sound))
                ++active;

        // The victim may tail off, so it can still be busy when findFreeVoice runs; a pool larger
        // than the limit leaves another voice to take.
        if (active >= voiceLimit)
            if (auto* victim = chooseVoiceToSteal (sound, midiChannel, midiNoteNumber))
                stopVoice (victim, -1.0f, true);

        // As in the framework: a note still ringing (pedals) is stopped before it restarts.
        for (auto* voice : voices)
            if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
                stopVoice (voice, 1.0f, true);

        startVoice (findFreeVoice (sound, midiChannel, midiNoteNumber, isNoteStealingEnabled()),
                    sound, midiChannel, midiNoteNumber, velocity);
    }
}

juce::SynthesiserVoice* ombrixal_Synthesizer::chooseVoiceToSteal (juce::SynthesiserSound* sound, int, int midiNoteNumber)
{
    stealCandidates.clear();

    for (auto* voice : voices)
    {
        if (! voice->canPlaySound (sound) || isFastReleasing (voice) || ! voice->isVoiceActive())
            continue;

        // Oldest first: insertion by note-on time keeps the list sorted without allocating.
        auto position = stealCandidates.begin();

        while (position != stealCandidates.end() && (*position)->wasStartedBefore (*voice))
            ++position;

        if (stealCandidates.size() < stealCandidates.capacity())
            stealCandidates.insert (position, voice);
    }

    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (auto* voice : stealCandidates)
    {
        if (voice->isPlayingButReleased())
            continue;

        const int note = voice->getCurrentlyPlayingNote();

        // Strict comparisons keep the oldest voice of equal pitch, so low and top are the same
        // voice when all held notes share one pitch.
        if (low == nullptr || note < low->getCurrentlyPlayingNote())
            low = voice;

        if (top == nullptr || note > top->getCurrentlyPlayingNote())
            top = voice;
    }

    if (top == low)
        top = nullptr;

    // The same pitch goes first, even if it is the lowest or highest held note.
    for (auto* voice : stealCandidates)
        if (voice->getCurrentlyPlayingNote() == midiNoteNumber)
            return voice;

    for (auto* voice : stealCandidates)
        if (voice != low && voice != top && voice->isPlayingButReleased())
            return voice;

    // Here the key is up but a pedal still holds the note.
    for (auto* voice : stealCandidates)
        if (voice != low && voice != top && ! voice->isKeyDown())
            return voice;

    for (auto* voice : stealCandidates)
        if (voice != low && voice != top)
            return voice;

    // Only the outer held notes are left, and the bass is kept longest: with 40 and 67 held, a new
    // 60 takes 67. Without candidates both are null.
    return top != nullptr ? top : low;
}

} // namespace ombrixal
