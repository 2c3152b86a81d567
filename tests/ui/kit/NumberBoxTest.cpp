// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestEvents.h"
#include "support/KitTestProcessor.h"
#include "ui/kit/Ombrixal_NumberBox.h"

#include <gtest/gtest.h>

namespace
{

// Feeds synthetic mouse events to a number box and checks the parameter value, the displayed text
// and the calls its listener receives. The fixture binds a box to one parameter, moves that
// parameter to 20 and records listener calls as strings in order. Drag and wheel arithmetic is
// checked from tables of cases, while a host recorder shows which values and gestures leave the
// processor. Further tests cover resetting, deferred commits, an unknown parameter, deletion
// during a callback and painting.
struct GestureLog : ombrixal::Ombrixal_NumberBox::Listener
{
    void numberBoxValueChanged (ombrixal::Ombrixal_NumberBox*, float plain) override { events.add ("value " + juce::String (plain, 2)); }
    void numberBoxDragStarted (ombrixal::Ombrixal_NumberBox*) override { events.add ("started"); }
    void numberBoxDragEnded (ombrixal::Ombrixal_NumberBox*) override { events.add ("ended"); }
    juce::StringArray events;
};

// The processor is declared before the box because the box is built with a pointer to its tree,
// and members are destroyed in reverse order. Starting at 20 keeps the value apart from the
// default of 25, so a reset is visible.
struct NumberBoxTest : ::testing::Test
{
    NumberBoxTest()
    {
        box.setBounds (0, 0, 60, 20);
        box.attachToParameter ("Effects1Amount");
        processor.setPlain ("Effects1Amount", 20.0f);
        // Added last, so nothing from the setup can appear in the log.
        box.addListener (&log);
    }

    // Positive dy moves the pointer up, which raises the value. The 3 pixel sideways step must
    // have no effect. The button stays down, so a test that needs the end of the gesture sends its
    // own mouseUp.
    void drag (int dy, juce::ModifierKeys mods = {})
    {
        box.mouseDown (test::mouseAt (box, { 10, 100 }, mods));
        box.mouseDrag (test::mouseAt (box, { 13, 100 - dy }, mods));
    }

    float amount() { return processor.plain ("Effects1Amount"); }

    test::KitTestProcessor processor;
    ombrixal::Ombrixal_NumberBox box { &processor.tree };
    GestureLog log;
};

const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);

} // namespace

TEST_F (NumberBoxTest, ShowsTheParameterTextOnceBound)
{
    // The fixture has already set the parameter to 20, so the text has to come from attaching, not
    // from a later change.
    ombrixal::Ombrixal_NumberBox fresh { &processor.tree };
    EXPECT_TRUE (fresh.getText().isEmpty());
    fresh.attachToParameter ("Effects1Amount");
    EXPECT_EQ (fresh.getText(), "20 %");
}

namespace
{
struct DragCase
{
    int dy;
    bool withShift;
    float expected;
    const char* text;
};
class NumberBoxDrag : public NumberBoxTest, public ::testing::WithParamInterface<DragCase> {};
} // namespace

TEST_P (NumberBoxDrag, MovesTheValueBy192PixelsPerRange)
{
    const auto [dy, withShift, expected, text] = GetParam();
    drag (dy, withShift ? shift : juce::ModifierKeys());
    EXPECT_NEAR (amount(), expected, 1.0e-3f);
    EXPECT_EQ (box.getText(), text);
}

// 96 pixels are half of 192, so 20 + 50 = 70. With shift the same move counts a twentieth: 20 +
// 2.5 = 22.5, shown as 22 %. Moving down 19 pixels gives 20 - 1900 / 192 = 10.104. The 500 pixel
// moves run past either end and stop at the limit.
INSTANTIATE_TEST_SUITE_P (Effects1Amount, NumberBoxDrag, ::testing::Values (
    DragCase { 96, false, 70.0f, "70 %" },
    DragCase { 96, true, 22.5f, "22 %" },
    DragCase { -19, false, 10.104167f, "10 %" },
    DragCase { 500, false, 100.0f, "100 %" },
    DragCase { -500, false, 0.0f, "0 %" }));

TEST_F (NumberBoxTest, HandsTheHostOnlyValuesInsideTheRange)
{
    test::HostRecorder host (processor);
    drag (500);
    box.mouseDrag (test::mouseAt (box, { 10, -900 }));
    // At a tenth of the range per unit, 30 units are three whole ranges. The first downward turn
    // already reaches the bottom and the second pushes against it, so the final amount is exactly
    // 0.
    box.mouseWheelMove (test::mouseAt (box, { 10, 10 }), test::wheel (30.0f));
    box.mouseWheelMove (test::mouseAt (box, { 10, 10 }), test::wheel (-30.0f));
    box.mouseWheelMove (test::mouseAt (box, { 10, 10 }), test::wheel (-30.0f));

    // Without this check the loop would pass when nothing had been sent at all.
    ASSERT_FALSE (host.values.isEmpty());
    for (auto v : host.values)
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << v;
    EXPECT_EQ (amount(), 0.0f);
}

TEST_F (NumberBoxTest, ADragReportsStartStepsAndEndWithoutHostGestures)
{
    test::HostRecorder host (processor);
    drag (96);
    // 100 - 96 = 4 is where the drag stopped, so the release adds no further movement.
    box.mouseUp (test::mouseAt (box, { 10, 4 }));

    EXPECT_EQ (log.events, juce::StringArray ({ "started", "value 70.00", "ended" }));
    // Only the begin event is excluded; the recorder may still hold value events from the drag.
    EXPECT_FALSE (host.events.contains ("begin " + juce::String (processor.parameter ("Effects1Amount").getParameterIndex())));
}

namespace
{
struct WheelCase
{
    float deltaY;
    bool reversed;
    bool withShift;
    float expected;
};
class NumberBoxWheel : public NumberBoxTest, public ::testing::WithParamInterface<WheelCase> {};
} // namespace

TEST_P (NumberBoxWheel, StepsATenthOfTheRangePerUnitAndCallsNoListener)
{
    const auto [deltaY, reversed, withShift, expected] = GetParam();
    box.mouseWheelMove (test::mouseAt (box, { 5, 5 }, withShift ? shift : juce::ModifierKeys()), test::wheel (deltaY, reversed));
    EXPECT_NEAR (amount(), expected, 1.0e-3f);
    EXPECT_TRUE (log.events.isEmpty());
}

// One unit is 10 of the 0 to 100 range, so 20 becomes 30, or 10 when the wheel is reversed. With
// shift the step shrinks to a twentieth, 0.5, which gives 20.5.
INSTANTIATE_TEST_SUITE_P (Effects1Amount, NumberBoxWheel, ::testing::Values (
    WheelCase { 1.0f, false, false, 30.0f },
    WheelCase { 1.0f, true, false, 10.0f },
    WheelCase { -0.5f, false, false, 15.0f },
    WheelCase { 1.0f, false, true, 20.5f }));

TEST_F (NumberBoxTest, CtrlReleaseResetsAfterTheDragAsOneGesture)
{
    // Holding ctrl does not change the drag itself: the value still moves to 70, and the reset
    // waits for the release.
    drag (96, ctrl);
    EXPECT_NEAR (amount(), 70.0f, 1.0e-3f);

    const auto index = juce::String (processor.parameter ("Effects1Amount").getParameterIndex());
    // Created after the drag, so the recorder holds only what the release causes.
    test::HostRecorder host (processor);
    box.mouseUp (test::mouseAt (box, { 13, 4 }, ctrl));

    // The reset goes to the parameter's default of 25, not back to the 20 where the drag began.
    EXPECT_FLOAT_EQ (amount(), 25.0f);
    EXPECT_EQ (box.getText(), "25 %");
    const juce::StringArray expected { "begin " + index, "value " + index, "end " + index };
    EXPECT_EQ (host.events, expected);
}

TEST_F (NumberBoxTest, DoubleClickResetsOnceAfterTwoPressesAndReleases)
{
    // What JUCE sends for a double-click: down, up, down, double-click, up.
    box.mouseDown (test::mouseAt (box, { 5, 5 }));
    box.mouseUp (test::mouseAt (box, { 5, 5 }));
    box.mouseDown (test::mouseAt (box, { 5, 5 }, {}, 2));
    // The recorder starts after the second press. The three events are therefore the begin, value
    // and end of one reset, and the closing mouseUp must add none.
    test::HostRecorder host (processor);
    box.mouseDoubleClick (test::mouseAt (box, { 5, 5 }, {}, 2));
    box.mouseUp (test::mouseAt (box, { 5, 5 }, {}, 2));

    // No value entry appears: the reset reaches the parameter without numberBoxValueChanged being
    // called.
    EXPECT_EQ (log.events, juce::StringArray ({ "started", "ended", "started", "ended" }));
    EXPECT_FLOAT_EQ (amount(), 25.0f);
    EXPECT_EQ (host.events.size(), 3);
}

TEST_F (NumberBoxTest, AnUnboundBoxStaysEmptyAndOnlyReportsPressAndRelease)
{
    ombrixal::Ombrixal_NumberBox unbound { &processor.tree };
    unbound.attachToParameter ("NoSuchParameter");
    GestureLog unboundLog;
    unbound.addListener (&unboundLog);

    unbound.mouseDown (test::mouseAt (unbound, { 5, 50 }));
    unbound.mouseDrag (test::mouseAt (unbound, { 5, 0 }));
    unbound.mouseWheelMove (test::mouseAt (unbound, { 5, 0 }), test::wheel (1.0f));
    // A release with ctrl and a double-click are the two ways to reset, and both must do nothing
    // without a parameter. The double-click adds nothing to the log either.
    unbound.mouseUp (test::mouseAt (unbound, { 5, 0 }, ctrl));
    unbound.mouseDoubleClick (test::mouseAt (unbound, { 5, 0 }));

    EXPECT_TRUE (unbound.getText().isEmpty());
    EXPECT_EQ (unboundLog.events, juce::StringArray ({ "started", "ended" }));
    EXPECT_FLOAT_EQ (amount(), 20.0f);
}

TEST_F (NumberBoxTest, DeferredCommitKeepsARunningValueAndSendsItLimitedAtRelease)
{
    box.setDeferredCommit (true);
    test::HostRecorder host (processor);

    box.mouseDown (test::mouseAt (box, { 10, 300 }));
    box.mouseDrag (test::mouseAt (box, { 10, 0 }));       // running 0.2 + 300/192, past the top
    EXPECT_EQ (box.getText(), "100 %");
    EXPECT_TRUE (host.values.isEmpty());

    // The running value is not cut off at 1 while dragging: it is now 0.2 + 200 / 192 = 1.24. Had
    // it been held at 1, moving back 100 pixels would show about 48 % instead.
    box.mouseDrag (test::mouseAt (box, { 10, 100 }));     // back 100 px: still above 1
    EXPECT_EQ (box.getText(), "100 %");
    box.mouseDrag (test::mouseAt (box, { 10, 288 }));     // 0.2 + 12/192
    EXPECT_EQ (box.getText(), "26 %");

    // Only this release writes to the parameter: 0.2 + 12 / 192 = 0.2625, or 26.25 in plain units.
    box.mouseUp (test::mouseAt (box, { 10, 288 }));
    EXPECT_NEAR (amount(), 26.25f, 1.0e-3f);
}

TEST_F (NumberBoxTest, ListenersRunLastAddedFirstAndStopWhenTheBoxIsDeleted)
{
    auto owned = std::make_unique<ombrixal::Ombrixal_NumberBox> (&processor.tree);
    juce::StringArray order;

    // Holds a reference to the owning pointer, so reset() deletes the box in the middle of its own
    // notification and leaves the test's pointer null.
    struct Deleter : ombrixal::Ombrixal_NumberBox::Listener
    {
        Deleter (std::unique_ptr<ombrixal::Ombrixal_NumberBox>& b, juce::StringArray& o) : box (b), order (o) {}
        void numberBoxDragStarted (ombrixal::Ombrixal_NumberBox*) override { order.add ("deleter"); box.reset(); }
        std::unique_ptr<ombrixal::Ombrixal_NumberBox>& box;
        juce::StringArray& order;
    } deleter (owned, order);

    struct Named : ombrixal::Ombrixal_NumberBox::Listener
    {
        Named (juce::String n, juce::StringArray& o) : name (n), order (o) {}
        void numberBoxDragStarted (ombrixal::Ombrixal_NumberBox*) override { order.add (name); }
        juce::String name;
        juce::StringArray& order;
    } first ("first", order), last ("last", order);

    owned->addListener (&first);
    owned->addListener (&deleter);
    owned->addListener (&last);
    // Adding the same listener again has no effect, so "last" is expected only once in the order.
    owned->addListener (&last);

    // The owning pointer becomes null during the press, so the call goes through a raw pointer
    // that must not be used afterwards. "first" is missing from the order because the box is gone
    // before its turn.
    auto* raw = owned.get();
    raw->mouseDown (test::mouseAt (*raw, { 1, 1 }));

    EXPECT_EQ (order, juce::StringArray ({ "last", "deleter" }));
    EXPECT_EQ (owned, nullptr);
}

TEST_F (NumberBoxTest, PaintsTextInItsColourOrGreyWhenDisabled)
{
    box.setSize (200, 30);
    box.setColour (ombrixal::kitTextColourId, juce::Colours::red);

    // Returns the pixel with the highest alpha, since antialiased edges are only partly covered.
    // If nothing is drawn the result stays fully transparent and the colour comparison fails.
    const auto inkOf = [this] {
        const auto image = test::render (box);
        juce::Colour ink;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > ink.getAlpha())
                    ink = image.getPixelAt (x, y);
        return ink;
    };

    EXPECT_TRUE (test::near (inkOf(), juce::Colours::red, 2)) << inkOf().toString();
    box.setEnabled (false);
    EXPECT_TRUE (test::near (inkOf(), juce::Colour (0xFF808080u), 2)) << inkOf().toString();
}

TEST_F (NumberBoxTest, JustificationPlacesTheText)
{
    box.setSize (200, 30);
    const auto inkColumns = [this] {
        const auto image = test::render (box);
        juce::Range<int> columns;
        bool any = false;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getAlpha() > 128)
                {
                    // The first hit replaces the empty range instead of joining it. A union with
                    // the initial 0 to 0 range would pull the start to column 0 and hide where the
                    // text really begins.
                    columns = any ? columns.getUnionWith (juce::Range<int> (x, x + 1)) : juce::Range<int> (x, x + 1);
                    any = true;
                }
        return columns;
    };

    box.setJustification (juce::Justification::centredLeft);
    EXPECT_LT (inkColumns().getStart(), 5);
    box.setJustification (juce::Justification::centredRight);
    EXPECT_GT (inkColumns().getEnd(), 195);
}
