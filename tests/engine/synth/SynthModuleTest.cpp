// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/SynthModule.h"
#include "support/ModuleHarness.h"
#include "support/SampleFixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace juce
{
// The framework's own step of its message loop (modal loops are off in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
using ombrixal::SoundManager;
using ombrixal::SynthModule;

// Pumps the message loop until the condition holds or the time is up.
template <typename Condition>
bool waitUntil (Condition condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    // The condition is tested before the clock, so one that already holds returns true without a
    // single message being dispatched.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        // Drains everything that is queued, since the dispatch call returns false once nothing is
        // pending. Change messages reach listeners only through this loop, so a plain sleep would
        // never let a recorder see a state.
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
        juce::Thread::sleep (2);
    }

    return true;
}

// Records what listeners see: messages may coalesce, so only the state at each call counts.
struct StateRecorder : juce::ChangeListener
{
    // Registers for its whole lifetime, so a recorder must die before its manager. As a local of
    // the test body it does, because TearDown destroys the module only afterwards.
    explicit StateRecorder (SoundManager& m) : manager (m) { manager.addChangeListener (this); }
    ~StateRecorder() override { manager.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        // Reads the state at delivery time, not at the time the message was sent, so a short-lived
        // state may be missing from the list.
        states.push_back (manager.getState());
        if (manager.getState() == SoundManager::loaded)
            loadedFolders.push_back (manager.getSourceFile());
    }

    SoundManager& manager;
    std::vector<int> states;
    std::vector<juce::File> loadedFolders;
};

// Writes two files that differ only in the middle number, for example S-0-60.wav and S-1-60.wav.
// The tests expect such a pair to become one zone, whose root note is the last number in the name.
void writeSource (const juce::File& folder, int root = 60)
{
    test::writeSineWav (folder.getChildFile ("S-0-" + juce::String (root) + ".wav"), 88200);
    test::writeSineWav (folder.getChildFile ("S-1-" + juce::String (root) + ".wav"), 88200);
}

class SynthModuleFixture : public ::testing::Test
{
protected:
    // Declared first and therefore destroyed last, so the folders outlive the module that loads
    // from them.
    test::TemporaryRoot root;
    std::unique_ptr<SynthModule> module;
    std::unique_ptr<test::ModuleHarness> harness;

    void SetUp() override
    {
        // The folder has the name the module reports as its source before any setSource call, and
        // it is on disk before the module exists, so a plain prepare finds something to load.
        writeSource (root.sources().getChildFile ("OB6 Patch 2"));
        module = std::make_unique<SynthModule>();
        harness = std::make_unique<test::ModuleHarness> (*module);
    }

    void TearDown() override
    {
        // The harness was built on a reference to the module, so it has to go first.
        harness.reset();
        module.reset();
    }

    bool loaded()
    {
        // Both conditions are needed: after a second request the state could still read loaded
        // from the previous one while the module is busy.
        return waitUntil ([this] { return module->isIdle() && module->getSoundManager().getState() == SoundManager::loaded; });
    }

    // Runs one stereo block and returns what the module left in it. With a fill of 0 the result is
    // the synth alone; with a fill of 1 it shows what happens to audio already in the block. The
    // MIDI buffer is taken by value, so the caller's events stay as they were.
    juce::AudioBuffer<float> process (int numSamples, juce::MidiBuffer midi = {}, float fill = 0.0f)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        // A new AudioBuffer has undefined contents, so it is filled even when the wanted value is
        // 0.
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), fill, numSamples);
        ombrixal::ProcessContext context;
        context.numSamples = numSamples;
        // Points at the parameter, so the context is valid only during this call.
        context.midi = &midi;
        module->process (buffer, context);
        return buffer;
    }
};
} // namespace

TEST_F (SynthModuleFixture, ParametersMatchTheTable)
{
    // Each row holds the id, the name, the minimum, the maximum, the default and the text shown
    // for that default.
    const test::ParameterRow rows[] = {
        { "SynthAmpAttack", "Amp Attack", 0.0f, 10.0f, 0.0f, "0.000 s" },
        { "SynthAmpDecay", "Amp Decay", 0.0f, 5.0f, 3.5f, "3.5 s" },
        { "SynthAmpSustain", "Amp Sustain", 0.0f, 100.0f, 0.0f, "0 %" },
        { "SynthAmpRelease", "Amp Release", 0.0f, 10.0f, 1.0f, "1.0 s" },
        { "SynthReverse", "Rev", 0.0f, 1.0f, 0.0f, "Off" },
        { "SynthHalfSpeed", "1/2 Speed", 0.0f, 1.0f, 0.0f, "Off" },
        { "SynthStartPosition", "Start Position", 0.0f, 1.0f, 0.0f, "0 %" },
        { "SynthCutoff", "Cutoff", 20.0f, 22000.0f, 22000.0f, "22000 Hz" },
        { "SynthQ", "Q", 0.0f, 1.0f, 0.0f, "0 %" },
        { "SynthKeyTrack", "Key Track", 0.0f, 1.0f, 1.0f, "100 %" },
        { "SynthFilterAttack", "Filter Attack", 0.0f, 10.0f, 0.0f, "0.000 s" },
        { "SynthFilterDecay", "Filter Decay", 0.0f, 5.0f, 3.5f, "3.5 s" },
        { "SynthFilterSustain", "Filter Sustain", 0.0f, 100.0f, 0.0f, "0 %" },
        { "SynthFilterRelease", "Filter Release", 0.0f, 10.0f, 1.0f, "1.0 s" },
        { "SynthEnvAmount", "Filter Env", -1.0f, 1.0f, 0.0f, "0 %" },
        { "SynthSlope", "Slope", 0.0f, 1.0f, 0.0f, "12dB" },
        { "SynthSourceGain", "SourceGain", -24.0f, 12.0f, -6.0f, "-6.0 dB" },
        { "SynthVelocityCurve", "Velocity Curve", -4.0f, 4.0f, 0.0f, "0" },
        { "SynthRandomPan", "RandomPan", 0.0f, 1.0f, 0.0f, "0 %" } };
    test::expectParameterTable (*harness, rows);

    // The midpoint shows the skew of the range: 20 + 21980 x 0.5^5 = 706.875, displayed without
    // its fraction, where a linear range would give 11010 Hz.
    EXPECT_EQ (harness->text (SynthModule::cutoff, harness->valueAt (SynthModule::cutoff, 0.5f)), "706 Hz");
    // 5 x 0.5^2 = 1.25 s, which is expected to print as 1.2 and not 1.3.
    EXPECT_EQ (harness->text (SynthModule::ampDecay, harness->valueAt (SynthModule::ampDecay, 0.5f)), "1.2 s");   // square
    EXPECT_EQ (harness->text (SynthModule::slope, 1.0f), "24dB");
    EXPECT_EQ (harness->text (SynthModule::halfSpeed, 1.0f), "On");
    EXPECT_EQ (harness->text (SynthModule::envAmount, -0.5f), "-50 %");
}

TEST_F (SynthModuleFixture, PrepareLoadsTheDefaultSourceThroughItsStates)
{
    StateRecorder recorder (module->getSoundManager());
    // Constructing the module chooses a folder but starts no load; that waits for prepare.
    EXPECT_EQ (module->getSoundManager().getState(), SoundManager::idle);
    EXPECT_EQ (module->getSourceFolder(), root.sources().getChildFile ("OB6 Patch 2"));

    module->prepare ({ 44100.0, 2, 512 });
    ASSERT_TRUE (loaded());
    // The manager can already be loaded while its change message is still queued, so the recorder
    // is waited for separately. The empty check comes first because back() needs an element.
    waitUntil ([&] { return ! recorder.states.empty() && recorder.states.back() == SoundManager::loaded; });

    EXPECT_EQ (recorder.states.back(), SoundManager::loaded);
    EXPECT_EQ (module->getSoundManager().getSourceFile(), root.sources().getChildFile ("OB6 Patch 2"));
    EXPECT_EQ (module->getSoundManager().getNumZones(), 1);
    EXPECT_EQ (module->getSynth().getNumVoices(), SynthModule::numVoices);
    EXPECT_EQ (module->getSynth().getNumSounds(), 1);
    EXPECT_EQ (module->getSoundManager().getMemoryUsageMB(), 0);

    // Every request reloads, even of the same folder.
    recorder.states.clear();
    // The list was cleared just before, so states found in it afterwards show that the same folder
    // was announced again.
    module->setSource (root.sources().getChildFile ("OB6 Patch 2"));
    ASSERT_TRUE (loaded());
    waitUntil ([&] { return ! recorder.states.empty() && recorder.states.back() == SoundManager::loaded; });
    EXPECT_FALSE (recorder.states.empty());
}

TEST_F (SynthModuleFixture, SourceSetBeforePrepareIsTheOnlyOneLoaded)
{
    const auto other = root.sources().getChildFile ("Other");
    // Root 50 instead of the default folder's 60 lets the zone itself tell which folder was
    // loaded.
    writeSource (other, 50);
    StateRecorder recorder (module->getSoundManager());

    module->setSource (other);
    module->prepare ({ 48000.0, 2, 256 });
    ASSERT_TRUE (loaded());
    waitUntil ([&] { return ! recorder.loadedFolders.empty(); });

    // The default folder exists as well, so a load of it that finished first and was announced
    // would appear here.
    for (const auto& folder : recorder.loadedFolders)
        EXPECT_EQ (folder, other);
    EXPECT_EQ (module->getSoundManager().getZone (0)->rootNote, 50);
}

TEST_F (SynthModuleFixture, UnusableFolderLoadsSilenceAndDropsThePreviousSound)
{
    module->prepare ({ 44100.0, 2, 512 });
    ASSERT_TRUE (loaded());

    const auto junk = root.sources().getChildFile ("Junk");
    test::writeText (junk.getChildFile ("notes.txt"), "nothing here");
    // The name fits the sample pattern but the content cannot be decoded, so this covers a
    // different failure from the text file above.
    test::writeText (junk.getChildFile ("J-0-60.wav"), "not audio");
    module->setSource (junk);
    // A folder without usable samples still ends in the loaded state, only with no zones and no
    // sounds.
    ASSERT_TRUE (loaded());

    EXPECT_EQ (module->getSoundManager().getSourceFile(), junk);
    EXPECT_EQ (module->getSoundManager().getNumZones(), 0);
    EXPECT_EQ (module->getSynth().getNumSounds(), 0);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    // Note 60 was the root of the previous source, so any leftover sound would answer it. The
    // comparison with zero is exact and covers both channels.
    EXPECT_EQ (process (512, midi).getMagnitude (0, 512), 0.0f);
}

TEST_F (SynthModuleFixture, KeyboardAndHostNotesSoundAndTheGainApplies)
{
    module->prepare ({ 44100.0, 2, 512 });
    ASSERT_TRUE (loaded());

    // -6 dB on whatever the block holds, once the 15 ms ramp has settled.
    process (512, {}, 1.0f);
    // 15 ms at 44100 Hz is about 662 samples, so the ramp ends inside this second block and the
    // third is measured at a steady gain.
    process (512, {}, 1.0f);
    // 10^(-6/20) = 0.501187, the default source gain applied to a fill of 1.
    EXPECT_NEAR (process (512, {}, 1.0f).getSample (1, 511), 0.501187f, 1e-5f);

    // An on-screen key sounds without host MIDI.
    module->getKeyboardState().noteOn (1, 60, 1.0f);
    EXPECT_GT (process (512).getRMSLevel (0, 0, 512), 0.01f);
    module->getKeyboardState().noteOff (1, 60, 0.0f);
    // Runs a block so that the key release is taken in before the host note arrives.
    process (512);

    // A host note sounds but does not light the on-screen key.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, 1.0f), 0);
    EXPECT_GT (process (512, midi).getRMSLevel (0, 0, 512), 0.01f);
    EXPECT_FALSE (module->getKeyboardState().isNoteOn (1, 62));
}

TEST_F (SynthModuleFixture, LaterPrepareReachesTheExistingVoices)
{
    module->prepare ({ 44100.0, 2, 256 });
    ASSERT_TRUE (loaded());

    // The voices exist by now, so the new rate has to be passed on to them and not just used when
    // voices are created.
    module->prepare ({ 96000.0, 2, 2048 });
    ASSERT_TRUE (waitUntil ([this] { return module->isIdle(); }));

    for (int i = 0; i < module->getSynth().getNumVoices(); ++i)
    {
        auto* voice = dynamic_cast<ombrixal::CustomSamplerVoice*> (module->getSynth().getVoice (i));
        ASSERT_NE (voice, nullptr);
        // The envelope and the voice each report a sample rate of their own, so both are checked.
        EXPECT_EQ (voice->getAmpEnvelope().getSampleRate(), 96000.0);
        EXPECT_EQ (voice->getSampleRate(), 96000.0);
    }

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    const auto out = process (2048, midi);
    EXPECT_GT (out.getRMSLevel (0, 1536, 512), 0.01f);   // the whole block, past the first preparation's size
}

TEST_F (SynthModuleFixture, IdlePollsNeverTakeTheBusyFlag)
{
    module->prepare ({ 44100.0, 2, 64 });
    ASSERT_TRUE (loaded());

    // With nothing to load, a block that met a poll would be dropped with its MIDI.
    const auto end = juce::Time::getMillisecondCounter() + 120;
    int skipped = 0, blocks = 0;

    while (juce::Time::getMillisecondCounter() < end)
    {
        const auto out = process (64, {}, 1.0f);
        // A processed block is scaled towards 0.501, so a last sample of exactly 1.0 means the
        // module returned without touching the buffer.
        skipped += out.getSample (0, 63) == 1.0f ? 1 : 0;
        ++blocks;
    }

    // Keeps the zero below meaningful: with only a few blocks, a collision with a poll could
    // easily be missed.
    EXPECT_GT (blocks, 100);
    EXPECT_EQ (skipped, 0);
}
