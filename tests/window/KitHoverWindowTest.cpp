// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestProcessor.h"
#include "support/MessagePump.h"
#include "ui/kit/Ombrixal_AltComponent.h"
#include "ui/kit/Ombrixal_SliderComposite.h"
#include "ui/kit/TooltipViewer.h"

#include <gtest/gtest.h>

namespace
{

/** A desktop window holding a composite, a Shift pair and a tooltip strip that listens to all. */
struct HoverWindow : juce::Component
{
    explicit HoverWindow (juce::AudioProcessorValueTreeState* tree) : composite (tree)
    {
        composite.attachToParameter ("Effects1Amount");
        composite.setTooltip ("Amount of the effect");
        composite.setBounds (10, 10, 120, 150);
        addAndMakeVisible (composite);

        pair.setPrimary (&primary);
        pair.setAlternate (&alternate);
        pair.setBounds (200, 10, 100, 100);
        primary.setBounds (0, 0, 100, 100);
        alternate.setBounds (0, 0, 100, 100);
        addAndMakeVisible (pair);

        viewer.setBounds (0, 270, 400, 30);
        addAndMakeVisible (viewer);
        addMouseListener (&viewer, true);

        setBounds (0, 0, 400, 300);
        addToDesktop (0);
        setVisible (true);
    }

    ~HoverWindow() override { removeMouseListener (&viewer); }

    /** Moves the pointer through the window system and waits for the condition. */
    bool moveTo (juce::Point<int> local, std::function<bool()> condition)
    {
        // Until the window system has mapped the window, a warp may bring no motion event:
        // warp again (one pixel apart) until the condition holds.
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            const auto nudge = juce::Point<int> (attempt % 2, 0);
            juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (localPointToGlobal (local + nudge).toFloat());

            if (test::pumpMessagesUntil (condition, 200))
                return true;
        }

        return false;
    }

    ombrixal::Ombrixal_SliderComposite composite;
    ombrixal::Ombrixal_AltComponent pair;
    juce::Component primary, alternate;
    ombrixal::TooltipViewer viewer;
};

bool haveDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

} // namespace

TEST (KitHoverWindow, HoveringTheCompositeShowsItsNumberBoxAndTooltip)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    test::KitTestProcessor processor;
    HoverWindow window (&processor.tree);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return window.isShowing(); }));

    ASSERT_TRUE (window.moveTo ({ 350, 200 }, [] { return true; }));
    test::pumpMessagesUntil ([] { return false; }, 100);

    ASSERT_TRUE (window.moveTo ({ 70, 60 }, [&] { return window.composite.getNumberBox().isVisible(); }));
    EXPECT_FALSE (window.composite.getLabel().isVisible());
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return window.viewer.getText() == "Amount of the effect"; }));

    // From the knob into the number box: exit then enter, the box stays up.
    ASSERT_TRUE (window.moveTo ({ 70, 145 }, [&] { return window.composite.getNumberBox().isMouseOver(); }));
    EXPECT_TRUE (window.composite.getNumberBox().isVisible());
    EXPECT_EQ (window.viewer.getText(), "Amount of the effect");

    ASSERT_TRUE (window.moveTo ({ 350, 200 }, [&] { return window.composite.getLabel().isVisible(); }));
    EXPECT_FALSE (window.composite.getNumberBox().isVisible());
    EXPECT_TRUE (window.viewer.getText().isEmpty());
}

TEST (KitHoverWindow, LeavingThePairShowsThePrimary)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    test::KitTestProcessor processor;
    HoverWindow window (&processor.tree);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return window.isShowing(); }));

    // Without Shift every move shows the primary; an exit always does.
    window.alternate.setVisible (true);
    window.primary.setVisible (false);
    ASSERT_TRUE (window.moveTo ({ 250, 50 }, [&] { return window.primary.isVisible(); }));
    EXPECT_FALSE (window.alternate.isVisible());

    window.alternate.setVisible (true);
    window.primary.setVisible (false);
    ASSERT_TRUE (window.moveTo ({ 350, 200 }, [&] { return window.primary.isVisible(); }));
    EXPECT_FALSE (window.alternate.isVisible());
}
