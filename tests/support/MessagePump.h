// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own Linux message-loop dispatcher; modal loops are off in this build,
// so runDispatchLoopUntil is not there.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace test
{

/** [message thread] Delivers pending messages until the condition holds or the time is up. */
template <typename Condition>
bool pumpMessagesUntil (Condition&& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

/** [message thread] Delivers pending asynchronous messages for about the given time. */
inline void pumpMessages (int milliseconds = 50)
{
    pumpMessagesUntil ([] { return false; }, milliseconds);
}

} // namespace test
