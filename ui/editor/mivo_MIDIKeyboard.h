// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace mivo
{

/** The on-screen piano keyboard. Behaves as the framework keyboard does; only the look
    changes: every key is drawn from a bitmap chosen by its pitch class and by whether it is
    held, and every colour the framework would paint itself is fully transparent.
    Message thread only; the keyboard state itself is shared with the audio thread. */
class mivo_MIDIKeyboard : public juce::MidiKeyboardComponent
{
public:
    /** [message thread] Starts in the 88-note mode (notes 21 to 108). */
    mivo_MIDIKeyboard (juce::MidiKeyboardState& keyboardState, Orientation keyboardOrientation);
    ~mivo_MIDIKeyboard() override;

    /** [message thread] Note range preset: 0 = 25 notes from 36, 1 = 49 from 36, 2 = 61 from 36,
        3 = 88 from 21, anything else = all 128 notes. */
    void setSizeMode (int mode);
    int getSizeMode() const noexcept { return sizeMode; }

    /** [message thread] Key bitmaps, each pair idle then pressed; every setter repaints. */
    void setCleanKeyImages (const juce::Image& idle, const juce::Image& pressed);
    void setBothCutKeyImages (const juce::Image& idle, const juce::Image& pressed);
    void setLeftCutKeyImages (const juce::Image& idle, const juce::Image& pressed);
    void setRightCutKeyImages (const juce::Image& idle, const juce::Image& pressed);
    void setBlackKeyImages (const juce::Image& idle, const juce::Image& pressed);

    /** [message thread] The bitmap a note is drawn from (empty until the images are given). */
    const juce::Image& getKeyImage (int midiNoteNumber, bool isDown) const;

    /** C sharp and F sharp sit 3 pixels right of the framework's black-key position. */
    static bool isRightShiftedBlackKey (int midiNoteNumber) noexcept;
    /** D sharp and A sharp sit 3 pixels left of it. */
    static bool isLeftShiftedBlackKey (int midiNoteNumber) noexcept;

    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour noteFillColour) override;

private:
    struct ImagePair
    {
        juce::Image idle, pressed;
        const juce::Image& get (bool isDown) const noexcept { return isDown ? pressed : idle; }
    };

    void setPair (ImagePair& pair, const juce::Image& idle, const juce::Image& pressed);

    int sizeMode = 3;
    ImagePair cleanKeyImages, bothCutKeyImages, leftCutKeyImages, rightCutKeyImages, blackKeyImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (mivo_MIDIKeyboard)
};

} // namespace mivo
