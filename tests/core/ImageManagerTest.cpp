// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ImageManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
struct ScaleCase
{
    double scale;
    bool is2x;
};
class ImageManagerScale : public ::testing::TestWithParam<ScaleCase> {};
} // namespace

TEST_P (ImageManagerScale, IsDoubleDensityOnlyAtExactly200Percent)
{
    const auto [scale, is2x] = GetParam();
    // A null source is accepted and leaves the manager without images.
    ombrixal::ImageManager manager (scale, nullptr);
    EXPECT_EQ (manager.is2xResolution(), is2x);

    juce::Image image (juce::Image::ARGB, 4, 4, true);
    // Copies of a juce::Image share pixels and properties, so the flag that addImage sets must
    // also show through a copy taken before the call.
    const auto earlierCopy = image;
    manager.addImage (3, image);
    // The fallback is the opposite of the expected flag, so a property that was never set fails in
    // the true and the false cases alike.
    EXPECT_EQ ((bool) earlierCopy.getProperties()->getWithDefault ("2xResolution", ! is2x), is2x);
}

// The comparison is exact: 2.0000001 must already give false, and so must the larger 2.5.
INSTANTIATE_TEST_SUITE_P (Scales, ImageManagerScale, ::testing::Values (
    ScaleCase { 2.0, true }, ScaleCase { 1.5, false }, ScaleCase { 2.5, false }, ScaleCase { 1.0, false },
    ScaleCase { 2.0000001, false }));

TEST (ImageManager, ReplacesByIdentifierAndGivesANullImageForUnknownOnes)
{
    ombrixal::ImageManager manager (1.0, nullptr);
    juce::Image first (juce::Image::ARGB, 2, 2, true), second (juce::Image::ARGB, 3, 3, true);

    manager.addImage (7, first);
    // A second image under identifier 7 takes the place of the first, so the width read back is 3
    // and not 2.
    manager.addImage (7, second);
    EXPECT_EQ (manager.getImage (7).getWidth(), 3);
    EXPECT_TRUE (manager.getImage (7) == second);

    EXPECT_FALSE (manager.getImage (8).isValid());
    EXPECT_EQ (manager.getImage (8).getWidth(), 0);

    // Storing a null image is allowed and reads back just like an unknown identifier.
    manager.addImage (9, juce::Image());
    EXPECT_FALSE (manager.getImage (9).isValid());
}

TEST (ImageManager, AnImageSourceFillsTheManagerOnceAtConstruction)
{
    struct Source : ombrixal::ImageSource
    {
        void fill (ombrixal::ImageManager& manager) override
        {
            ++calls;
            manager.addImage (1, juce::Image (juce::Image::RGB, 5, 5, true));
        }
        int calls = 0;
    } source;

    // The constructor itself calls fill, so image 1 is available without any further step.
    ombrixal::ImageManager manager (2.0, &source);
    EXPECT_EQ (source.calls, 1);
    EXPECT_TRUE (manager.getImage (1).isValid());
}

TEST (ImageManager, WithoutADisplayTheFlagIsFalse)
{
    // The tests run headless: no primary display, so not double density.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        EXPECT_FALSE (ombrixal::ImageManager().is2xResolution());
    else
        EXPECT_EQ (ombrixal::ImageManager().is2xResolution(),
                   juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->scale == 2.0);
}
