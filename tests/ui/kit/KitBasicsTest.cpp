// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestEvents.h"
#include "ui/kit/Ombrixal_AltComponent.h"
#include "ui/kit/Ombrixal_Component.h"
#include "ui/kit/Ombrixal_Label.h"
#include "ui/kit/TooltipViewer.h"

#include <gtest/gtest.h>

TEST (KitBasics, PaletteAndBaseFontHoldTheirValues)
{
    EXPECT_EQ (ombrixal::kitHighlightColour().getARGB(), 0xFFE1E1E1u);
    EXPECT_EQ (ombrixal::kitPanelColour().getARGB(), 0xFFEFEFEFu);
    EXPECT_EQ (ombrixal::kitTransparent().getARGB(), 0x00000000u);
    EXPECT_EQ (ombrixal::kitDarkMenuTextColour().getARGB(), 0xFF7F8488u);
    EXPECT_EQ ((int) ombrixal::kitBackgroundColourId, 0x2000000);
    EXPECT_EQ ((int) ombrixal::kitTextColourId, 0x2000001);
    EXPECT_FLOAT_EQ (ombrixal::kitBaseFont().getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (ombrixal::kitFont13().getHeight(), 13.0f);
    EXPECT_EQ (ombrixal::kitFont13().getStyleFlags(), (int) juce::Font::plain);
}

TEST (KitBasics, ADefaultLabelIsCentredBlackAnd13Pixels)
{
    ombrixal::Ombrixal_Label label;
    EXPECT_EQ (label.getName(), "Label");
    EXPECT_TRUE (label.getText().isEmpty());
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), ombrixal::kitTextColour());
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 13.0f);

    ombrixal::Ombrixal_Label named ("Caption");
    EXPECT_EQ (named.getName(), "Caption");
}

TEST (KitBasics, AKitComponentFillsItselfWithItsBackgroundColour)
{
    ombrixal::Ombrixal_Component component;
    component.setSize (4, 4);
    EXPECT_EQ (test::render (component).getPixelAt (2, 2), ombrixal::kitWhite());

    component.setColour (ombrixal::kitBackgroundColourId, juce::Colours::blue);
    EXPECT_EQ (test::render (component).getPixelAt (2, 2), juce::Colours::blue);
}

namespace
{
struct AltComponentTest : ::testing::Test
{
    AltComponentTest()
    {
        holder.setPrimary (&primary);
        holder.setAlternate (&alternate);
    }

    ombrixal::Ombrixal_AltComponent holder;
    juce::Component primary, alternate;
};
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
} // namespace

TEST_F (AltComponentTest, ShiftedMovesShowTheAlternateAndExitsThePrimary)
{
    EXPECT_TRUE (primary.isVisible());
    EXPECT_FALSE (alternate.isVisible());

    holder.mouseMove (test::mouseAt (primary, { 3, 3 }, shift));
    EXPECT_FALSE (primary.isVisible());
    EXPECT_TRUE (alternate.isVisible());

    holder.mouseExit (test::mouseAt (holder, { 3, 3 }, shift));
    EXPECT_TRUE (primary.isVisible());
    EXPECT_FALSE (alternate.isVisible());

    holder.mouseMove (test::mouseAt (holder, { 3, 3 }, shift));
    EXPECT_TRUE (alternate.isVisible());
    holder.mouseMove (test::mouseAt (holder, { 4, 3 }));
    EXPECT_TRUE (primary.isVisible());
    EXPECT_FALSE (alternate.isVisible());
}

TEST (AltComponent, SkipsAMissingChild)
{
    ombrixal::Ombrixal_AltComponent holder;
    juce::Component primary;
    holder.mouseMove (test::mouseAt (holder, { 1, 1 }, shift));
    holder.mouseExit (test::mouseAt (holder, { 1, 1 }));

    holder.setPrimary (&primary);
    holder.mouseMove (test::mouseAt (holder, { 1, 1 }, shift));
    EXPECT_FALSE (primary.isVisible());
    holder.mouseExit (test::mouseAt (holder, { 1, 1 }));
    EXPECT_TRUE (primary.isVisible());
}

namespace
{
struct TipComponent : juce::Component, juce::SettableTooltipClient {};
} // namespace

TEST (TooltipViewer, ShowsTheEnteredClientsTipAndClearsOnExit)
{
    ombrixal::TooltipViewer viewer;
    TipComponent tipped, empty;
    juce::Component plain;
    tipped.setTooltip ("Cutoff of the filter");

    viewer.mouseEnter (test::mouseAt (tipped, { 1, 1 }));
    EXPECT_EQ (viewer.getText(), "Cutoff of the filter");

    viewer.mouseEnter (test::mouseAt (plain, { 1, 1 }));
    EXPECT_EQ (viewer.getText(), "Cutoff of the filter");

    viewer.mouseExit (test::mouseAt (tipped, { 1, 1 }));
    EXPECT_TRUE (viewer.getText().isEmpty());

    viewer.mouseEnter (test::mouseAt (tipped, { 1, 1 }));
    viewer.mouseEnter (test::mouseAt (empty, { 1, 1 }));
    EXPECT_TRUE (viewer.getText().isEmpty());
}

TEST (TooltipViewer, ALongTipStaysOnOneLine)
{
    ombrixal::TooltipViewer viewer;
    TipComponent tipped;
    tipped.setTooltip (juce::String::repeatedString ("wide text ", 40));
    viewer.setSize (200, 40);
    viewer.setColour (ombrixal::kitBackgroundColourId, juce::Colours::black);
    viewer.setFont (juce::Font (14.0f));
    viewer.mouseEnter (test::mouseAt (tipped, { 1, 1 }));

    const auto image = test::render (viewer);
    int top = image.getHeight(), bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                top = juce::jmin (top, y), bottom = juce::jmax (bottom, y);

    ASSERT_GE (bottom, 0);
    EXPECT_LT (bottom - top, 20);   // one line of a 14-pixel font
    EXPECT_EQ (image.getPixelAt (100, 0).getAlpha(), 0);
}
