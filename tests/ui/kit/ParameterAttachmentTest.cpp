// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestProcessor.h"
#include "support/MessagePump.h"
#include "ui/kit/Ombrixal_ParameterAttachment.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{

// Checks how an attachment links one parameter to a list of listeners. Listeners write name,
// identifier and plain value into a shared log, so a single string list shows both the order and
// the number of calls. The tests follow a binding through attaching, rebinding, an unknown
// identifier and reset, and change the listener list while it is being walked. The last one
// changes the parameter from a second thread and runs the message loop to receive the result.
struct RecordingListener : ombrixal::Ombrixal_ParameterListener
{
    RecordingListener (juce::String n, juce::StringArray& l) : name (n), log (l) {}

    void parameterValueChanged (juce::String id, float value) override
    {
        log.add (name + " " + id + " " + juce::String (value, 3));
        lastValue = value;
        ++calls;
        // Runs after the call has been logged, so a listener that removes itself here is still on
        // record.
        if (onCall)
            onCall();
    }

    juce::String name;
    juce::StringArray& log;
    float lastValue = -1.0f;
    int calls = 0;
    std::function<void()> onCall;
};

// The attachment is built from the processor's tree, so the processor has to be declared first and
// outlive it.
struct ParameterAttachmentTest : ::testing::Test
{
    test::KitTestProcessor processor;
    ombrixal::Ombrixal_ParameterAttachment attachment { &processor.tree };
    juce::StringArray log;
};

} // namespace

TEST_F (ParameterAttachmentTest, AttachDeliversTheCurrentPlainValueToListenersAddedBefore)
{
    processor.parameter ("SynthCutoff").setValueNotifyingHost (0.5f);
    RecordingListener before ("before", log), after ("after", log);

    attachment.addListener (&before);
    attachment.attach ("SynthCutoff");
    // Adding a listener does not deliver a value by itself: this one stays at zero calls because
    // attach has already run.
    attachment.addListener (&after);

    EXPECT_EQ (before.calls, 1);
    EXPECT_FLOAT_EQ (before.lastValue, 706.875f);
    EXPECT_EQ (after.calls, 0);
    // The attachment reads in normalised units while listeners get plain ones: the same setting is
    // 0.5 here and 706.875 there.
    EXPECT_FLOAT_EQ (attachment.getValue(), 0.5f);
}

TEST_F (ParameterAttachmentTest, ListenersAreCalledLastAddedFirstWithoutNullOrDuplicates)
{
    RecordingListener a ("A", log), b ("B", log), c ("C", log);
    attachment.attach ("Effects1Amount");
    attachment.addListener (&a);
    attachment.addListener (&b);
    // The repeated add is ignored and does not move the listener to the end: A is still called
    // last.
    attachment.addListener (&a);
    attachment.addListener (nullptr);
    attachment.addListener (&c);

    processor.setPlain ("Effects1Amount", 40.0f);

    EXPECT_EQ (log, juce::StringArray ({ "C Effects1Amount 40.000", "B Effects1Amount 40.000", "A Effects1Amount 40.000" }));
}

TEST_F (ParameterAttachmentTest, AListenerRemovingItselfDoesNotMakeTheWalkSkipOrRepeat)
{
    RecordingListener a ("A", log), b ("B", log), c ("C", log);
    attachment.attach ("Effects1Amount");
    for (auto* l : { &a, &b, &c })
        attachment.addListener (l);

    // Both removals happen during the walk from C down to A. Each listener must still be called
    // exactly once in that round, and only A remains for the next.
    b.onCall = [&] { attachment.removeListener (&b); };
    c.onCall = [&] { attachment.removeListener (&c); };

    processor.setPlain ("Effects1Amount", 50.0f);
    EXPECT_EQ (log, juce::StringArray ({ "C Effects1Amount 50.000", "B Effects1Amount 50.000", "A Effects1Amount 50.000" }));

    log.clear();
    processor.setPlain ("Effects1Amount", 60.0f);
    EXPECT_EQ (log, juce::StringArray ({ "A Effects1Amount 60.000" }));
}

TEST_F (ParameterAttachmentTest, RebindingKeepsListenersAndDeliversTheNewValue)
{
    RecordingListener a ("A", log);
    attachment.addListener (&a);
    attachment.attach ("Effects1Amount");
    // The second attach reports the new parameter's current value to the listener kept from
    // before, which explains the second log entry.
    attachment.attach ("ReverbDecay");

    EXPECT_EQ (log, juce::StringArray ({ "A Effects1Amount 25.000", "A ReverbDecay 1.000" }));

    log.clear();
    // Writing to the parameter that was bound first must no longer reach the listener.
    processor.setPlain ("Effects1Amount", 70.0f);
    EXPECT_TRUE (log.isEmpty());
}

TEST_F (ParameterAttachmentTest, AnUnboundAttachmentReadsZeroAndWritesNothing)
{
    RecordingListener a ("A", log);
    attachment.addListener (&a);

    // The first pass skips attach and tests an attachment that was never bound; the second tests
    // one whose lookup failed. Both have to read zero and ignore writes and resets.
    for (auto id : { juce::String(), juce::String ("NoSuchParameter") })
    {
        if (id.isNotEmpty())
            attachment.attach (id);

        EXPECT_EQ (attachment.getParameter(), nullptr);
        EXPECT_EQ (attachment.getValue(), 0.0f);
        attachment.setValue (0.9f);
        attachment.resetToDefault();
    }

    EXPECT_EQ (a.calls, 0);
}

TEST_F (ParameterAttachmentTest, AttachingAnUnknownIdentifierDropsThePreviousBinding)
{
    RecordingListener a ("A", log);
    attachment.attach ("Effects1Amount");
    attachment.addListener (&a);
    // A failed lookup also ends the old binding, so the change to Effects1Amount below goes
    // unheard.
    attachment.attach ("NoSuchParameter");

    processor.setPlain ("Effects1Amount", 70.0f);
    EXPECT_EQ (a.calls, 0);
    EXPECT_EQ (attachment.getParameter(), nullptr);
}

namespace
{
struct ResetCase
{
    const char* id;
    float startPlain;
    float expectedDefault;
};
class AttachmentReset : public ::testing::TestWithParam<ResetCase> {};
} // namespace

TEST_P (AttachmentReset, LandsOnTheDeclaredDefaultAsOneCompleteGesture)
{
    const auto [id, startPlain, expectedDefault] = GetParam();
    test::KitTestProcessor processor;
    ombrixal::Ombrixal_ParameterAttachment attachment { &processor.tree };
    attachment.attach (id);
    // Moves the parameter off its default first, because a reset at the default sends nothing. The
    // recorder is created afterwards, so this change is not among its events.
    processor.setPlain (id, startPlain);

    const auto index = juce::String (processor.parameter (id).getParameterIndex());
    test::HostRecorder host (processor);
    attachment.resetToDefault();

    EXPECT_FLOAT_EQ (processor.plain (id), expectedDefault);
    const juce::StringArray expected { "begin " + index, "value " + index, "end " + index };
    EXPECT_EQ (host.events, expected);
}

// Values are in plain units, and no case starts at its default.
INSTANTIATE_TEST_SUITE_P (KitParameters, AttachmentReset, ::testing::Values (
    ResetCase { "SynthCutoff", 706.875f, 22000.0f },
    ResetCase { "Effects1Amount", 80.0f, 25.0f },
    ResetCase { "ReverbMode", 4.0f, 0.0f },
    ResetCase { "SynthHalfSpeed", 1.0f, 0.0f }));

TEST_F (ParameterAttachmentTest, ResetAtTheDefaultSendsNoGesture)
{
    // A fresh processor already holds this parameter's default, so nothing is left to reset.
    attachment.attach ("SynthCutoff");
    test::HostRecorder host (processor);
    attachment.resetToDefault();
    EXPECT_TRUE (host.events.isEmpty());
}

TEST_F (ParameterAttachmentTest, ChangesFromAnotherThreadReachListenersOnTheMessageThread)
{
    struct ThreadListener : ombrixal::Ombrixal_ParameterListener
    {
        void parameterValueChanged (juce::String, float value) override
        {
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            lastValue = value;
            ++calls;
        }
        bool onMessageThread = false;
        float lastValue = 0.0f;
        int calls = 0;
    } listener;

    attachment.attach ("Effects1Amount");
    // Added after attach, because the value delivered on attaching would otherwise count as a call
    // and break the check for zero below.
    attachment.addListener (&listener);

    std::thread automation ([this] {
        for (int i = 1; i <= 50; ++i)
            processor.setPlain ("Effects1Amount", (float) i);
    });
    // The message loop has not run by the time the thread is joined, so no call may have arrived
    // yet.
    automation.join();
    EXPECT_EQ (listener.calls, 0);

    // Coalesced: the latest value arrives once the message loop runs.
    test::pumpMessagesUntil ([&] { return listener.calls > 0; });

    // The 50 changes may be merged into fewer calls, so only a minimum is fixed; the last value
    // received must still be 50.
    EXPECT_GE (listener.calls, 1);
    EXPECT_TRUE (listener.onMessageThread);
    EXPECT_FLOAT_EQ (listener.lastValue, 50.0f);
}
