// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OmbrixalMivoAudioProcessor.h"
#include "engine/synth/SynthModule.h"
#include "support/SampleFixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace
{
// Writes P-0-48.wav, P-0-60.wav and P-0-72.wav, the smallest set these tests need for a loadable
// source folder.
void writeSource (const juce::File& folder)
{
    for (int root : { 48, 60, 72 })
        test::writeSineWav (folder.getChildFile ("P-0-" + juce::String (root) + ".wav"), 44100);
}

// Polls every 5 ms for at most 5 seconds. All three conditions are needed: while a new source is
// on its way, the manager may still report the previous one as loaded, and the folder comparison
// tells the two apart.
bool waitForSource (OmbrixalMivoAudioProcessor& processor, const juce::File& folder)
{
    auto* synth = processor.getSynthModule();
    const auto end = juce::Time::getMillisecondCounter() + 5000;

    while (juce::Time::getMillisecondCounter() < end)
    {
        if (synth->isIdle() && synth->getSoundManager().getState() == ombrixal::SoundManager::loaded
            && processor.getCurrentSource() == folder)
            return true;

        juce::Thread::sleep (5);
    }

    return false;
}

// Goes through the saved state rather than a getter, so it shows what a host would store. The
// "<missing>" text keeps an absent element distinct from one that is present but empty.
juce::String savedSourceName (OmbrixalMivoAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    auto* source = xml != nullptr ? xml->getChildByName ("SourceName") : nullptr;
    return source != nullptr ? source->getAllSubText() : "<missing>";
}

// Builds a state with SourceName as its single child, so a restore through it brings no parameters
// and no preset location.
void restoreSourceName (OmbrixalMivoAudioProcessor& processor, const juce::String& text)
{
    juce::XmlElement state ("Ombrixal_Mivo");
    state.createNewChildElement ("SourceName")->addTextElement (text);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
}
} // namespace

TEST (ProcessorSource, DefaultSourceLoadsAfterPrepareAndANoteSounds)
{
    test::TemporaryRoot root;
    // This is the folder the processor chooses when no state has been restored, so its name must
    // match that default exactly.
    const auto folder = root.sources().getChildFile ("OB6 Patch 2");
    writeSource (folder);

    OmbrixalMivoAudioProcessor processor;
    EXPECT_EQ (processor.getCurrentSource(), juce::File());
    // Before the first prepare nothing is loaded yet, but the state keeps the source.
    EXPECT_EQ (savedSourceName (processor), folder.getFullPathName());

    processor.prepareToPlay (48000.0, 512);
    ASSERT_TRUE (waitForSource (processor, folder));
    EXPECT_EQ (savedSourceName (processor), folder.getFullPathName());

    juce::AudioBuffer<float> buffer (2, 512);
    float peak = 0.0f;

    for (int block = 0; block < 8; ++block)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        // Note 62 has no file of its own among 48, 60 and 72, so it must be played from another
        // root's sample. It is never released and can sound through all eight blocks, 4096 samples
        // or about 85 ms, which leaves time for the level to rise.
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 62, 0.8f), 0);
        processor.processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 0, 512));
    }

    EXPECT_GT (peak, 0.01f);
    // Compares addresses: both getters must return the same object, not two keyboards with equal
    // content.
    EXPECT_EQ (&processor.getKeyboardState(), &processor.getSynthModule()->getKeyboardState());
}

TEST (ProcessorSource, RestoredNamesResolveUnderTheSourcesFolder)
{
    test::TemporaryRoot root;
    writeSource (root.sources().getChildFile ("OB6 Patch 2"));
    const auto other = root.sources().getChildFile ("Other Keys");
    writeSource (other);

    OmbrixalMivoAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);

    struct Case { juce::String text; juce::File expected; };
    // Each case names a different folder from the one before, starting with the default, so every
    // restore is a real change. The last path lies outside the temporary root and can match only
    // by its final segment, "Other Keys".
    const Case cases[] = {
        { "Other Keys", other },                                                          // a bare folder name
        { root.sources().getChildFile ("OB6 Patch 2").getFullPathName(), root.sources().getChildFile ("OB6 Patch 2") },
        { "C:\\ProgramData\\Ombrixal\\Ombrixal Mivo\\Presets\\Sources\\Other Keys", other } };  // from Windows

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        restoreSourceName (processor, c.text);
        // While it loads, the state already names the requested folder.
        EXPECT_EQ (savedSourceName (processor), c.expected.getFullPathName());
        // Waiting inside the loop finishes one load before the next restore. The first restore is
        // the exception: it follows prepareToPlay directly and may arrive while the default source
        // is still loading.
        ASSERT_TRUE (waitForSource (processor, c.expected));
        EXPECT_EQ (savedSourceName (processor), c.expected.getFullPathName());
    }
}
