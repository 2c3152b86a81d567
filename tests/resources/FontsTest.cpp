// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <BinaryData.h>
#include "ui/editor/MivoDescriptions.h"
#include "ui/editor/MivoFonts.h"

// Checks the embedded fonts, the font getters and the fixed tooltip texts and colours of the
// editor. The first test goes from the raw resource bytes to the shared mivo fonts and expects
// three distinct styles. The second takes thinFont() as the reference: each getter in its table
// must return that face at its own point height, as a copy the caller may change freely. The last
// test compares constants with literal values, so a changed text or colour has to be changed here
// too.
TEST (ProductFonts, TheThreeFacesLoadFromTheirResources)
{
    struct { const char* data; int size; } faces[] = {
        { BinaryData::SFProDisplayThin_otf, BinaryData::SFProDisplayThin_otfSize },
        { BinaryData::SFProDisplayLight_otf, BinaryData::SFProDisplayLight_otfSize },
        { BinaryData::SFProDisplayRegular_otf, BinaryData::SFProDisplayRegular_otfSize } };
    juce::StringArray styles;
    for (auto [data, size] : faces)
    {
        auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        ASSERT_NE (face, nullptr);
        EXPECT_FALSE (face->getName().isEmpty());
        // Adds a style once, so two resources holding the same face would leave fewer than three
        // entries and fail the size check after the loop.
        styles.addIfNotAlreadyThere (face->getStyle());
    }
    EXPECT_EQ (styles.size(), 3) << styles.joinIntoString (", ").toStdString();

    EXPECT_EQ (mivo::thinFont().getTypefaceStyle(), juce::Typeface::createSystemTypefaceFor (
        BinaryData::SFProDisplayThin_otf, (size_t) BinaryData::SFProDisplayThin_otfSize)->getStyle());
    EXPECT_NE (mivo::lightFont().getTypefaceStyle(), mivo::thinFont().getTypefaceStyle());
    EXPECT_NE (mivo::regularFont().getTypefaceStyle(), mivo::thinFont().getTypefaceStyle());
}

TEST (ProductFonts, GettersGiveThinCopiesAtTheirPointHeights)
{
    struct { juce::Font (*get)(); float points; } getters[] = {
        { mivo::getCaptionFont, 40.0f }, { mivo::getMainPresetFont, 27.0f }, { mivo::getHeaderFont, 21.0f },
        { mivo::getLabelFont, 14.0f }, { mivo::getSmallLabelFont, 10.0f }, { mivo::getTooltipFont, 18.0f } };
    // Read before the loop, so the last check in each pass compares against the height from before
    // a copy was changed.
    const auto thinHeight = mivo::thinFont().getHeight();
    for (auto [get, points] : getters)
    {
        auto font = get();
        EXPECT_NEAR (font.getHeightInPoints(), points, 1.0e-3f);
        EXPECT_EQ (font.getTypefaceName(), mivo::thinFont().getTypefaceName());
        EXPECT_EQ (font.getTypefaceStyle(), mivo::thinFont().getTypefaceStyle());
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
        EXPECT_TRUE (font == get());

        // Alters the local copy alone. If a getter handed out shared state, the next get() would
        // report height 3 and bold instead of its own size and plain style.
        font.setHeight (3.0f);
        font.setBold (true);
        EXPECT_NEAR (get().getHeightInPoints(), points, 1.0e-3f);
        EXPECT_EQ (get().getStyleFlags(), juce::Font::plain);
        EXPECT_EQ (mivo::thinFont().getHeight(), thinHeight);
    }
}

TEST (EditorConstants, TooltipTextsAndPaletteStandAsWritten)
{
    EXPECT_EQ (mivo::descriptionEffectAmount, "Sets the effect amount");
    EXPECT_EQ (mivo::descriptionCutoff, "Sets the cutoff a the low pass filter");
    EXPECT_EQ (mivo::descriptionWowFlutter, "Sets the amount of the (wow/flutter) effect");
    EXPECT_EQ (mivo::descriptionResample, "Resamples the signal to the selected sample rate");
    EXPECT_EQ (mivo::descriptionWetDry, "Sets the Wet/Dry mix of the reverb output");
    // The top byte of the ARGB value is alpha, so 0xFF here also requires the colour to be opaque.
    EXPECT_EQ (mivo::editorTextColour.getARGB(), 0xFF000000u);
    EXPECT_EQ (mivo::iconRecolourFrom.getARGB(), 0xFFA5A4A4u);
    EXPECT_EQ (mivo::iconRecolourTo.getARGB(), 0xFF000000u);
}
