// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OmbrixalMivoAudioProcessor.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

/** How many threads of this process carry each OS name. */
std::map<juce::String, int> threadNames()
{
    // Linux lists each thread of the process as a directory here, and its comm file holds the
    // name, cut to 15 characters and ended by a line break that trim removes.
    std::map<juce::String, int> names;
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        ++names[task.getChildFile ("comm").loadFileAsString().trim()];
    return names;
}

} // namespace

TEST (WorkerThreads, ReverbAndDesignerThreadsLiveAsLongAsThePlugIn)
{
    test::TemporaryRoot root;
    const auto before = threadNames();

    auto processor = std::make_unique<OmbrixalMivoAudioProcessor>();
    processor->prepareToPlay (44100.0, 512);
    // Gives the new threads time to start and to set their names.
    juce::Thread::sleep (100);

    auto during = threadNames();
    EXPECT_EQ (during["ConvolutionReve"] - before.count ("ConvolutionReve"), 1);   // "ConvolutionReverb", 15 characters shown
    EXPECT_EQ (during["IIRFilter"], 2);
    EXPECT_EQ (during["FIRFilter"], 2);

    // Destroys the processor. The names are counted directly afterwards without a pause, so the
    // threads must have ended by the time the destructor returns, not just been told to stop.
    processor.reset();
    auto after = threadNames();
    EXPECT_EQ (after["ConvolutionReve"], 0);
    EXPECT_EQ (after["IIRFilter"], 0);
    EXPECT_EQ (after["FIRFilter"], 0);
}
