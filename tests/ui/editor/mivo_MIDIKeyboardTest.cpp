// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen keyboard: which bitmap each key comes from, note ranges, black-key shifts,
// and where the bitmaps land in the rendered keyboard.
#include "ui/editor/mivo_MIDIKeyboard.h"

#include <gtest/gtest.h>

namespace
{
using mivo::mivo_MIDIKeyboard;

// The values index KeyImages::images and the names in kindName, and they feed the red channel in
// codeFor, so the order matters in all three. A new kind goes before imageKindCount and needs a
// name at the same position.
enum ImageKind { clean, bothCut, leftCut, rightCut, black, imageKindCount };
// The array is a temporary, but the returned pointer refers to a string literal and stays valid.
// The index isn't checked, so the -1 that kindOf can return must not be passed in.
const char* kindName (int kind) { return std::array { "clean", "bothCut", "leftCut", "rightCut", "black" }[(size_t) kind]; }

// Every pixel tells which bitmap it came from (red: kind and pressed flag) and where in
// the bitmap it sits (green: x, blue: y), so a probe of the rendered keyboard shows
// both the bitmap chosen and the part of it that was drawn.
juce::Colour codeFor (int kind, bool pressed, int x, int y)
{
    // Red runs from 40 (clean, idle) to 220 (black, pressed) in steps of 20, so each kind and
    // state has its own value. A sixth kind would reach 40 + 5 * 40 + 20 = 260 and overflow the
    // 8-bit channel. Green and blue stay in range because the bitmaps are at most 40 x 200.
    return juce::Colour ((juce::uint8) (40 + kind * 40 + (pressed ? 20 : 0)), (juce::uint8) x, (juce::uint8) y);
}

juce::Image makeKeyImage (int kind, bool pressed)
{
    // A white bitmap of 40 x 200 has a 5-pixel margin on each side, which leaves an inner part of
    // 30 x 190: exactly one key of the panel keyboard.
    const auto isBlack = kind == black;
    juce::Image image (juce::Image::ARGB, 40, isBlack ? 137 : 200, false);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            // Black keys are scaled when drawn: a plain colour keeps their probes exact.
            image.setPixelAt (x, y, isBlack ? codeFor (kind, pressed, 0, 0) : codeFor (kind, pressed, x, y));

    return image;
}

// Holds one idle and one pressed bitmap per kind, and maps an image returned by the keyboard back
// to its kind.
struct KeyImages
{
    juce::Image images[imageKindCount][2];

    KeyImages()
    {
        for (int kind = 0; kind < imageKindCount; ++kind)
            for (int pressed = 0; pressed < 2; ++pressed)
                images[kind][pressed] = makeKeyImage (kind, pressed == 1);
    }

    void handTo (mivo_MIDIKeyboard& keyboard) const
    {
        // The idle image is passed first and the pressed one second, matching the second index of
        // the array.
        keyboard.setCleanKeyImages (images[clean][0], images[clean][1]);
        keyboard.setBothCutKeyImages (images[bothCut][0], images[bothCut][1]);
        keyboard.setLeftCutKeyImages (images[leftCut][0], images[leftCut][1]);
        keyboard.setRightCutKeyImages (images[rightCut][0], images[rightCut][1]);
        keyboard.setBlackKeyImages (images[black][0], images[black][1]);
    }

    int kindOf (const juce::Image& image, bool pressed) const
    {
        // JUCE compares images by their shared pixel data, not by content, so the keyboard has to
        // return the very image it was given. Only bitmaps of the requested state are searched:
        // the right kind in the wrong state also ends in -1.
        for (int kind = 0; kind < imageKindCount; ++kind)
            if (image == images[kind][pressed ? 1 : 0])
                return kind;
        return -1;
    }
};

// Pitch class 0 is C. C and F have a black key only on their right, E and B only on their left,
// and D, G and A on both sides, which decides where the white bitmap is cut. Expects 0 to 11, so
// callers pass note % 12 of a non-negative note.
int kindForPitchClass (int pc)
{
    switch (pc)
    {
        case 1: case 3: case 6: case 8: case 10: return black;
        case 0: case 5:                          return rightCut;
        case 4: case 11:                         return leftCut;
        default:                                 return bothCut;
    }
}

// The keyboard as the main panel builds it: horizontal, 88 notes, 1558 x 190, keys 30 wide.
struct PanelKeyboard
{
    // Must stay above the keyboard: members are built in this order and destroyed in reverse, and
    // the keyboard keeps using the state it was constructed with.
    juce::MidiKeyboardState state;
    mivo_MIDIKeyboard keyboard { state, juce::MidiKeyboardComponent::horizontalKeyboard };
    KeyImages images;

    explicit PanelKeyboard (bool withImages = true)
    {
        keyboard.setSizeMode (3);
        keyboard.setBounds (0, 0, 1558, 190);
        // Notes 21 to 108 contain 52 white keys, and 52 * 30 = 1560 is 2 pixels more than the
        // width. The last key can't be shown whole, which is why the drawing tests check their
        // probes against the image width.
        keyboard.setKeyWidth (30.0f);
        if (withImages)
            images.handTo (keyboard);
    }

    juce::Image render()
    {
        juce::Image out (juce::Image::ARGB, keyboard.getWidth(), keyboard.getHeight(), true);
        juce::Graphics g (out);
        keyboard.paintEntireComponent (g, false);
        return out;
    }
};

bool isBlackNote (int note) { return kindForPitchClass (note % 12) == black; }
} // namespace

TEST (MIDIKeyboard, StartsInThe88NoteModeWithThePanelsProportions)
{
    juce::MidiKeyboardState state;
    mivo_MIDIKeyboard keyboard (state, juce::MidiKeyboardComponent::horizontalKeyboard);

    EXPECT_EQ (keyboard.getSizeMode(), 3);
    EXPECT_EQ (keyboard.getRangeStart(), 21);
    EXPECT_EQ (keyboard.getRangeEnd(), 108);
    EXPECT_EQ (keyboard.getLowestVisibleKey(), 21);
    EXPECT_FLOAT_EQ (keyboard.getBlackNoteWidthProportion(), 0.95f);
    EXPECT_FLOAT_EQ (keyboard.getBlackNoteLengthProportion(), 0.63f);

    using K = juce::MidiKeyboardComponent;
    // With these eight colours transparent, the stock key, line, text and shadow painting leaves
    // no trace and only the bitmaps are visible. The casts give the list one element type.
    for (int id : { (int) K::whiteNoteColourId, (int) K::blackNoteColourId, (int) K::keySeparatorLineColourId,
                    (int) K::keyDownOverlayColourId, (int) K::textLabelColourId, (int) K::upDownButtonBackgroundColourId,
                    (int) K::upDownButtonArrowColourId, (int) K::shadowColourId })
        EXPECT_EQ (keyboard.findColour (id), juce::Colours::transparentWhite) << std::hex << id;
}

TEST (MIDIKeyboard, SizeModesSetTheRangeAndTheLowestVisibleKey)
{
    struct Case { int mode, lowest, highest; };
    // Modes 0 to 3 have their own ranges. Any other number, here 4, -1 and 1000, falls back to all
    // 128 notes, yet getSizeMode still returns the number that was set.
    const Case cases[] = { { 0, 36, 60 }, { 1, 36, 84 }, { 2, 36, 96 }, { 3, 21, 108 },
                           { 4, 0, 127 }, { -1, 0, 127 }, { 1000, 0, 127 } };

    juce::MidiKeyboardState state;
    mivo_MIDIKeyboard keyboard (state, juce::MidiKeyboardComponent::horizontalKeyboard);
    keyboard.setBounds (0, 0, 4000, 190);

    // One keyboard goes through all the cases, so each mode also has to replace the range and
    // scroll position left by the one before.
    for (const auto& c : cases)
    {
        keyboard.setSizeMode (c.mode);
        EXPECT_EQ (keyboard.getSizeMode(), c.mode);
        EXPECT_EQ (keyboard.getRangeStart(), c.lowest) << "mode " << c.mode;
        EXPECT_EQ (keyboard.getRangeEnd(), c.highest) << "mode " << c.mode;
        EXPECT_EQ (keyboard.getLowestVisibleKey(), c.lowest) << "mode " << c.mode;
    }
}

TEST (MIDIKeyboard, KeyImageFollowsPitchClassAndPressedState)
{
    PanelKeyboard k;

    // Mode 7 stands for the modes without a range of their own. All 128 notes are asked for in
    // every mode, since the image choice doesn't depend on whether the note lies in the visible
    // range.
    for (int mode : { 0, 2, 3, 7 })
    {
        k.keyboard.setSizeMode (mode);

        for (int note = 0; note < 128; ++note)
            for (bool pressed : { false, true })
            {
                auto expected = kindForPitchClass (note % 12);
                // Only the two outermost keys of the 88-note range lose their usual cut: 21 would
                // otherwise be bothCut (21 % 12 = 9) and 108 rightCut (108 % 12 = 0).
                if (mode == 3 && (note == 21 || note == 108))
                    expected = clean;

                EXPECT_EQ (k.images.kindOf (k.keyboard.getKeyImage (note, pressed), pressed), expected)
                    << "mode " << mode << " note " << note << " pressed " << pressed << " expected " << kindName (expected);
            }
    }
}

TEST (MIDIKeyboard, EndNotesUseCleanImagesOnlyInThe88NoteMode)
{
    PanelKeyboard k;
    const auto kindAt = [&k] (int note) { return k.images.kindOf (k.keyboard.getKeyImage (note, false), false); };

    EXPECT_EQ (kindAt (21), clean);      // A0
    EXPECT_EQ (kindAt (108), clean);     // C8
    EXPECT_EQ (kindAt (33), bothCut);    // A1
    EXPECT_EQ (kindAt (96), rightCut);   // C7

    // The special case belongs to mode 3, not to the ends of whatever range is set: 36 and 96 are
    // the ends here and still get the cut of a C. Notes 21 and 108 return to their pitch-class
    // images as well.
    k.keyboard.setSizeMode (2);          // 36 to 96: the lowest key is an ordinary C
    EXPECT_EQ (kindAt (36), rightCut);
    EXPECT_EQ (kindAt (96), rightCut);
    EXPECT_EQ (kindAt (21), bothCut);
    EXPECT_EQ (kindAt (108), rightCut);
}

TEST (MIDIKeyboard, BlackKeyShiftsByPitchClass)
{
    for (int note = 0; note < 128; ++note)
    {
        const auto pc = note % 12;
        // Pitch class 8 is shifted neither way, so note 68 must give false from both functions,
        // while 61 moves right and 63 moves left.
        EXPECT_EQ (mivo_MIDIKeyboard::isRightShiftedBlackKey (note), pc == 1 || pc == 6) << note;
        EXPECT_EQ (mivo_MIDIKeyboard::isLeftShiftedBlackKey (note), pc == 3 || pc == 10) << note;
    }
}

TEST (MIDIKeyboard, WhiteKeysShowTheInnerBitmapAtItsOwnSizeRaisedBy3Pixels)
{
    PanelKeyboard k;
    // One ordinary key and one end key are held, so pressed bitmaps are checked for both rightCut
    // and clean.
    k.state.noteOn (1, 60, 1.0f);
    k.state.noteOn (1, 21, 1.0f);
    const auto out = k.render();

    for (int note = 21; note <= 108; ++note)
    {
        if (isBlackNote (note))
            continue;

        const auto area = k.keyboard.getRectangleForKey (note);
        const auto pressed = note == 60 || note == 21;
        const auto kind = note == 21 || note == 108 ? clean : kindForPitchClass (note % 12);
        const auto x0 = (int) area.getX();

        // With note 21 at x = 0, note 108 starts at 51 * 30 = 1530 and passes this check; only its
        // probe at dx = 29, x = 1559, falls outside the image and is dropped below.
        if (x0 + 20 >= out.getWidth())
            continue; // scrolled out of the 1558-pixel view

        ASSERT_FLOAT_EQ (area.getY(), 0.0f);
        ASSERT_FLOAT_EQ (area.getHeight(), 190.0f);

        // Below the black keys: bitmap pixel (5 + dx, 5 + y + 3), i.e. the margin is cut off and the key is raised.
        for (int dx : { 0, 15, 29 })
            for (int y : { 125, 150, 186 })
            {
                if (x0 + dx < out.getWidth())
                {
                    // For the held note 60, dx = 15 and y = 150 read bitmap pixel (20, 158), so
                    // the colour is (180, 20, 158). At y = 186 the row is 194, the last one before
                    // the lower margin, which leaves rows 187 to 189 of the key without a bitmap.
                    EXPECT_EQ (out.getPixelAt (x0 + dx, y), codeFor (kind, pressed, 5 + dx, 8 + y))
                        << "note " << note << " at (" << x0 + dx << ", " << y << ")";
                }
            }

        // The bottom 3 rows are left empty: the key was moved up.
        EXPECT_EQ (out.getPixelAt (x0 + 15, 188).getAlpha(), 0) << "note " << note;
    }
}

TEST (MIDIKeyboard, BlackKeysAreShiftedAndDrawnOverTheirNeighbours)
{
    PanelKeyboard k;
    k.state.noteOn (1, 61, 1.0f);
    const auto out = k.render();

    for (int note = 22; note < 108; ++note)
    {
        if (! isBlackNote (note))
            continue;

        const auto area = k.keyboard.getRectangleForKey (note);
        // getRectangleForKey gives the unshifted position; the 3-pixel shift happens only in the
        // drawing and has to be added here.
        auto x = area.getX();
        if (mivo_MIDIKeyboard::isRightShiftedBlackKey (note)) x += 3.0f;
        if (mivo_MIDIKeyboard::isLeftShiftedBlackKey (note))  x -= 3.0f;

        // The bitmap is expected on whole pixels, with fractions cut off: a width of 0.95 * 30 =
        // 28.5 becomes 28 and a height of 0.63 * 190 = 119.7 becomes 119. The last drawn row is
        // then 118, and row 119 already belongs to the white keys.
        const int left = (int) x, width = (int) area.getWidth(), height = (int) area.getHeight();
        if (left + width >= out.getWidth())
            continue;

        const auto colour = codeFor (black, note == 61, 0, 0);
        const int y = height / 2;

        EXPECT_EQ (out.getPixelAt (left + width / 2, y), colour) << "note " << note;
        EXPECT_EQ (out.getPixelAt (left, y), colour) << "note " << note;
        EXPECT_EQ (out.getPixelAt (left + width - 1, y), colour) << "note " << note;
        // The probes just outside pin the edges to the pixel. White bitmaps have a red value of at
        // most 180, so they can't be mistaken for the 200 or 220 of a black key.
        EXPECT_NE (out.getPixelAt (left - 1, y), colour) << "note " << note;
        EXPECT_NE (out.getPixelAt (left + width, y), colour) << "note " << note;
        EXPECT_EQ (out.getPixelAt (left + width / 2, height - 1), colour) << "note " << note;
        EXPECT_NE (out.getPixelAt (left + width / 2, height), colour) << "note " << note;
    }
}

TEST (MIDIKeyboard, NothingIsDrawnBeforeTheImagesAreGiven)
{
    // Without images there must be no fallback drawing, not even for the held white and black key
    // below.
    PanelKeyboard k (false);
    k.state.noteOn (1, 60, 1.0f);
    k.state.noteOn (1, 61, 1.0f);
    const auto out = k.render();

    for (int y = 0; y < out.getHeight(); ++y)
        for (int x = 0; x < out.getWidth(); ++x)
            ASSERT_EQ (out.getPixelAt (x, y).getAlpha(), 0) << "(" << x << ", " << y << ")";
}

TEST (MIDIKeyboard, MouseOverChangesNothingInTheDrawing)
{
    PanelKeyboard k;
    // Calls the drawing methods directly on a fresh image, so the isOver flag can be set without a
    // mouse and is the only thing that differs between two compared results.
    const auto draw = [&k] (int note, bool isDown, bool isOver)
    {
        juce::Image out (juce::Image::ARGB, 60, 200, true);
        juce::Graphics g (out);
        const juce::Rectangle<float> area (10.0f, 5.0f, 30.0f, 190.0f);
        if (isBlackNote (note))
        {
            k.keyboard.drawBlackNote (note, g, area, isDown, isOver, juce::Colours::red);
        }
        else
        {
            k.keyboard.drawWhiteNote (note, g, area, isDown, isOver, juce::Colours::red, juce::Colours::blue);
        }
        return out;
    };
    // Compares pixel by pixel because == on two juce::Image objects only tells whether they share
    // the same pixel data, which two separate drawings never do.
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    // These notes cover rightCut, black, leftCut and bothCut in turn.
    for (int note : { 60, 61, 64, 67 })
        for (bool isDown : { false, true })
            EXPECT_TRUE (same (draw (note, isDown, false), draw (note, isDown, true))) << note;
}

TEST (MIDIKeyboard, ImagesTooSmallForTheirMarginsDrawNothing)
{
    juce::MidiKeyboardState state;
    mivo_MIDIKeyboard keyboard (state, juce::MidiKeyboardComponent::horizontalKeyboard);
    // For the white key, the 5-pixel margins on both sides use up all 10 columns, so no inner part
    // remains to draw.
    juce::Image tiny (juce::Image::ARGB, 10, 16, false);
    tiny.clear (tiny.getBounds(), juce::Colours::red);
    // Only the kinds that notes 60 and 61 select are needed. Both are solid red, so any pixel that
    // got through would show.
    keyboard.setRightCutKeyImages (tiny, tiny);
    keyboard.setBlackKeyImages (tiny, tiny);

    juce::Image out (juce::Image::ARGB, 60, 200, true);
    {
        // The inner block destroys the Graphics object before the pixels are read, so drawing is
        // finished by then. The empty colours passed below are transparent and can't add pixels of
        // their own.
        juce::Graphics g (out);
        keyboard.drawWhiteNote (60, g, { 10.0f, 5.0f, 30.0f, 190.0f }, false, false, {}, {});
        keyboard.drawBlackNote (61, g, { 10.0f, 5.0f, 28.0f, 120.0f }, false, false, {});
    }

    for (int y = 0; y < out.getHeight(); ++y)
        for (int x = 0; x < out.getWidth(); ++x)
            ASSERT_EQ (out.getPixelAt (x, y).getAlpha(), 0);
}

TEST (MIDIKeyboard, NotesFromTheStateShowAsPressedAndReleaseBack)
{
    PanelKeyboard k;
    // Renders the whole keyboard anew on each call, so it shows the state at that moment. Row 170
    // lies below the black keys and row 40 inside them; a 3-pixel shift still leaves the key's
    // centre on its bitmap.
    const auto probe = [&k] (int note)
    {
        const auto area = k.keyboard.getRectangleForKey (note);
        return k.render().getPixelAt ((int) area.getCentreX(), isBlackNote (note) ? 40 : 170).getRed();
    };

    const auto idle60 = probe (60), idle70 = probe (70);
    k.state.noteOn (1, 60, 0.5f);
    // Channel 16 is used beside channel 1 to show that keys light up whatever channel the note
    // arrives on.
    k.state.noteOn (16, 70, 0.5f);
    // Only red is compared because it doesn't depend on the position in the bitmap: 180 for the
    // pressed rightCut key, 220 for the black one.
    EXPECT_EQ (probe (60), codeFor (rightCut, true, 0, 0).getRed());
    EXPECT_EQ (probe (70), codeFor (black, true, 0, 0).getRed());
    // Channel 0 means all sixteen channels, so this one call releases both notes.
    k.state.allNotesOff (0);
    EXPECT_EQ (probe (60), idle60);
    EXPECT_EQ (probe (70), idle70);
    // Ties the baseline to the idle bitmap (red 160); otherwise the two comparisons above would
    // also pass if the key had looked wrong from the start.
    EXPECT_EQ (idle60, codeFor (rightCut, false, 0, 0).getRed());
}
