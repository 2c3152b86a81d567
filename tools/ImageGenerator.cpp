// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the editor's built-in images (PNG, RGBA) with juce::Graphics.
//
//   MivoImageGenerator <outdir>
//       writes every image; the same build gives the same bytes on every run
//   MivoImageGenerator --contact-sheet <out.png> <imagedir> <icondir>
//       one sheet of every image and icon, plus the two pages put together as the editor
//       shows them (written beside it as mock-main.png and mock-advance.png)
//
// Geometry follows the panel: base size 1590 x 750, main page origin at y 185, tooltip strip
// at y 515 (35 high), keyboard at (16, 561) with 30-pixel keys drawn 3 pixels higher.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Image;
using juce::Path;
using juce::Rectangle;

//==============================================================================
// One light panel, a dark keyboard housing and one accent colour.
namespace palette
{
// Colours are written as alpha, red, green, blue. These are fully opaque; drawing code that needs
// transparency derives it with withAlpha.
const Colour panel       { 0xFFE8E5DF };
const Colour panelLight  { 0xFFF3F1ED };
const Colour field       { 0xFFFBFAF8 };
const Colour line        { 0xFFCBC6BE };
const Colour strip       { 0xFFDAD6CF };
const Colour tooltip     { 0xFFDCD8D1 };
const Colour track       { 0xFFCFCAC2 };
const Colour dark        { 0xFF2B2C2E };
const Colour darkLine    { 0xFF3E3F41 };
const Colour housing     { 0xFF1E1F20 };
const Colour ink         { 0xFF333331 };
const Colour accent      { 0xFFE8703A };
const Colour accentLight { 0xFFF2A66F };
const Colour accentDeep  { 0xFFD9432B };
} // namespace palette

constexpr int panelWidth = 1590;
constexpr int panelHeight = 750;
constexpr int mainPageTop = 185;
constexpr int tooltipTop = 515;
// The tooltip strip ends where the housing starts: 515 + 35 = 550.
constexpr int housingTop = 550;
constexpr int keyboardX = 16;
constexpr int keyTop = 558; // keyboard y 561, keys drawn 3 pixels higher
constexpr int keyWidth = 30;

constexpr float rotaryStart = 1.06f * juce::MathConstants<float>::pi;
constexpr float rotaryEnd = 2.94f * juce::MathConstants<float>::pi;
// One frame per percent, with both 0 and 100 included. The contact sheet recognises strips by the
// height this gives, so a change here has to be carried over there.
constexpr int knobFrames = 101;
constexpr int knobFrameSize = 120;

// Both slots are as large as the picture from meterFill, so the fill can be laid over them without
// scaling and its cells land on the dark ones.
const Rectangle<int> upperMeter { 1334, 22, 226, 12 };
const Rectangle<int> lowerMeter { 1334, 41, 226, 12 };

Image newImage (int w, int h)
{
    // The image starts out cleared to transparent, which the overlays, cut-outs and rounded shapes
    // rely on. The software image type keeps drawing in JUCE's own renderer instead of the
    // platform's.
    return Image (Image::ARGB, w, h, true, juce::SoftwareImageType());
}

juce::Point<float> onCircle (float cx, float cy, float r, float angle)
{
    // Sine gives x and minus cosine gives y because y grows downwards. An angle of 2 pi yields
    // (cx, cy - r), the top, and 2.5 pi yields (cx + r, cy), the right. This matches
    // addCentredArc, so a knob's pointer lines up with the end of its value arc.
    return { cx + r * std::sin (angle), cy - r * std::cos (angle) };
}

void strokeArc (Graphics& g, float cx, float cy, float r, float from, float to, float width, Colour c)
{
    Path p;
    p.addCentredArc (cx, cy, r, r, 0.0f, from, to, true);
    g.setColour (c);
    // Rounded ends reach half the stroke width beyond both angles, so even an arc of zero length
    // could leave a visible dot.
    g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void fillVertical (Graphics& g, Rectangle<float> r, Colour top, Colour bottom, float corner)
{
    // Both gradient points share one x, which makes the blend purely vertical, and it spans
    // exactly the rectangle's height.
    g.setGradientFill (juce::ColourGradient (top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, corner);
}

//==============================================================================
// Knobs: a track arc over the rotary range, the value arc in the accent, a cap and a pointer.
struct KnobStyle
{
    // Measurements are pixels within one 120-pixel frame. The horizontal centre is fixed at 60, so
    // the style sets the vertical one only.
    float cy, arcRadius, arcWidth, capRadius, pointerWidth;
    bool darkCap;
};

// Main page: rows 0-4 lie under the caption. Advance page: rows 0-19.
const KnobStyle mainKnob { 63.0f, 49.0f, 5.0f, 39.0f, 3.5f, true };
// The arc's outer edge reaches up to 68 - 37 - 2 = 29, well below the 20 rows that the caption
// overlaps.
const KnobStyle advanceKnob { 68.0f, 37.0f, 4.0f, 28.0f, 3.0f, false };

// Paints from back to front: track, value arc, shadow, cap, face, pointer. The shadow has to stay
// inside the arc: for the main knob it reaches 39 + 3 + 2 = 44 pixels below the centre, while the
// arc's inner edge is at 46.5.
void paintKnob (Graphics& g, const KnobStyle& s, float proportion)
{
    const float cx = knobFrameSize * 0.5f, cy = s.cy;
    // Linear over the rotary range: a proportion of 0.5 gives 1.06 pi + 0.94 pi = 2 pi, so the
    // pointer stands upright.
    const float angle = rotaryStart + proportion * (rotaryEnd - rotaryStart);

    strokeArc (g, cx, cy, s.arcRadius, rotaryStart, rotaryEnd, s.arcWidth, palette::track);
    // At zero the value arc is left out, because its rounded ends would still paint an accent dot
    // on the track.
    if (proportion > 0.0f)
        strokeArc (g, cx, cy, s.arcRadius, rotaryStart, angle, s.arcWidth, palette::accent);

    // soft shadow below the cap
    for (int i = 3; i >= 1; --i)
    {
        // Three discs, 3, 2 and 1 pixels larger than the cap and moved down by 2, overlap so that
        // the faint black adds up towards the cap and gives a soft edge without a blur.
        const float r = s.capRadius + (float) i;
        g.setColour (juce::Colours::black.withAlpha (0.05f));
        g.fillEllipse (cx - r, cy - r + 2.0f, 2.0f * r, 2.0f * r);
    }

    const auto cap = Rectangle<float> (cx - s.capRadius, cy - s.capRadius, 2.0f * s.capRadius, 2.0f * s.capRadius);
    const Colour top = s.darkCap ? Colour (0xFF45464A) : Colour (0xFFFFFFFF);
    const Colour bottom = s.darkCap ? Colour (0xFF232426) : Colour (0xFFE2DED8);
    g.setGradientFill (juce::ColourGradient (top, cx, cap.getY(), bottom, cx, cap.getBottom(), false));
    g.fillEllipse (cap);
    g.setColour (s.darkCap ? Colour (0xFF18191A) : Colour (0xFFC4BFB7));
    // Half a pixel inwards keeps the one-pixel outline within the cap's own edge.
    g.drawEllipse (cap.reduced (0.5f), 1.0f);
    // inner face, a little lighter than the rim
    const auto face = cap.reduced (s.capRadius * 0.16f);
    g.setGradientFill (juce::ColourGradient (s.darkCap ? Colour (0xFF3A3B3E) : Colour (0xFFF9F8F6), cx, face.getY(),
                                             s.darkCap ? Colour (0xFF2C2D30) : Colour (0xFFEDEAE5), cx, face.getBottom(), false));
    g.fillEllipse (face);

    // The pointer runs from 30 to 80 percent of the cap radius, for the main knob from 11.7 to
    // 31.2 pixels, along the same angle as the value arc's end.
    const auto inner = onCircle (cx, cy, s.capRadius * 0.30f, angle);
    const auto outer = onCircle (cx, cy, s.capRadius * 0.80f, angle);
    Path pointer;
    pointer.startNewSubPath (inner);
    pointer.lineTo (outer);
    g.setColour (s.darkCap ? Colour (0xFFF3F1ED) : palette::ink);
    g.strokePath (pointer, juce::PathStrokeType (s.pointerWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Stacks the frames from top to bottom: frame i starts at row i * 120, and the whole strip is 120
// x 12120. A reader picks a value by choosing the source row, as drawKnobFrame does.
Image knobStrip (const KnobStyle& s)
{
    auto img = newImage (knobFrameSize, knobFrameSize * knobFrames);
    Graphics g (img);
    for (int i = 0; i < knobFrames; ++i)
    {
        // setOrigin is relative to the current origin, so the state has to be restored on each
        // pass or the offsets would add up from frame to frame.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (0, i * knobFrameSize);
        // Keeps a frame's paint out of the frames above and below, where it would show up as a
        // stray mark at another value.
        g.reduceClipRegion (0, 0, knobFrameSize, knobFrameSize);
        // Dividing by one less than the frame count makes the last frame exactly 1.0, so the strip
        // ends with a full arc.
        paintKnob (g, s, (float) i / (float) (knobFrames - 1));
    }
    return img;
}

//==============================================================================
// Switches and the envelope thumb.
Image dot (bool on)
{
    auto img = newImage (19, 18);
    Graphics g (img);
    const float cx = 9.5f, cy = 9.0f;
    if (on)
    {
        // A radial gradient that reaches zero alpha 9 pixels from the centre, the edge of the
        // ellipse filled with it, so the glow fades out without a visible rim.
        juce::ColourGradient glow (palette::accent.withAlpha (0.55f), cx, cy, palette::accent.withAlpha (0.0f), cx + 9.0f, cy, true);
        g.setGradientFill (glow);
        g.fillEllipse (cx - 9.0f, cy - 9.0f, 18.0f, 18.0f);
        g.setColour (palette::accent);
        g.fillEllipse (cx - 5.0f, cy - 5.0f, 10.0f, 10.0f);
        g.setColour (palette::accentLight);
        // A small highlight, shifted up and to the left so that the dot looks lit from above.
        g.fillEllipse (cx - 2.5f, cy - 3.0f, 4.0f, 3.5f);
    }
    else
    {
        g.setColour (Colour (0xFFC9C4BC));
        g.fillEllipse (cx - 5.0f, cy - 5.0f, 10.0f, 10.0f);
        g.setColour (Colour (0xFFAEA9A1));
        g.drawEllipse (cx - 4.5f, cy - 4.5f, 9.0f, 9.0f, 1.0f);
    }
    return img;
}

void paintThumbCircle (Graphics& g, float cx, float cy, float r)
{
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    // The shadow is the same circle one pixel lower, so callers have to leave a free row below the
    // thumb. The vertical slider's thumb uses this fully: 9.5 + 9 + 1 = 19.5 of its 20 rows.
    g.fillEllipse (cx - r, cy - r + 1.0f, 2.0f * r, 2.0f * r);
    g.setGradientFill (juce::ColourGradient (Colour (0xFFFFFFFF), cx, cy - r, Colour (0xFFDDD9D3), cx, cy + r, false));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
}

Image horizontalSwitch (bool right)
{
    auto img = newImage (26, 15);
    Graphics g (img);
    g.setColour (palette::dark);
    g.fillRoundedRectangle (0.5f, 0.5f, 25.0f, 14.0f, 7.0f);
    // The two thumb centres mirror each other around the middle of the 26-pixel image: 13 - 5.5
    // and 13 + 5.5. The body looks the same in both states, so the thumb alone shows the setting.
    paintThumbCircle (g, right ? 18.5f : 7.5f, 7.5f, 5.5f);
    return img;
}

Image verticalSwitch (bool top)
{
    auto img = newImage (19, 39);
    Graphics g (img);
    // Here the colour changes with the position too: the top position is shown in the accent
    // colour and the bottom one dark.
    g.setColour (top ? palette::accent : palette::dark);
    g.fillRoundedRectangle (2.5f, 0.5f, 14.0f, 38.0f, 7.0f);
    paintThumbCircle (g, 9.5f, top ? 7.5f : 31.5f, 5.5f);
    return img;
}

Image sliderThumb()
{
    auto img = newImage (31, 14);
    Graphics g (img);
    fillVertical (g, { 0.5f, 0.5f, 30.0f, 13.0f }, Colour (0xFFFFFFFF), Colour (0xFFE0DCD6), 3.0f);
    g.setColour (Colour (0xFFAFAAA2));
    g.drawRoundedRectangle (0.5f, 0.5f, 30.0f, 13.0f, 3.0f, 1.0f);
    g.setColour (palette::accent);
    // The accent line fills rows 6 and 7, around the middle of the 14-pixel thumb. Its lower row
    // is what the tick marks in the advance background line up with.
    g.fillRect (4.0f, 6.0f, 23.0f, 2.0f);
    return img;
}

Image sliderVerticalThumb()
{
    auto img = newImage (20, 20);
    Graphics g (img);
    paintThumbCircle (g, 10.0f, 9.5f, 9.0f);
    g.setColour (Colour (0xFFAFAAA2));
    // A circle of radius 8.5 around the same centre as the thumb, so its one-pixel stroke ends
    // exactly at the thumb's edge of radius 9.
    g.drawEllipse (1.5f, 1.0f, 17.0f, 17.0f, 1.0f);
    g.setColour (palette::accent);
    g.fillEllipse (7.0f, 6.5f, 6.0f, 6.0f);
    return img;
}

//==============================================================================
// Meters: a dark slot of small cells; the fill lights them from the left.
constexpr int meterCell = 4, meterCellWidth = 3;

// Paints one row of cells, either lit from the left up to the proportion or, with lit false, the
// whole row dark. In the dark case the proportion is ignored.
void paintMeterCells (Graphics& g, Rectangle<int> slot, float litProportion, bool lit)
{
    // A 226-pixel slot holds (226 - 4) / 4 = 55 cells and a 256-pixel slot 63. The division drops
    // any remainder, so a partial cell is not drawn at the right end.
    const int cells = (slot.getWidth() - 4) / meterCell;
    // Rounds to whole cells: a quarter of 63 is 15.75 and lights 16. A small proportion can
    // therefore light none.
    const int litCells = lit ? juce::roundToInt (litProportion * (float) cells) : cells;
    const juce::ColourGradient heat (palette::accentLight, (float) slot.getX(), 0.0f,
                                     palette::accentDeep, (float) slot.getRight(), 0.0f, false);
    for (int c = 0; c < litCells; ++c)
    {
        const int x = slot.getX() + 3 + c * meterCell;
        if (lit)
        {
            auto heatAt = juce::ColourGradient (heat);
            heatAt.addColour (0.75, palette::accent);
            // The colour follows from the cell's place in the slot, not from the level. A picture
            // of the full row can thus be cropped to show a lower level and still have the right
            // colours.
            g.setColour (heatAt.getColourAtPosition ((double) (x - slot.getX()) / slot.getWidth()));
        }
        else
        {
            g.setColour (palette::darkLine);
        }
        // Three rows stay free above and below, so a 12-pixel slot gets cells 6 pixels high. A
        // width of 3 on a pitch of 4 leaves one dark column between them.
        g.fillRect (x, slot.getY() + 3, meterCellWidth, slot.getHeight() - 6);
    }
}

void paintMeterSlot (Graphics& g, Rectangle<int> slot)
{
    g.setColour (palette::dark);
    g.fillRoundedRectangle (slot.toFloat(), 3.0f);
    paintMeterCells (g, slot, 1.0f, false);
}

Image meterFill()
{
    auto img = newImage (226, 12);
    Graphics g (img);
    // No slot is painted, so the space between the cells stays transparent and the background's
    // own slot shows through.
    paintMeterCells (g, img.getBounds(), 1.0f, true);
    return img;
}

Image barStrip()
{
    constexpr int frames = 101, w = 256, h = 32;
    auto img = newImage (w, h * frames);
    Graphics g (img);
    for (int i = 0; i < frames; ++i)
    {
        // A 12-pixel slot starting at row 10 sits in the middle of its 32-pixel frame and stays
        // inside it, which is why no clipping is needed here.
        const Rectangle<int> slot (0, i * h + 10, w, 12);
        paintMeterSlot (g, slot);
        // Lit cells go on top of the dark row that paintMeterSlot has just drawn; both use the
        // same slot, so the positions coincide.
        paintMeterCells (g, slot, (float) i / (float) (frames - 1), true);
    }
    return img;
}

//==============================================================================
// Keys. White keys: 40 x 200 with the 30 x 190 key inside a 5-pixel margin. Black keys:
// 40 x 137 with the key inside an 8-pixel margin. A black key covers rows 8-127 of its white
// neighbours' pictures and at least 11 columns of them, so the cut-outs stay under it.
enum class Cut { none, left, right, both };

// The cut stops two rows above the black key's lower end, so that the black key overlaps the white
// one there and no gap can show between them.
constexpr int cutWidth = 11, cutBottom = 125, blackBottom = 127;

// Paints the complete key with the neighbours' shadows but without the cut-outs; whiteKeyWithCuts
// removes those afterwards. The cut argument selects the sides that have a black neighbour.
Image whiteKey (Cut cut, bool down)
{
    auto img = newImage (40, 200);
    Graphics g (img);
    // The key is 29 pixels wide in a 30-pixel cell, which leaves half a pixel on each side as the
    // seam between adjacent keys.
    const Rectangle<float> key (5.5f, 5.0f, 29.0f, 190.0f);
    const Colour tint = down ? palette::accent : Colour (0xFFFFFFFF);
    // A pressed key mixes 7 percent of the accent into its top colour and 10 percent into its
    // bottom one. The tint has no effect on a key that is up.
    const Colour top = down ? Colour (0xFFE9E2DA).interpolatedWith (tint, 0.07f) : Colour (0xFFF8F7F4);
    const Colour bottom = down ? Colour (0xFFDCD4CB).interpolatedWith (tint, 0.10f) : Colour (0xFFEAE7E2);
    fillVertical (g, key, top, bottom, 3.0f);
    g.setColour (top);
    g.fillRect (key.withHeight (10.0f)); // square top edge, under the housing lip

    // front lip; shorter when the key is down
    const float lip = down ? 5.0f : 10.0f;
    // The lip covers the last 10 rows, 185 to 194, or the last 5 when the key is down, so the
    // playing surface seems to tip towards the viewer.
    fillVertical (g, key.withTop (key.getBottom() - lip), Colour (0xFFD9D5CE), Colour (0xFFC9C4BC), 3.0f);
    g.setColour (Colour (0xFFD3CEC6));
    // The side lines stop where the lip starts, so they do not run across it.
    g.fillRect (key.getX(), key.getY(), 1.0f, key.getHeight() - lip);
    g.fillRect (key.getRight() - 1.0f, key.getY(), 1.0f, key.getHeight() - lip);

    if (down)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.20f), 0.0f, 5.0f,
                                                 juce::Colours::black.withAlpha (0.0f), 0.0f, 28.0f, false));
        // The shade from the housing fades out at row 28, and 5 + 23 = 28 is also where this
        // rectangle ends.
        g.fillRect (key.withHeight (23.0f));
    }

    // the black neighbour's shadow below its end
    auto shadow = [&] (float x0, float x1)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.22f), 0.0f, (float) blackBottom,
                                                 juce::Colours::black.withAlpha (0.0f), 0.0f, (float) blackBottom + 8.0f, false));
        // The ranges passed in reach the picture's edge; intersecting them with the key keeps the
        // shadow off the transparent margin. On the left, 0 to 16 becomes 5.5 to 16.
        g.fillRect (Rectangle<float> (x0, (float) blackBottom, x1 - x0, 8.0f).getIntersection (key));
    };
    if (cut == Cut::left || cut == Cut::both)
        shadow (0.0f, 5.0f + cutWidth);
    if (cut == Cut::right || cut == Cut::both)
        shadow (35.0f - cutWidth, 40.0f);
    return img;
}

// The cut-outs (under the black neighbours) are cleared after the key is painted.
Image whiteKeyWithCuts (Cut cut, bool down)
{
    // By the time whiteKey returns, its Graphics object is gone and the picture is finished, so
    // its pixels can be changed directly.
    auto img = whiteKey (cut, down);
    auto clear = [&] (int x0, int x1)
    {
        // Pixels are overwritten one by one because filling with a transparent colour would blend
        // and leave the key as it was.
        for (int y = 0; y < cutBottom; ++y)
            for (int x = x0; x < x1; ++x)
                img.setPixelAt (x, y, juce::Colours::transparentBlack);
    };
    // The left cut clears columns 0 to 15 and the right one 24 to 39. With both, the upper part of
    // the key keeps the 8 columns from 16 to 23, and from row 125 down it has its full width.
    if (cut == Cut::left || cut == Cut::both)
        clear (0, 5 + cutWidth);
    if (cut == Cut::right || cut == Cut::both)
        clear (35 - cutWidth, 40);
    return img;
}

Image blackKey (bool down)
{
    auto img = newImage (40, 137);
    Graphics g (img);
    const Rectangle<float> key (8.0f, 8.0f, 24.0f, 121.0f);
    g.setColour (Colour (0xFF161617));
    g.fillRoundedRectangle (key, 2.0f);
    // Squares off the rounded corners at the top, where the key disappears under the housing.
    g.fillRect (key.withHeight (6.0f));
    // When pressed, the face reaches 7 pixels further down and the front slope shrinks from 10
    // rows to 3, which makes the key look lowered.
    const float faceBottom = down ? 124.0f : 117.0f;
    const Colour faceTop = down ? Colour (0xFF3A3331) : Colour (0xFF2A2B2D);
    const Colour faceLow = down ? Colour (0xFF4A3A33) : Colour (0xFF3B3C3F);
    g.setGradientFill (juce::ColourGradient (faceTop, 0.0f, key.getY(), faceLow, 0.0f, faceBottom, false));
    g.fillRect (Rectangle<float> (10.5f, key.getY(), 19.0f, faceBottom - key.getY()));
    // front slope
    g.setGradientFill (juce::ColourGradient (Colour (0xFF55565A), 0.0f, faceBottom, Colour (0xFF2A2B2D), 0.0f, 128.0f, false));
    g.fillRect (Rectangle<float> (10.5f, faceBottom, 19.0f, 127.0f - faceBottom));
    if (down)
    {
        g.setColour (palette::accent);
        // A two-pixel accent line just above the slope, on rows 121 and 122, marks the pressed
        // state on the otherwise dark key.
        g.fillRect (Rectangle<float> (10.5f, faceBottom - 3.0f, 19.0f, 2.0f));
    }
    return img;
}

//==============================================================================
// Large preset buttons. Only rows 28+ (previous) and 56+ (next) are shown, and the next
// button lies over the previous one from its column 64 on: each round button sits clear.
Image presetButton (int w, int h, float cx, float cy, bool pointsLeft, bool pressed)
{
    auto img = newImage (w, h);
    Graphics g (img);
    constexpr float r = 28.0f;
    for (int i = 3; i >= 1; --i)
    {
        // With the shadow the button reaches 31 pixels to each side. Around centre 32 that is
        // columns 1 to 63, just clear of column 64, where the next button's picture begins.
        const float rr = r + (float) i;
        g.setColour (juce::Colours::black.withAlpha (0.06f));
        g.fillEllipse (cx - rr, cy - rr + 2.0f, 2.0f * rr, 2.0f * rr);
    }
    if (pressed)
    {
        g.setColour (palette::accent);
        // The pressed state is a flat accent disc without gradient or outline; the chevron turns
        // white below to stand out from it.
        g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (Colour (0xFFFFFFFF), cx, cy - r, Colour (0xFFE6E2DC), cx, cy + r, false));
        g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
        g.setColour (Colour (0xFFC4BFB7));
        g.drawEllipse (cx - r + 0.5f, cy - r + 0.5f, 2.0f * r - 1.0f, 2.0f * r - 1.0f, 1.0f);
    }
    // Mirrors the chevron around the centre: the tip lies 6 pixels towards the pointing side and
    // the two tails 5 pixels on the other side.
    const float dx = pointsLeft ? -1.0f : 1.0f;
    Path chevron;
    chevron.startNewSubPath (cx - dx * 5.0f, cy - 11.0f);
    chevron.lineTo (cx + dx * 6.0f, cy);
    chevron.lineTo (cx - dx * 5.0f, cy + 11.0f);
    g.setColour (pressed ? Colour (0xFFFFFFFF) : palette::ink);
    g.strokePath (chevron, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return img;
}

// Centres of the two buttons in panel coordinates (page y 42).
constexpr float previousCx = 996.0f, nextCx = 1094.0f, presetButtonsCy = mainPageTop + 42.0f;

// The centre inside the picture is the panel position minus the place where the picture is drawn:
// 996 - 964 = 32 and 227 - 157 = 70. The offsets 964 and 28 have to match those in mockPage, or
// the button moves.
Image previousButton (bool pressed) { return presetButton (96, 133, previousCx - 964.0f, presetButtonsCy - (mainPageTop - 28.0f), true, pressed); }
// The same calculation for a picture drawn at (1028, 129) gives a centre of (66, 98).
Image nextButton (bool pressed) { return presetButton (137, 193, nextCx - 1028.0f, presetButtonsCy - (mainPageTop - 56.0f), false, pressed); }

//==============================================================================
// Backgrounds.
void paintBottomArea (Graphics& g)
{
    g.setColour (palette::tooltip);
    g.fillRect (0, tooltipTop, panelWidth, housingTop - tooltipTop);
    g.setColour (palette::line);
    g.fillRect (0, tooltipTop, panelWidth, 1);

    g.setColour (palette::housing);
    g.fillRect (0, housingTop, panelWidth, panelHeight - housingTop);
    g.setColour (Colour (0xFF38393B));
    g.fillRect (0, housingTop, panelWidth, 1);
    // felt under the key ends
    g.setColour (palette::accent.darker (0.9f));
    // There are 52 white keys from note 21 to 108. The felt starts 2 pixels left of the first,
    // ends at the right edge of the last (14 + 1562 = 1576), and its four rows stop right above
    // the keys.
    g.fillRect (keyboardX - 2, keyTop - 4, 52 * keyWidth + 2, 4);
}

// Shared by both pages. The meters are painted with dark cells only; the lit ones come from a
// separate picture laid on top.
void paintTopBar (Graphics& g)
{
    g.setColour (palette::panelLight);
    g.fillRect (0, 0, panelWidth, 76);
    g.setColour (palette::line);
    g.fillRect (0, 76, panelWidth, 1);

    // preset field with the arrow cap on its right
    const Rectangle<float> presetField (1023.0f, 13.0f, 297.0f, 50.0f);
    g.setColour (palette::field);
    g.fillRoundedRectangle (presetField, 6.0f);
    g.setColour (palette::line);
    g.drawRoundedRectangle (presetField.reduced (0.5f), 6.0f, 1.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        // Clipping to the last 38 columns and filling the whole field shape again gives the cap
        // the field's rounded corners on the right and a straight edge on the left. The clip has
        // to end with this block, because the meters lie outside it.
        g.reduceClipRegion (1282, 13, 38, 50);
        g.setColour (palette::dark);
        g.fillRoundedRectangle (presetField, 6.0f);
    }
    g.setColour (palette::darkLine);
    // Separates the up and down arrows: row 38 is the middle of the field, which runs from 13 to
    // 63, and the line is centred in the cap.
    g.fillRect (1290, 38, 22, 1);

    paintMeterSlot (g, upperMeter);
    paintMeterSlot (g, lowerMeter);
}

Image background (bool advance)
{
    auto img = newImage (panelWidth, panelHeight);
    Graphics g (img);
    g.fillAll (palette::panel);
    paintTopBar (g);

    if (! advance)
    {
        // preset name line and the knob card
        g.setColour (palette::line);
        g.fillRect (455, mainPageTop + 76, 500, 1);
        g.setColour (palette::accent);
        // Drawn over the start of the grey line, so the first 64 pixels turn into a thicker accent
        // mark.
        g.fillRect (455, mainPageTop + 75, 64, 2);

        const Rectangle<float> card (228.0f, 330.0f, 1134.0f, 168.0f);
        g.setColour (palette::panelLight);
        g.fillRoundedRectangle (card, 10.0f);
        g.setColour (palette::line);
        g.drawRoundedRectangle (card.reduced (0.5f), 10.0f, 1.0f);
    }
    else
    {
        // header bands, also the fields of the reverb, effect and source menus
        const Rectangle<float> bands[] = { { 68, 125, 232, 30 }, { 353, 125, 232, 30 }, { 638, 125, 232, 30 },
                                           { 923, 125, 344, 30 }, { 413, 310, 457, 30 }, { 923, 310, 344, 30 },
                                           { 1283, 175, 30, 124 }, { 1283, 322, 30, 124 } };
        for (auto b : bands)
        {
            g.setColour (palette::strip);
            g.fillRoundedRectangle (b, 4.0f);
        }
        // section rules
        g.setColour (palette::line);
        // Rules between the sections; the lower row below has one fewer because its sections are
        // split differently.
        for (int x : { 326, 611, 896, 1274 })
            g.fillRect (x, 125, 1, 172);
        for (int x : { 406, 896, 1274 })
            g.fillRect (x, 310, 1, 180);
        g.fillRect (58, 303, 1216, 1);

        // envelope slider slots: the thumb (31 x 14) is drawn at the slider's left edge,
        // its top between 12 and 112 pixels below the slider's top
        for (int top : { 178, 328 })
            for (int x : { 1331, 1381, 1431, 1481 })
            {
                // Centred under the thumb: 13.5 + 2 = 15.5, half of its 31 pixels.
                g.setColour (palette::track);
                g.fillRoundedRectangle ((float) x + 13.5f, (float) top + 14.0f, 4.0f, 110.0f, 2.0f);
                g.setColour (palette::line);
                // The ticks mark the positions of the thumb's centre. Its top moves from 12 to 112
                // and its middle is 7 lower, so the marks run from 19 to 119 in steps of ten, with
                // longer ones at both ends and halfway.
                for (int k = 0; k <= 10; ++k)
                    g.fillRect (x + 34, top + 19 + k * 10, k % 5 == 0 ? 6 : 4, 1);
            }
    }

    // Painted last and by the same function as the overlay, so the area from the tooltip strip
    // down is identical on both pages.
    paintBottomArea (g);
    return img;
}

Image bottomOverlay()
{
    auto img = newImage (panelWidth, panelHeight);
    Graphics g (img);
    // Everything above the tooltip strip stays transparent, so the picture can be drawn over a
    // whole page at (0, 0) and covers its lower part only.
    paintBottomArea (g);
    return img;
}

Image keyboardShadow()
{
    auto img = newImage (panelWidth, panelHeight);
    Graphics g (img);
    // The gradient reaches zero alpha at the rectangle's lower end, so the shadow runs out without
    // an edge over the first 22 rows of the keys.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.35f), 0.0f, (float) keyTop,
                                             juce::Colours::black.withAlpha (0.0f), 0.0f, (float) keyTop + 22.0f, false));
    g.fillRect (0, keyTop, panelWidth, 22);
    return img;
}

//==============================================================================
struct Entry
{
    // Also the key by which the contact sheet and the mock pages find the picture on disk; a
    // renamed file has to be renamed there as well.
    const char* fileName;
    // Drawing is put off until the function is called, so the contact sheet can go through the
    // list for its names without painting anything.
    std::function<Image()> draw;
};

// The one list behind both modes: writeAll draws and saves the entries in this order, and
// contactSheet loads and places the files in the same order.
std::vector<Entry> entries()
{
    return {
        { "Gold part strip.png", [] { return knobStrip (advanceKnob); } },
        { "Glowing dots 1.png", [] { return dot (true); } },
        { "Glowing dots 2.png", [] { return dot (false); } },
        { "Slider vertical.png", [] { return sliderVerticalThumb(); } },
        { "Slider.png", [] { return sliderThumb(); } },
        { "Horizontal switch left.png", [] { return horizontalSwitch (false); } },
        { "Horizontal switch right.png", [] { return horizontalSwitch (true); } },
        { "Vertical switch bottom.png", [] { return verticalSwitch (false); } },
        { "Vertical switch top.png", [] { return verticalSwitch (true); } },
        { "Background advance tab.png", [] { return background (true); } },
        { "Background bottom.png", [] { return bottomOverlay(); } },
        { "Background main tab.png", [] { return background (false); } },
        { "Green bar strip.png", [] { return barStrip(); } },
        { "meter.png", [] { return meterFill(); } },
        { "Key clean in.png", [] { return whiteKeyWithCuts (Cut::none, true); } },
        { "Key clean out.png", [] { return whiteKeyWithCuts (Cut::none, false); } },
        { "Key left cut in.png", [] { return whiteKeyWithCuts (Cut::left, true); } },
        { "Key left cut out.png", [] { return whiteKeyWithCuts (Cut::left, false); } },
        { "Mivo both cut in.png", [] { return whiteKeyWithCuts (Cut::both, true); } },
        { "Mivo both cut out.png", [] { return whiteKeyWithCuts (Cut::both, false); } },
        { "Mivo right cut in.png", [] { return whiteKeyWithCuts (Cut::right, true); } },
        { "Mivo right cut out.png", [] { return whiteKeyWithCuts (Cut::right, false); } },
        { "Minor idle.png", [] { return blackKey (false); } },
        { "Minor pressed.png", [] { return blackKey (true); } },
        { "Shadow overlay for keyboard section.png", [] { return keyboardShadow(); } },
        { "Button Left idle.png", [] { return previousButton (false); } },
        { "Button Left pressed.png", [] { return previousButton (true); } },
        { "Button right idle.png", [] { return nextButton (false); } },
        { "Button right pressed.png", [] { return nextButton (true); } },
        { "Main knob strip.png", [] { return knobStrip (mainKnob); } },
    };
}

bool writePng (const Image& img, const juce::File& file)
{
    // The output stream would otherwise continue at the end of an existing file, and a repeated
    // run would leave the old picture at the front.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream (img, out);
}

int writeAll (const juce::File& dir)
{
    // A directory that already exists counts as success, so the tool can be run again on the same
    // folder.
    if (! dir.createDirectory())
    {
        std::cerr << "cannot create " << dir.getFullPathName() << "\n";
        return 1;
    }
    for (const auto& e : entries())
    {
        // Stops at the first failure and returns exit code 1; pictures written before it stay in
        // the folder.
        if (! writePng (e.draw(), dir.getChildFile (e.fileName)))
        {
            std::cerr << "cannot write " << e.fileName << "\n";
            return 1;
        }
    }
    return 0;
}

//==============================================================================
// Contact sheet and page mock-ups.
struct Loaded
{
    juce::File imageDir, iconDir;
    // May be null, when the font file is not there; font() then falls back to JUCE's default font.
    juce::Typeface::Ptr face;

    // A file that is missing or cannot be decoded gives a null image, and drawing one paints
    // nothing, so gaps in the folder show up as blanks on the sheet.
    Image image (const char* name) const { return juce::ImageFileFormat::loadFrom (imageDir.getChildFile (name)); }

    std::unique_ptr<juce::Drawable> icon (const juce::String& name) const
    {
        if (auto xml = juce::parseXML (iconDir.getChildFile (name + ".svg")))
            return juce::Drawable::createFromSVG (*xml);
        // An empty pointer means the SVG was missing or not valid XML; callers test for it and
        // leave the icon out.
        return {};
    }

    juce::Font font (float points) const
    {
        auto f = face != nullptr ? juce::Font (face) : juce::Font();
        return f.withPointHeight (points);
    }
};

void drawKnobFrame (Graphics& g, const Image& strip, int x, int y, float proportion)
{
    // Truncates to a whole frame: a proportion of 1/6 gives 16.67 and picks frame 16. Proportions
    // have to stay within 0 to 1, or the source rows fall outside the strip.
    const int frame = (int) ((knobFrames - 1) * proportion);
    g.drawImage (strip, x, y, knobFrameSize, knobFrameSize, 0, frame * knobFrameSize, knobFrameSize, knobFrameSize);
}

void drawText (Graphics& g, const Loaded& l, const juce::String& text, Rectangle<int> r, float points,
               juce::Justification j = juce::Justification::centred, Colour c = juce::Colours::black)
{
    g.setColour (c);
    g.setFont (l.font (points));
    g.drawText (text, r, j, false);
}

void drawKeyboard (Graphics& g, const Loaded& l)
{
    // The first index is the kind computed for each note below: 0 clean, 1 cut on the left, 2 cut
    // on the right, 3 cut on both sides. The second is 1 for a pressed key.
    const Image white[4][2] = { { l.image ("Key clean out.png"), l.image ("Key clean in.png") },
                                { l.image ("Key left cut out.png"), l.image ("Key left cut in.png") },
                                { l.image ("Mivo right cut out.png"), l.image ("Mivo right cut in.png") },
                                { l.image ("Mivo both cut out.png"), l.image ("Mivo both cut in.png") } };
    const Image black[2] = { l.image ("Minor idle.png"), l.image ("Minor pressed.png") };
    auto isBlack = [] (int n) { const int pc = n % 12; return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10; };
    // A fixed chord that shows three white keys and one black key pressed.
    auto isDown = [] (int n) { return n == 60 || n == 64 || n == 67 || n == 70; };
    // the keyboard's key positions (black width 0.95, length 0.63 of the white key)
    const float ratio = 0.95f;
    // Left edges within an octave, in white-key widths. The first black key starts at 1 - 0.95 *
    // 0.6 = 0.43, so it straddles the border between its two neighbours.
    const float notePos[] = { 0.0f, 1 - ratio * 0.6f, 1.0f, 2 - ratio * 0.4f, 2.0f, 3.0f, 4 - ratio * 0.7f,
                              4.0f, 5 - ratio * 0.5f, 5.0f, 6 - ratio * 0.3f, 6.0f };
    // An octave is seven white keys wide. Note 60 gives 5 * 7 * 30 = 1050, and after subtracting
    // the origin of 360 it lies 690 pixels from the keyboard's left edge.
    auto keyX = [&] (int n) { return (float) (n / 12) * 7.0f * keyWidth + notePos[n % 12] * keyWidth; };
    const float origin = keyX (21);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (keyboardX, keyTop, 1558, 193);
    // White keys go first, because the black ones have to cover their cut-outs.
    for (int n = 21; n <= 108; ++n)
    {
        if (isBlack (n))
            continue;
        const int pc = n % 12;
        // C and F have a black key on their right only, E and B on their left only, and the other
        // notes on both sides. The two end notes are tested first and use the uncut picture.
        const int kind = (n == 21 || n == 108) ? 0 : (pc == 0 || pc == 5) ? 2 : (pc == 4 || pc == 11) ? 1 : 3;
        const auto& img = white[kind][isDown (n) ? 1 : 0];
        // Crops the 5-pixel margin, leaving the 30 x 190 key to be drawn at its own size.
        g.drawImage (img, keyboardX + (int) (keyX (n) - origin), keyTop, 30, 190, 5, 5, img.getWidth() - 10, img.getHeight() - 10);
    }
    for (int n = 21; n <= 108; ++n)
    {
        if (! isBlack (n))
            continue;
        float x = keyX (n) - origin;
        const int pc = n % 12;
        // Moves the outer black keys of a group 3 pixels. Note 61 starts at 690 + 12.9 + 3 =
        // 705.9, truncated to 705, and lies 15 pixels over the key before it and 13 over the one
        // after, more than the 11 columns cut away.
        if (pc == 1 || pc == 6) x += 3.0f;
        if (pc == 3 || pc == 10) x -= 3.0f;
        const auto& img = black[isDown (n) ? 1 : 0];
        // Crops the 8-pixel margin and scales the key to 28 x 119. Starting 3 pixels down, it ends
        // at row 127 of the white key's picture, where the painted shadow begins.
        g.drawImage (img, keyboardX + (int) x, keyTop + 3, (int) (ratio * keyWidth), (int) (190 * 0.63f), 8, 8, img.getWidth() - 16, img.getHeight() - 16);
    }
}

void drawTopBar (Graphics& g, const Loaded& l, bool advance)
{
    if (auto d = l.icon ("Ombrixal logo idle")) d->drawWithin (g, { 27, 21, 62, 32 }, juce::RectanglePlacement::fillDestination, 1.0f);
    drawText (g, l, "MIVO", { 101, 19, 120, 40 }, 40.0f, juce::Justification::centredLeft);
    if (auto d = l.icon (advance ? "Advance tab icon clicked" : "Advance tab icon idle")) d->drawAt (g, 898, 23, 1.0f);
    if (auto d = l.icon ("Settings icon idle")) d->drawWithin (g, { 936, 28, 28, 20 }, juce::RectanglePlacement::fillDestination, 1.0f);
    if (auto d = l.icon ("Save icon hover")) d->drawWithin (g, { 978, 22, 29, 29 }, juce::RectanglePlacement::fillDestination, 1.0f);
    drawText (g, l, "Warm Felt", { 1033, 13, 240, 50 }, 21.0f, juce::Justification::centredLeft);
    if (auto d = l.icon ("arrow up icon")) d->drawWithin (g, { 1285, 13, 30, 25 }, juce::RectanglePlacement::doNotResize, 1.0f);
    if (auto d = l.icon ("arrow down icon hover")) d->drawWithin (g, { 1285, 38, 30, 25 }, juce::RectanglePlacement::doNotResize, 1.0f);
    const auto fill = l.image ("meter.png");
    // Source and target have the same width, so the picture is cropped, not squeezed: 150 pixels
    // show 37 complete cells in their usual colours.
    g.drawImage (fill, 1334, 22, 150, 12, 0, 0, 150, 12);
    g.drawImage (fill, 1334, 41, 120, 12, 0, 0, 120, 12);
}

// Composes a page from the files on disk in the order of the layers, backgrounds first and
// keyboard last. The pictures must have been written beforehand by the other mode.
Image mockPage (const Loaded& l, bool advance)
{
    auto img = newImage (panelWidth, panelHeight);
    Graphics g (img);
    g.drawImageAt (l.image (advance ? "Background advance tab.png" : "Background main tab.png"), 0, 0);
    g.drawImageAt (l.image ("Background bottom.png"), 0, 0);
    drawTopBar (g, l, advance);

    if (! advance)
    {
        const auto strip = l.image ("Main knob strip.png");
        const char* labels[] = { "Filter", "Reverb", "FX A", "FX B", "Movement", "Resampler" };
        const int xs[] = { 258, 450, 641, 832, 1023, 1213 };
        for (int i = 0; i < 6; ++i)
        {
            // The six knobs step through the range, showing frames 0, 20, 40, 60, 80 and 100. The
            // caption comes second because it overlaps the frame's top rows.
            drawKnobFrame (g, strip, xs[i], mainPageTop + 178, (float) i / 5.0f);
            drawText (g, l, labels[i], { xs[i], mainPageTop + 153, 120, 30 }, 21.0f);
        }
        drawText (g, l, "Dusty Upright", { 465, mainPageTop + 5, 480, 75 }, 27.0f, juce::Justification::centredLeft);
        juce::Graphics::ScopedSaveState state (g);
        // Both button pictures begin above the page, by 28 and 56 rows; the clip hides those rows.
        g.reduceClipRegion (0, mainPageTop, panelWidth, panelHeight - mainPageTop);
        g.drawImageAt (l.image ("Button Left idle.png"), 964, mainPageTop - 28);
        g.drawImageAt (l.image ("Button right pressed.png"), 1028, mainPageTop - 56);
        drawText (g, l, "Loading...", { 1128, mainPageTop + 5, 120, 70 }, 21.0f);
    }
    else
    {
        const auto strip = l.image ("Gold part strip.png");
        struct K { int x, y; const char* label; };
        const K knobs[] = { { 68, 135, "Dry/Wet" }, { 180, 135, "Decay" }, { 353, 135, "Amount" }, { 465, 135, "Rate" },
                            { 638, 135, "Amount" }, { 750, 135, "Rate" }, { 923, 135, "Low" }, { 1035, 135, "Mid" },
                            { 1147, 135, "High" }, { 68, 322, "Resample" }, { 413, 322, "Gain" }, { 526, 322, "Start" },
                            { 638, 322, "Velocity" }, { 750, 322, "Random Pan" }, { 923, 322, "Lowpass" },
                            { 1035, 322, "Highpass" }, { 1147, 322, "Envelope" } };
        int i = 0;
        for (const auto& k : knobs)
        {
            // Runs through seven positions and starts over, which shows frames 0, 16, 33, 50, 66,
            // 83 and 100.
            drawKnobFrame (g, strip, k.x, k.y + 30, (float) (i++ % 7) / 6.0f);
            drawText (g, l, k.label, { k.x, k.y + 20, 120, 30 }, 14.0f);
        }
        const char* menus[] = { "Plate Hall", "Chorus", "Echo Drift" };
        const int menuX[] = { 80, 363 };
        for (int m = 0; m < 2; ++m)
            drawText (g, l, menus[m], { menuX[m], 125, 200, 30 }, 21.0f);
        drawText (g, l, "Felt Piano", { 437, 310, 410, 30 }, 21.0f);
        drawText (g, l, "Movement", { 638, 125, 232, 30 }, 21.0f);
        drawText (g, l, "EQ", { 923, 125, 344, 30 }, 21.0f);
        drawText (g, l, "Filter", { 923, 310, 344, 30 }, 21.0f);
        for (auto [x, y, on] : { std::tuple { 456, 279, false }, std::tuple { 741, 279, true }, std::tuple { 970, 466, false }, std::tuple { 1082, 466, true } })
            g.drawImageAt (l.image (on ? "Horizontal switch right.png" : "Horizontal switch left.png"), x, y);
        for (auto [x, text] : { std::pair { 436, "A" }, std::pair { 484, "B" }, std::pair { 721, "A" }, std::pair { 769, "B" } })
            drawText (g, l, text, { x, 268, 20, 30 }, 10.0f);
        for (auto [x, text] : { std::pair { 950, "12" }, std::pair { 998, "24" }, std::pair { 1062, "12" }, std::pair { 1110, "24" } })
            drawText (g, l, text, { x, 456, 20, 30 }, 10.0f);
        g.drawImageAt (l.image ("Glowing dots 2.png"), 105, 463);
        g.drawImageAt (l.image ("Glowing dots 1.png"), 131, 463);
        drawText (g, l, "Half Speed", { 201, 342, 100, 30 }, 14.0f);
        drawText (g, l, "Reverse", { 300, 342, 100, 30 }, 14.0f);
        g.drawImageAt (l.image ("Vertical switch bottom.png"), 242, 393);
        g.drawImageAt (l.image ("Vertical switch top.png"), 339, 393);
        const auto thumb = l.image ("Slider.png");
        // Multiplying by 37 and wrapping at 101 spreads the thumbs over their travel: 0, 37, 74,
        // 10 and so on, never beyond the 100 pixels available.
        int s = 0;
        for (int top : { 178, 328 })
            for (int x : { 1331, 1381, 1431, 1481 })
                g.drawImageAt (thumb, x, top + 12 + (s++ * 37) % 101);
        for (auto [cy, text] : { std::pair { 237, "Amp ADSR" }, std::pair { 384, "Filter ADSR" } })
        {
            juce::Graphics::ScopedSaveState state (g);
            // A quarter turn anticlockwise around the text's own centre turns the 124 x 30 box
            // into 30 x 124, which covers the upright band from the background exactly. The saved
            // state keeps the second rotation from adding to the first.
            g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 1298.0f, (float) cy));
            drawText (g, l, text, { 1236, cy - 15, 124, 30 }, 21.0f);
        }
    }
    drawText (g, l, "Sets the cutoff a the low pass filter", { 10, tooltipTop, 1000, 35 }, 18.0f, juce::Justification::centredLeft);
    drawKeyboard (g, l);
    return img;
}

void drawChecker (Graphics& g, Rectangle<int> r)
{
    for (int y = r.getY(); y < r.getBottom(); y += 8)
        for (int x = r.getX(); x < r.getRight(); x += 8)
        {
            // The parity of column plus row alternates the two greys. The pattern makes
            // transparent parts of a picture visible.
            g.setColour (((x / 8 + y / 8) & 1) != 0 ? Colour (0xFFB8B8B8) : Colour (0xFFD0D0D0));
            // Tiles at the right and bottom are trimmed to the area when its size is no multiple
            // of 8.
            g.fillRect (Rectangle<int> (x, y, 8, 8).getIntersection (r));
        }
}

int contactSheet (const juce::File& out, const juce::File& imageDir, const juce::File& iconDir)
{
    Loaded l { imageDir, iconDir, {} };
    juce::MemoryBlock fontData;
    // The font is optional and is looked for in a "fonts" folder next to the icon folder; without
    // it the sheet is still made with the default font.
    if (iconDir.getSiblingFile ("fonts").getChildFile ("SF-Pro-Display-Thin.otf").loadFileAsData (fontData))
        l.face = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

    const auto mockMain = mockPage (l, false), mockAdvance = mockPage (l, true);
    writePng (mockMain, out.getSiblingFile ("mock-main.png"));
    writePng (mockAdvance, out.getSiblingFile ("mock-advance.png"));

    // A working canvas with height to spare, cut to the used part at the end. Anything placed
    // below row 4000 would be lost, so it has to grow with the number of pictures.
    auto sheet = newImage (1640, 4000);
    Graphics g (sheet);
    g.fillAll (Colour (0xFF808080));
    g.drawImageAt (mockMain, 25, 25);
    g.drawImageAt (mockAdvance, 25, 800);

    int x = 25, y = 1580, rowHeight = 0;
    // Lays out items from left to right. It advances the shared x, y and rowHeight, so the order
    // of calls decides the positions; a draw function replaces the default of stretching the
    // picture into its box.
    auto place = [&] (const Image& img, int w, int h, const juce::String& caption, std::function<void (Graphics&, Rectangle<int>)> draw = {})
    {
        // Starts a new row when the item would pass the right margin. The 30 extra pixels make
        // room for the caption, which begins 2 pixels below the item and is 16 high.
        if (x + w > 1615) { x = 25; y += rowHeight + 30; rowHeight = 0; }
        const Rectangle<int> r (x, y, w, h);
        drawChecker (g, r);
        if (draw) draw (g, r);
        else g.drawImage (img, r.toFloat(), juce::RectanglePlacement::stretchToFit);
        drawText (g, l, caption, { x, y + h + 2, juce::jmax (w, 120), 16 }, 10.0f, juce::Justification::centredLeft, juce::Colours::white);
        // An item takes up at least 120 pixels so that its caption fits: a dot shown 38 pixels
        // wide still moves x on by 135.
        x += juce::jmax (w, 120) + 15;
        rowHeight = juce::jmax (rowHeight, h);
    };

    for (const auto& e : entries())
    {
        const auto img = l.image (e.fileName);
        const juce::String name (e.fileName);
        // Recognises the strips by height: 101 * 120 = 12120 for knobs and 101 * 32 = 3232 for
        // bars. Five sample frames are placed instead of the whole strip.
        if (img.getHeight() == 12120 || img.getHeight() == 3232)
        {
            const int fh = img.getHeight() / 101;
            for (int f : { 0, 25, 50, 75, 100 })
                place (img, img.getWidth(), fh, name + " " + juce::String (f), [&, f] (Graphics& gg, Rectangle<int> r)
                       { gg.drawImage (img, r.getX(), r.getY(), r.getWidth(), r.getHeight(), 0, f * fh, img.getWidth(), fh); });
        }
        else if (img.getWidth() == panelWidth)
            place (img, 397, 187, name);
        else
            place (img, img.getWidth() * 2, img.getHeight() * 2, name + juce::String::formatted (" %dx%d", img.getWidth(), img.getHeight()));
    }
    auto icons = iconDir.findChildFiles (juce::File::findFiles, false, "*.svg");
    // The order of a directory listing is not fixed, so sorting keeps the sheet's layout the same
    // from run to run.
    icons.sort();
    for (const auto& f : icons)
    {
        auto d = l.icon (f.getFileNameWithoutExtension());
        if (d == nullptr)
            continue;
        const auto b = d->getDrawableBounds();
        // Icons are shown at three times their natural size. The image argument stays empty
        // because the draw function does the painting; it runs before place returns, so capturing
        // d by reference works.
        place ({}, juce::roundToInt (b.getWidth() * 3), juce::roundToInt (b.getHeight() * 3), f.getFileNameWithoutExtension(),
               [&] (Graphics& gg, Rectangle<int> r) { d->drawWithin (gg, r.toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f); });
    }
    // Crops to the last row plus 40 pixels for its caption and a margin. The result of writing the
    // sheet becomes the exit code.
    return writePng (sheet.getClippedImage ({ 0, 0, sheet.getWidth(), y + rowHeight + 40 }), out) ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE has to be initialised before fonts and images are used, and it stays so until main
    // returns.
    juce::ScopedJuceInitialiser_GUI juce;
    // getChildFile resolves a relative argument against the working directory and takes an
    // absolute path as it is.
    if (argc == 2)
        return writeAll (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (argc == 5 && juce::String (argv[1]) == "--contact-sheet")
    {
        const auto cwd = juce::File::getCurrentWorkingDirectory();
        return contactSheet (cwd.getChildFile (argv[2]), cwd.getChildFile (argv[3]), cwd.getChildFile (argv[4]));
    }
    std::cerr << "usage: MivoImageGenerator <outdir>\n"
                 "       MivoImageGenerator --contact-sheet <out.png> <imagedir> <icondir>\n";
    // Exit code 2 marks wrong arguments, apart from 1 for a failed write.
    return 2;
}
