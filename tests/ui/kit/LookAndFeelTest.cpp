// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestEvents.h"
#include "ui/kit/KitDrawing.h"
#include "ui/kit/Ombrixal_ComboBoxLAF.h"
#include "ui/kit/Ombrixal_DefaultLAF.h"
#include "ui/kit/Ombrixal_SliderLAF.h"
#include "ui/kit/Ombrixal_TextButtonLAF.h"
#include "ui/kit/Ombrixal_ToggleButtonLAF.h"

#include <gtest/gtest.h>

namespace
{

const auto outline = juce::Colour (0xFF00FF00u);
const auto fill = juce::Colour (0xFFFF0000u);
const auto thumb = juce::Colour (0xFF0000FFu);

/** A slider whose three arc colours are easy to tell apart. */
struct ArcSlider : juce::Slider
{
    explicit ArcSlider (int size)
    {
        setSliderStyle (RotaryVerticalDrag);
        setColour (rotarySliderOutlineColourId, outline);
        setColour (rotarySliderFillColourId, fill);
        setColour (thumbColourId, thumb);
        setSize (size, size);
    }
};

juce::Image drawArc (juce::LookAndFeel_V4& laf, ArcSlider& slider, float proportion)
{
    juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
    juce::Graphics g (image);
    const auto pi = juce::MathConstants<float>::pi;
    laf.drawRotarySlider (g, 0, 0, slider.getWidth(), slider.getHeight(), proportion, 1.06f * pi, 2.94f * pi, slider);
    return image;
}

/** A strip of 101 frames of 20 x 10 pixels, frame i filled with red i. */
juce::Image colourCodedStrip (int frames, int frameWidth, int frameHeight)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frames * frameHeight, true);
    juce::Graphics g (strip);
    for (int i = 0; i < frames; ++i)
    {
        g.setColour (juce::Colour ((juce::uint8) i, 0, 200, (juce::uint8) 255));
        g.fillRect (0, i * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}

std::unique_ptr<juce::XmlElement> svgSquare (const char* colour)
{
    return juce::parseXML (juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                         "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"")
                           + colour + "\"/></svg>");
}

} // namespace

TEST (KitLookAndFeel, TheDefaultLookHasLightMenus)
{
    ombrixal::Ombrixal_DefaultLAF laf;
    EXPECT_EQ (laf.findColour (juce::PopupMenu::backgroundColourId), ombrixal::kitWhite());
    EXPECT_EQ (laf.findColour (juce::PopupMenu::textColourId), ombrixal::kitTextColour());
    EXPECT_EQ (laf.findColour (juce::PopupMenu::headerTextColourId), ombrixal::kitTextColour());
    EXPECT_EQ (laf.findColour (juce::PopupMenu::highlightedBackgroundColourId), ombrixal::kitHighlightColour());
    EXPECT_EQ (laf.findColour (juce::PopupMenu::highlightedTextColourId), ombrixal::kitTextColour());

    juce::Image image (juce::Image::ARGB, 50, 50, true);
    juce::Graphics g (image);
    laf.drawPopupMenuBackground (g, 50, 50);
    EXPECT_EQ (image.getPixelAt (25, 25), ombrixal::kitWhite());

    juce::Image item (juce::Image::ARGB, 100, 20, true);
    juce::Graphics gi (item);
    laf.drawPopupMenuItem (gi, { 0, 0, 100, 20 }, false, true, true, false, false, "Item", {}, nullptr, nullptr);
    EXPECT_EQ (item.getPixelAt (60, 10), ombrixal::kitHighlightColour());
}

TEST (KitLookAndFeel, TheSlimArcOfA40PixelKnobHasRadius16AndLineWidth4)
{
    ombrixal::Ombrixal_DefaultLAF laf;
    ArcSlider slider (40);

    // Half travel puts the thumb on top: centre (20, 20), arc radius 16, thumb diameter 8.
    auto image = drawArc (laf, slider, 0.5f);
    EXPECT_TRUE (test::near (image.getPixelAt (20, 4), thumb));
    EXPECT_TRUE (test::near (image.getPixelAt (20, 1), thumb));    // thumb reaches y 0..8
    EXPECT_EQ (image.getPixelAt (20, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0);

    // At three quarters the top lies on the value arc; at a quarter, on the background arc only.
    image = drawArc (laf, slider, 0.75f);
    EXPECT_TRUE (test::near (image.getPixelAt (20, 4), fill));
    EXPECT_EQ (image.getPixelAt (20, 1).getAlpha(), 0);            // stroke spans y 2..6
    image = drawArc (laf, slider, 0.25f);
    EXPECT_TRUE (test::near (image.getPixelAt (20, 4), outline));

    // The bottom stays open: a gap of 0.12 pi centred on it.
    EXPECT_EQ (image.getPixelAt (20, 36).getAlpha(), 0);
    EXPECT_TRUE (test::near (image.getPixelAt (9, 31), fill));     // lower left (1.25 pi), before the thumb
}

TEST (KitLookAndFeel, ADisabledKnobShowsNoValueArc)
{
    ombrixal::Ombrixal_SliderLAF laf;   // no strip: the same slim arc
    ArcSlider slider (40);
    slider.setEnabled (false);
    const auto image = drawArc (laf, slider, 0.75f);
    EXPECT_TRUE (test::near (image.getPixelAt (20, 4), outline));
    EXPECT_TRUE (test::near (image.getPixelAt (36, 20), thumb));   // thumb at 3/4 of travel: the right side
}

TEST (KitLookAndFeel, ATenPixelKnobHasLineWidthOneAndAHalf)
{
    ombrixal::Ombrixal_DefaultLAF laf;
    ArcSlider slider (10);
    // Radius 3, line 1.5, arc radius 2.25: at a quarter the top of the arc covers y 3.5..5.
    const auto image = drawArc (laf, slider, 0.25f);
    EXPECT_GT (image.getPixelAt (5, 3).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (5, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}

namespace
{
struct TriangleCase
{
    int height;
    int top;
};
class ComboTriangle : public ::testing::TestWithParam<TriangleCase> {};
} // namespace

TEST_P (ComboTriangle, PointsDownFiveHighAndEightWideAtTheRight)
{
    const auto [height, top] = GetParam();
    EXPECT_EQ (ombrixal::kitdrawing::comboTriangleTop (height), top);

    ombrixal::Ombrixal_DefaultLAF laf;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::arrowColourId, fill);
    box.setSize (100, height);

    juce::Image image (juce::Image::ARGB, 100, height, true);
    juce::Graphics g (image);
    laf.drawComboBox (g, 100, height, false, 0, 0, 100, height, box);

    EXPECT_TRUE (test::near (image.getPixelAt (88, top + 1), fill, 40));
    EXPECT_EQ (image.getPixelAt (88, top - 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (88, top + 6).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (82, top + 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (94, top + 1).getAlpha(), 0);

    // A thin outline and no background.
    EXPECT_GT (image.getPixelAt (50, 0).getAlpha(), 0);
    EXPECT_LT (image.getPixelAt (50, 0).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (50, height / 2).getAlpha(), 0);
}

INSTANTIATE_TEST_SUITE_P (Heights, ComboTriangle, ::testing::Values (TriangleCase { 30, 12 }, TriangleCase { 24, 9 }));

TEST (KitLookAndFeel, ComboTextSitsLeftInTheBoxTextColourWithTheKitFont)
{
    ombrixal::Ombrixal_DefaultLAF laf;
    juce::ComboBox box;
    juce::Label label;
    box.setSize (120, 30);
    box.setColour (juce::ComboBox::textColourId, fill);
    laf.positionComboBoxText (box, label);

    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (5, 0, 105, 30));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), fill);
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 13.0f);
}

namespace
{
struct FrameCase
{
    float proportion;
    int frame;
};
class FilmStripFrame : public ::testing::TestWithParam<FrameCase> {};
} // namespace

TEST_P (FilmStripFrame, ShowsTheTruncatedFrameUnscaledAtTheTopLeft)
{
    const auto [proportion, frame] = GetParam();
    ombrixal::Ombrixal_SliderLAF laf;
    laf.setFilmStrip (colourCodedStrip (101, 20, 10), 101);
    ArcSlider slider (20);
    slider.setSize (20, 10);

    juce::Image image (juce::Image::ARGB, 20, 10, true);
    juce::Graphics g (image);
    laf.drawRotarySlider (g, 3, 3, 20, 10, proportion, 0.0f, 1.0f, slider);

    EXPECT_EQ (ombrixal::Ombrixal_SliderLAF::frameIndexFor (101, proportion), frame);
    for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 19, 9 }, std::pair { 10, 5 } })
        EXPECT_EQ (image.getPixelAt (x, y).getRed(), frame) << proportion;
}

INSTANTIATE_TEST_SUITE_P (Strip101, FilmStripFrame, ::testing::Values (
    FrameCase { 0.0f, 0 }, FrameCase { 0.5f, 50 }, FrameCase { 0.999f, 99 }, FrameCase { 1.0f, 100 },
    FrameCase { 1.5f, 100 }, FrameCase { -0.5f, 0 }));

TEST (KitLookAndFeel, AStripWithARaggedHeightTruncatesTheFrameHeight)
{
    ombrixal::Ombrixal_SliderLAF laf;
    auto strip = colourCodedStrip (4, 10, 10);    // 40 rows
    laf.setFilmStrip (strip, 3);                  // frame height 13
    ArcSlider slider (10);
    slider.setSize (10, 13);

    juce::Image image (juce::Image::ARGB, 10, 13, true);
    juce::Graphics g (image);
    laf.drawRotarySlider (g, 0, 0, 10, 13, 1.0f, 0.0f, 1.0f, slider);
    // Frame 2 covers rows 26..38 of the strip: frame codes 2 then 3.
    EXPECT_EQ (image.getPixelAt (5, 0).getRed(), 2);
    EXPECT_EQ (image.getPixelAt (5, 12).getRed(), 3);
}

TEST (KitLookAndFeel, AStripOfNoHeightDrawsNothing)
{
    ombrixal::Ombrixal_SliderLAF laf;
    laf.setFilmStrip (juce::Image(), 5);
    ArcSlider slider (10);
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    laf.drawRotarySlider (g, 0, 0, 10, 10, 0.5f, 0.0f, 1.0f, slider);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}

TEST (KitLookAndFeel, ALinearSliderWithoutAStripDrawsAFivePixelMarker)
{
    ombrixal::Ombrixal_SliderLAF laf;
    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    vertical.setColour (juce::Slider::trackColourId, fill);
    juce::Image image (juce::Image::ARGB, 42, 124, true);
    {
        juce::Graphics g (image);
        laf.drawLinearSlider (g, 0, 0, 42, 124, 60.0f, 0.0f, 124.0f, juce::Slider::LinearVertical, vertical);
    }
    EXPECT_EQ (image.getPixelAt (0, 60), fill);
    EXPECT_EQ (image.getPixelAt (41, 64), fill);
    EXPECT_EQ (image.getPixelAt (20, 59).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 65).getAlpha(), 0);

    juce::Slider horizontal (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    horizontal.setColour (juce::Slider::trackColourId, fill);
    juce::Image wide (juce::Image::ARGB, 100, 20, true);
    {
        juce::Graphics g (wide);
        laf.drawLinearSlider (g, 0, 0, 100, 20, 30.0f, 0.0f, 100.0f, juce::Slider::LinearHorizontal, horizontal);
    }
    EXPECT_EQ (wide.getPixelAt (30, 10), fill);
    EXPECT_EQ (wide.getPixelAt (34, 19), fill);
    EXPECT_EQ (wide.getPixelAt (35, 10).getAlpha(), 0);
}

TEST (KitLookAndFeel, ALinearSliderWithAStripDrawsTheThumbImageAtItsPosition)
{
    ombrixal::Ombrixal_SliderLAF laf;
    laf.setFilmStrip (colourCodedStrip (1, 42, 8), 1);
    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    juce::Image image (juce::Image::ARGB, 42, 124, true);
    juce::Graphics g (image);
    laf.drawLinearSlider (g, 0, 0, 42, 124, 60.0f, 0.0f, 124.0f, juce::Slider::LinearVertical, vertical);
    EXPECT_EQ (image.getPixelAt (41, 60).getBlue(), 200);
    EXPECT_EQ (image.getPixelAt (41, 67).getBlue(), 200);
    EXPECT_EQ (image.getPixelAt (20, 68).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 59).getAlpha(), 0);
}

TEST (KitLookAndFeel, AToggleInDrawableModeDrawsOnlyItsDrawable)
{
    ombrixal::Ombrixal_ToggleButtonLAF laf;
    juce::Image off (juce::Image::ARGB, 10, 10, true), on (juce::Image::ARGB, 10, 10, true);
    off.clear (off.getBounds(), juce::Colours::blue);
    on.clear (on.getBounds(), juce::Colours::red);
    laf.setImages (off, on);

    juce::ToggleButton toggle ("Some text that must not show");
    toggle.setSize (40, 10);
    toggle.setLookAndFeel (&laf);
    auto image = test::render (toggle);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::blue);
    for (int x = 10; x < 40; ++x)
        EXPECT_EQ (image.getPixelAt (x, 5).getAlpha(), 0) << x;

    toggle.setToggleState (true, juce::dontSendNotification);
    image = test::render (toggle);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::red);
    toggle.setLookAndFeel (nullptr);
}

TEST (KitLookAndFeel, TheTextButtonSetterCalledLastDecides)
{
    ombrixal::Ombrixal_TextButtonLAF laf;
    juce::Image image (juce::Image::ARGB, 5, 5, true);
    image.clear (image.getBounds(), juce::Colours::blue);
    const auto red = svgSquare ("#ff0000");

    juce::TextButton button ("text");
    button.setSize (20, 20);
    button.setLookAndFeel (&laf);

    laf.setImages (image, image, image);
    laf.setDrawables (*red, *red, *red);
    auto drawn = test::render (button);
    EXPECT_EQ (drawn.getPixelAt (10, 10), juce::Colours::red);       // centred at its own size
    EXPECT_EQ (drawn.getPixelAt (2, 2).getAlpha(), 0);

    laf.setImages (image, image, image);
    drawn = test::render (button);
    EXPECT_EQ (drawn.getPixelAt (2, 2), juce::Colours::blue);         // stretched to the button
    EXPECT_EQ (drawn.getPixelAt (18, 18), juce::Colours::blue);
    button.setLookAndFeel (nullptr);
}

TEST (KitLookAndFeel, AComboInDrawableModeHidesItsTextAndDrawsTheStateDrawable)
{
    ombrixal::Ombrixal_ComboBoxLAF laf;
    const auto normal = svgSquare ("#0000ff"), clicked = svgSquare ("#ff0000"), over = svgSquare ("#00ff00");
    const juce::XmlElement notSvg ("html");
    laf.setDrawables (*normal, *clicked, notSvg);

    juce::ComboBox box;
    juce::Label label;
    box.setSize (30, 30);
    label.setBounds (1, 2, 3, 4);
    laf.positionComboBoxText (box, label);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), ombrixal::kitTransparent());
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));

    for (auto [down, expected] : { std::pair { false, juce::Colours::blue }, std::pair { true, juce::Colours::red } })
    {
        juce::Image image (juce::Image::ARGB, 30, 30, true);
        juce::Graphics g (image);
        laf.drawComboBox (g, 30, 30, down, 0, 0, 30, 30, box);
        EXPECT_EQ (image.getPixelAt (5, 5), expected);
        EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0);          // no outline, no triangle
    }
}
