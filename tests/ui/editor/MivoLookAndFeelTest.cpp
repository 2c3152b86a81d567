// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/MivoFonts.h"
#include "ui/editor/Mivo_ComboBoxLAF.h"
#include "ui/editor/Mivo_TextButtonLAF.h"
#include "ui/editor/Mivo_ToggleButtonLAF.h"

#include <gtest/gtest.h>

namespace
{

// The size, viewBox and rectangle share w and h, so one SVG unit is one pixel and the fill reaches
// all four edges. Any gap in a rendered result therefore comes from the look and feel's placement
// or scaling. The caller owns the returned XML.
std::unique_ptr<juce::XmlElement> svgRect (int w, int h, const char* fill)
{
    return juce::parseXML (juce::String::formatted (
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
        "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"%s\"/></svg>", w, h, w, h, w, h, fill));
}

// Paints the component and its children into an off-screen image, so no window is needed. The
// image starts fully transparent, which lets the tests read alpha 0 as "nothing was drawn here".
juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

} // namespace

TEST (MivoComboBoxLAF, DrawsOnlyTheSmallArrowFlushRight)
{
    // Each pair is the box height and the row where the arrow is expected to start. Height 30
    // gives probes at rows 13 and 20, height 20 at rows 8 and 15.
    for (const auto& [height, top] : { std::pair { 30, 12 }, std::pair { 20, 7 } })
    {
        // Declared before the box so that it is destroyed after it: the box refers to the look and
        // feel without owning it.
        mivo::Mivo_ComboBoxLAF laf;
        juce::ComboBox box;
        box.setLookAndFeel (&laf);
        box.setColour (juce::ComboBox::arrowColourId, juce::Colours::red);
        box.setSize (100, height);

        // Without the arrow nothing at all of the box's own.
        auto image = render (box);
        // ASSERT stops at the first stray pixel instead of reporting up to 3000 of them.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

        // The arrow is off by default, as the blank first render shows, so this flag is the only
        // difference between the two images.
        laf.showArrow = true;
        box.repaint();
        image = render (box);
        EXPECT_EQ (image.getPixelAt (95, top + 1).getRed(), 255) << height;   // inside the triangle
        EXPECT_EQ (image.getPixelAt (95, top + 8).getAlpha(), 0) << height;   // below its point
        EXPECT_EQ (image.getPixelAt (85, top + 1).getAlpha(), 0) << height;   // left of it
        box.setLookAndFeel (nullptr);
    }
}

TEST (MivoComboBoxLAF, TextSitsAtTenPixelsInTheOwnersFontAndJustification)
{
    mivo::Mivo_ComboBoxLAF laf;
    laf.comboFont = mivo::getHeaderFont();
    laf.textJustification = juce::Justification::centred;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::textColourId, juce::Colours::blue);
    box.setBounds (0, 0, 200, 30);
    juce::Label label;
    // Called directly, so the box needs neither this look and feel nor a render. The expected
    // width is 200 - 10 - 5 = 185, which leaves 5 pixels free on the right.
    laf.positionComboBoxText (box, label);

    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (10, 0, 185, 30));
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::blue);
    EXPECT_EQ (label.getFont().getHeight(), mivo::getHeaderFont().getHeight());
    // A look and feel whose font was not replaced keeps the height of a default juce::Font.
    EXPECT_EQ (juce::Font().getHeight(), mivo::Mivo_ComboBoxLAF().comboFont.getHeight());
}

TEST (MivoComboBoxLAF, PopupMenusAreDark)
{
    mivo::Mivo_ComboBoxLAF combo;
    juce::LookAndFeel_V4 other;
    mivo::setPopupMenuColours (other);

    // The combo look sets these colours itself, while the plain one gets them from
    // setPopupMenuColours; both must agree. The casts give the list a single element type.
    for (auto* laf : { (juce::LookAndFeel*) &combo, (juce::LookAndFeel*) &other })
    {
        EXPECT_EQ (laf->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xFF202122u);
        EXPECT_EQ (laf->findColour (juce::PopupMenu::textColourId).getARGB(), 0xFF7F8488u);
        EXPECT_EQ (laf->findColour (juce::PopupMenu::headerTextColourId).getARGB(), 0xFF7F8488u);
        EXPECT_EQ (laf->findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xFF404142u);
        EXPECT_EQ (laf->findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xFF7F8488u);
    }
}

TEST (MivoComboBoxLAF, IconsCoverTheBoxAndAreRecolouredOnlyWithBothColoursSet)
{
    for (const bool bothColours : { true, false })
    {
        mivo::Mivo_ComboBoxLAF laf;
        // The same drawing goes in for all three arguments, so whichever one is painted gives the
        // same pixels.
        auto grey = svgRect (20, 20, "#A5A4A4");
        laf.setDrawables (*grey, *grey, *grey);
        juce::ComboBox box;
        box.setLookAndFeel (&laf);
        box.setSize (29, 29);
        // Colour id 0 holds the colour to look for in the drawing and id 1 its replacement. With
        // id 1 unset the grey must stay as it is.
        box.setColour (0, juce::Colour (0xFFA5A4A4));
        if (bothColours)
            box.setColour (1, juce::Colours::black);

        const auto image = render (box);
        const auto expected = bothColours ? juce::Colours::black : juce::Colour (0xFFA5A4A4);
        // The scale is 29 / 20 = 1.45. Left at 20 x 20 and centred, the icon would span about 4.5
        // to 24.5 and miss both probes.
        EXPECT_EQ (image.getPixelAt (27, 27), expected) << bothColours;   // 20 x 20 scaled to 29 x 29
        EXPECT_EQ (image.getPixelAt (1, 1), expected) << bothColours;
        box.setLookAndFeel (nullptr);
    }
}

TEST (MivoTextButtonLAF, DrawableCoversTheButtonCentredAndCut)
{
    mivo::Mivo_TextButtonLAF laf;
    // 40 x 20: left half red, right half blue; in a 30 x 30 button it is scaled to 60 x 30.
    auto wide = juce::parseXML (
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
        "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#FF0000\"/>"
        "<rect x=\"20\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0000FF\"/></svg>");
    laf.setDrawables (*wide, *wide, *wide);
    juce::TextButton button;
    button.setLookAndFeel (&laf);
    button.setSize (30, 30);

    const auto image = render (button);
    // The 60-pixel-wide drawing is centred on 30 pixels, so it spans -15 to 45 and its colours
    // meet at x = 15. Fitting it inside instead would give 30 x 15 and leave rows 0 and 29 empty.
    EXPECT_EQ (image.getPixelAt (2, 0), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (2, 29), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (27, 15), juce::Colours::blue);
    EXPECT_EQ (laf.getTextButtonFont (button, 30).getHeight(), mivo::getHeaderFont().getHeight());
    button.setLookAndFeel (nullptr);
}

TEST (MivoToggleButtonLAF, DrawsTheOnOrOffImageAtItsOwnSize)
{
    mivo::Mivo_ToggleButtonLAF laf;
    juce::Image off (juce::Image::ARGB, 10, 10, true), on (juce::Image::ARGB, 10, 10, true);
    off.clear (off.getBounds(), juce::Colours::red);
    on.clear (on.getBounds(), juce::Colours::green);
    laf.setImages (off, on);
    juce::ToggleButton toggle ("text that is never drawn");
    toggle.setLookAndFeel (&laf);
    toggle.setSize (20, 20);

    auto image = render (toggle);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::red);
    // An image stretched to the 20 x 20 button would cover this pixel; at its own 10 x 10 it
    // doesn't reach it.
    EXPECT_EQ (image.getPixelAt (15, 15).getAlpha(), 0);
    // Changes the state without calling listeners; the next render must pick the other image from
    // the state alone.
    toggle.setToggleState (true, juce::dontSendNotification);
    image = render (toggle);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::green);
    toggle.setLookAndFeel (nullptr);
}
