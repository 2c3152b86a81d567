// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EditorInfo.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <limits>

TEST (UISizes, ChoicesAreElevenPercentTexts)
{
    // The choice texts carry the percentages that the index lookup returns positions for, so a
    // changed entry here shifts the expected indices in the tests below as well.
    const auto choices = ombrixal::makeUISizeChoices();
    ASSERT_EQ (choices.size(), 11);
    EXPECT_EQ (choices.joinIntoString (" "), "50% 60% 70% 80% 90% 100% 120% 140% 160% 180% 200%");
}

TEST (UISizes, IndexIsTheFirstSizeAtOrAboveThePercentage)
{
    // The lookup rounds up to the next entry: 101 is past 100 % at index 5 and gives 120 % at 6,
    // and 130 gives 140 % at 7. Everything up to 50 lands on 0, but values over 200 give 5, the
    // 100 % entry, and not the last one.
    const std::pair<int, int> cases[] = { { 100, 5 }, { 95, 5 },  { 101, 6 }, { 50, 0 },  { 0, 0 },   { -40, 0 },
                                          { 75, 3 },  { 130, 7 }, { 199, 10 }, { 200, 10 }, { 201, 5 }, { 250, 5 },
                                          { std::numeric_limits<int>::min(), 0 }, { std::numeric_limits<int>::max(), 5 } };

    for (const auto& [percent, index] : cases)
        EXPECT_EQ (ombrixal::getUISizeIndex (percent), index) << percent << " %";
}

TEST (EditorInfo, StartsAtFullSizeAndClampsItsReaders)
{
    ombrixal::EditorInfo editorInfo (1590.0f, 750.0f);
    EXPECT_EQ (editorInfo.getBaseWidth(), 1590.0f);
    EXPECT_EQ (editorInfo.getBaseHeight(), 750.0f);
    EXPECT_EQ (editorInfo.getUISizeIndex(), 5);
    EXPECT_EQ (editorInfo.getScale(), 1.0f);
    EXPECT_EQ (editorInfo.getUISizeNames(), ombrixal::makeUISizeChoices());

    // Reading clamps an index to the nearest end, so -1 reads as 50 and 11 as 200.
    const std::pair<int, int> sizes[] = { { -1, 50 }, { 0, 50 }, { 5, 100 }, { 6, 120 }, { 10, 200 }, { 11, 200 } };
    for (const auto& [index, percent] : sizes)
        EXPECT_EQ (editorInfo.getUISize (index), percent) << "index " << index;

    const std::pair<int, float> scales[] = { { 0, 0.5f }, { 5, 1.0f }, { 10, 2.0f }, { -3, 0.5f }, { 99, 2.0f } };
    for (const auto& [index, scale] : scales)
    {
        // The setter stores what it is given and only the readers clamp: after 99, getUISizeIndex
        // returns 99 while getScale gives 2.0, the scale of entry 10.
        editorInfo.setUISizeIndex (index);
        EXPECT_EQ (editorInfo.getUISizeIndex(), index) << "stored as given";
        EXPECT_EQ (editorInfo.getScale(), scale) << "index " << index;
    }
}

TEST (EditorInfo, EverySelectionBroadcastsAndCallsBeforeDeliveryCoalesce)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;

    ombrixal::EditorInfo editorInfo (1590.0f, 750.0f);
    editorInfo.addChangeListener (&counter);

    editorInfo.setUISizeIndex (5);   // unchanged index still broadcasts
    editorInfo.setUISizeIndex (5);
    // Change messages wait for the message loop, so both calls above are still pending here and
    // arrive as one callback.
    test::pumpMessages();
    EXPECT_EQ (counter.count, 1);

    editorInfo.setUISizeIndex (7);
    test::pumpMessages();
    EXPECT_EQ (counter.count, 2);
    editorInfo.removeChangeListener (&counter);
}
