// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/mivo_MIDIKeyboard.h"

#include "ui/kit/KitDrawing.h"

namespace mivo
{

namespace
{
// Gives the framework's piano keyboard a look made of bitmaps, while notes, mouse and layout stay
// with the base class. The framework calls drawWhiteNote or drawBlackNote for a key; both ask
// getKeyImage for the bitmap that fits the note and its held state, then have drawInnerPart cut
// off the margin and draw the rest. The image setters all go through setPair, and a key whose
// image was not given draws nothing. sizeMode sets the note range and also steers getKeyImage, so
// the two have to change together.
int pitchClass (int midiNoteNumber) noexcept
{
    // The remainder keeps the sign of the note in C++: -1 % 12 is -1, which becomes 11. Note 61
    // gives 1.
    const auto pc = midiNoteNumber % 12;
    return pc < 0 ? pc + 12 : pc;
}

// Draws the inner part of an image (a margin cut off on every side) into a destination.
// An image no larger than its two margins has no inner part and draws nothing.
void drawInnerPart (juce::Graphics& g, const juce::Image& image, int margin, juce::Rectangle<int> destination)
{
    // A 50 x 200 image with margin 5 leaves 40 x 190, taken from (5, 5).
    const auto sourceWidth = image.getWidth() - 2 * margin;
    const auto sourceHeight = image.getHeight() - 2 * margin;

    if (! image.isValid() || sourceWidth <= 0 || sourceHeight <= 0 || destination.isEmpty())
        return;

    ombrixal::kitdrawing::drawImage (g, image, destination, { margin, margin, sourceWidth, sourceHeight });
}
} // namespace

mivo_MIDIKeyboard::mivo_MIDIKeyboard (juce::MidiKeyboardState& keyboardState, Orientation keyboardOrientation)
    : juce::MidiKeyboardComponent (keyboardState, keyboardOrientation)
{
    // Has to match the initial sizeMode of 3, which getKeyImage relies on for the end keys.
    setAvailableRange (21, 108);
    setLowestVisibleKey (21);
    // Both proportions are relative to a white key: one of 20 x 100 pixels goes with black keys 19
    // wide and 63 long.
    setBlackNoteWidthProportion (0.95f);
    setBlackNoteLengthProportion (0.63f);

    // The bitmaps are the whole look: nothing the framework paints itself may show.
    for (int id : { (int) whiteNoteColourId, (int) blackNoteColourId, (int) keySeparatorLineColourId, (int) keyDownOverlayColourId,
                     (int) textLabelColourId,
                    (int) upDownButtonBackgroundColourId, (int) upDownButtonArrowColourId, (int) shadowColourId })
        setColour (id, juce::Colours::transparentWhite);
}

mivo_MIDIKeyboard::~mivo_MIDIKeyboard() = default;

void mivo_MIDIKeyboard::setSizeMode (int mode)
{
    sizeMode = mode;

    // Stays in force for any mode the switch doesn't list. Both ends are included, so 36 to 60 is
    // 25 notes.
    int lowest = 0, highest = 127;

    switch (mode)
    {
        case 0:  lowest = 36; highest = 60;  break;
        case 1:  lowest = 36; highest = 84;  break;
        case 2:  lowest = 36; highest = 96;  break;
        case 3:  lowest = 21; highest = 108; break;
        default: break;
    }

    // The range has to come first, because setLowestVisibleKey limits its argument to the current
    // range. Going from mode 0 to mode 3 the other way round, 21 would be held at 36.
    setAvailableRange (lowest, highest);
    setLowestVisibleKey (lowest);
}

void mivo_MIDIKeyboard::setPair (ImagePair& pair, const juce::Image& idle, const juce::Image& pressed)
{
    // Copies of a juce::Image share their pixels, so drawing into the caller's image later would
    // alter the keys too.
    pair.idle = idle;
    pair.pressed = pressed;
    repaint();
}

void mivo_MIDIKeyboard::setCleanKeyImages (const juce::Image& idle, const juce::Image& pressed)    { setPair (cleanKeyImages, idle, pressed); }
void mivo_MIDIKeyboard::setBothCutKeyImages (const juce::Image& idle, const juce::Image& pressed)  { setPair (bothCutKeyImages, idle, pressed); }
void mivo_MIDIKeyboard::setLeftCutKeyImages (const juce::Image& idle, const juce::Image& pressed)  { setPair (leftCutKeyImages, idle, pressed); }
void mivo_MIDIKeyboard::setRightCutKeyImages (const juce::Image& idle, const juce::Image& pressed) { setPair (rightCutKeyImages, idle, pressed); }
void mivo_MIDIKeyboard::setBlackKeyImages (const juce::Image& idle, const juce::Image& pressed)    { setPair (blackKeyImages, idle, pressed); }

const juce::Image& mivo_MIDIKeyboard::getKeyImage (int midiNoteNumber, bool isDown) const
{
    // Black keys leave here, so the cases below deal with white keys only.
    switch (pitchClass (midiNoteNumber))
    {
        case 1: case 3: case 6: case 8: case 10:
            return blackKeyImages.get (isDown);
        default:
            break;
    }

    // The two end keys of the 88-note keyboard have no black neighbour on the keyboard.
    if (sizeMode == 3 && (midiNoteNumber == 21 || midiNoteNumber == 108))
        return cleanKeyImages.get (isDown);

    // The name tells on which side a black key cuts into the white one. C and F (0, 5) have a
    // black neighbour only on the right, E and B (4, 11) only on the left, and D, G and A on both.
    // So note 60 takes the right-cut pair, 64 the left-cut pair and 62 the both-cut pair.
    switch (pitchClass (midiNoteNumber))
    {
        case 0: case 5:  return rightCutKeyImages.get (isDown);
        case 4: case 11: return leftCutKeyImages.get (isDown);
        default:         return bothCutKeyImages.get (isDown);
    }
}

bool mivo_MIDIKeyboard::isRightShiftedBlackKey (int midiNoteNumber) noexcept
{
    // G sharp (8), the middle of its group of three, is in neither shift test and keeps the
    // framework's position.
    const auto pc = pitchClass (midiNoteNumber);
    return pc == 1 || pc == 6;
}

bool mivo_MIDIKeyboard::isLeftShiftedBlackKey (int midiNoteNumber) noexcept
{
    const auto pc = pitchClass (midiNoteNumber);
    return pc == 3 || pc == 10;
}

void mivo_MIDIKeyboard::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                       bool isDown, bool, juce::Colour, juce::Colour)
{
    // The key bitmaps carry a 5-pixel margin; the key is drawn 3 pixels higher than the framework's rectangle.
    const juce::Rectangle<int> destination ((int) area.getX(), (int) (area.getY() - 3.0f),
                                            (int) area.getWidth(), (int) area.getHeight());
    // The height is unchanged, so the bottom edge rises too: an area from y = 0 to 100 is drawn
    // from -3 to 97.
    drawInnerPart (g, getKeyImage (midiNoteNumber, isDown), 5, destination);
}

void mivo_MIDIKeyboard::drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                       bool isDown, bool, juce::Colour)
{
    // Only the picture moves; the area that reacts to the mouse stays where the framework has it.
    auto x = area.getX();

    if (isRightShiftedBlackKey (midiNoteNumber))
        x += 3.0f;
    else if (isLeftShiftedBlackKey (midiNoteNumber))
        x -= 3.0f;

    // The shift is added before the fraction is dropped: with x = 20.6, note 61 is drawn at 23 and
    // note 63 at 17. Black bitmaps lose a margin of 8 pixels, not the 5 of the white ones.
    const juce::Rectangle<int> destination ((int) x, (int) area.getY(), (int) area.getWidth(), (int) area.getHeight());
    drawInnerPart (g, getKeyImage (midiNoteNumber, isDown), 8, destination);
}

} // namespace mivo
