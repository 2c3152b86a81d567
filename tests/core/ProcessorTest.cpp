// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OmbrixalMivoAudioProcessor.h"
#include "support/AllocationCounter.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for each test, so parameter changes do not carry over. Members
// are constructed in declaration order and destroyed in reverse, so root must stay above
// processor: the folders are then in place before the processor starts and remain until it is
// gone.
struct ProcessorFixture : public ::testing::Test
{
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;

    juce::MemoryBlock saveState()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }
};

TEST_F (ProcessorFixture, AnswersTheHostsFixedQuestions)
{
    EXPECT_EQ (processor.getName(), "Ombrixal Mivo");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    // An assertion rather than an expectation, because getBus returns null for a missing bus and
    // the next line dereferences it.
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST_F (ProcessorFixture, AcceptsMonoAndStereoOutputsOnly)
{
    using Set = juce::AudioChannelSet;
    const std::pair<Set, bool> cases[] = { { Set::mono(), true }, { Set::stereo(), true }, { Set::quadraphonic(), false },
                                           { Set::create5point1(), false }, { Set::disabled(), false } };
    for (const auto& [set, accepted] : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (set);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), accepted) << set.getDescription();
    }

    // A layout with no buses at all differs from a disabled output bus. JUCE refuses it on the bus
    // count, before the processor's own layout check is asked.
    EXPECT_FALSE (processor.checkBusesLayoutSupported (juce::AudioProcessor::BusesLayout()));
}

TEST_F (ProcessorFixture, HostStateHoldsParametersPresetLocationAndSource)
{
    const auto block = saveState();
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Ombrixal_Mivo");
    EXPECT_EQ (xml->getStringAttribute ("PresetLocation"),
               processor.getCore().getPresetManager().getCurrentPresetFile().getFullPathName());
    // Guards the indexed child reads below, which would return null if an element were missing.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "Parameters");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "SourceName");
    EXPECT_NE (xml->getChildElement (0)->getChildByAttribute ("id", "GlobalUISize"), nullptr);
}

TEST_F (ProcessorFixture, StateRoundTripsIntoAFreshInstance)
{
    auto& tree = processor.getCore().getValueTreeState();
    // Booleans go to 1 because 0.3 would round to off. For stepped parameters 0.3 may settle on a
    // nearby step, which is why the comparison below reads the value back from the first processor
    // instead of expecting 0.3.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->isBoolean() ? 1.0f : 0.3f);

    const auto presetFile = root.presets().getChildFile ("User/Round Trip.ozv");
    // No file is ever written at this path, so the location has to survive the round trip without
    // the preset existing on disk.
    processor.getCore().getPresetManager().setCurrentPresetFile (presetFile.getFullPathName());
    const auto block = saveState();

    OmbrixalMivoAudioProcessor fresh;
    fresh.setStateInformation (block.getData(), (int) block.getSize());

    for (auto* parameter : processor.getParameters())
    {
        // The base parameter class has no ID. The cast provides one, so values are matched by ID
        // and not by their position in the list.
        auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        ASSERT_NE (withID, nullptr);
        EXPECT_EQ (fresh.getCore().getValueTreeState().getParameter (withID->getParameterID())->getValue(),
                   tree.getParameter (withID->getParameterID())->getValue()) << withID->getParameterID();
    }

    EXPECT_EQ (fresh.getCore().getPresetManager().getCurrentPresetFile(), presetFile);

    juce::MemoryBlock again;
    fresh.getStateInformation (again);
    // Byte equality is stricter than equal values: attributes and children must also be written in
    // the same order by both instances.
    EXPECT_EQ (again, block);
}

TEST_F (ProcessorFixture, ForeignOrBrokenStateChangesNothing)
{
    auto* size = processor.getCore().getValueTreeState().getParameter ("GlobalUISize");
    // Moves the size off its starting index of 5. A restore that fell back to defaults would then
    // show up as a difference at the end.
    size->setValueNotifyingHost (size->convertTo0to1 (7.0f));
    const auto before = saveState();

    juce::Random random (42);
    // Covers 0, 7, 14 and so on up to 294 bytes, including blocks too short for a header. The
    // fixed seed makes a failure repeatable.
    for (int size_ = 0; size_ < 300; size_ += 7)
    {
        juce::MemoryBlock noise ((size_t) size_);
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        processor.setStateInformation (noise.getData(), (int) noise.getSize());
    }

    // Half of a real state still starts with JUCE's valid binary header, so it gets further than
    // the noise and has to be rejected when the cut XML fails to parse.
    juce::MemoryBlock truncated (before.getData(), before.getSize() / 2);
    processor.setStateInformation (truncated.getData(), (int) truncated.getSize());
    processor.setStateInformation (nullptr, 0);

    EXPECT_EQ (saveState(), before);
}

TEST_F (ProcessorFixture, RenderDoesNotAllocate)
{
    for (const auto& layout : { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() })
    {
        ASSERT_TRUE (processor.setBusesLayout ({ {}, { layout } }));
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);

        const int channels = layout.size();
        juce::AudioBuffer<float> buffer (channels, 2048);
        juce::MidiBuffer midi;
        // Reserves the MIDI storage now, since addEvent inside the guarded loop would otherwise
        // allocate on its first use.
        midi.ensureSize (256);
        juce::Random random (7);

        // Created after the layout change, prepareToPlay and the buffers, all of which may
        // allocate. From here on the count must stay at zero.
        test::AllocationGuard guard;
        for (int i = 0; i < 3000; ++i)
        {
            // Usually 0 to 512 samples, so empty blocks occur too. Every hundredth block has 2048,
            // four times the size given to prepareToPlay and exactly the capacity of the shared
            // buffer.
            const int n = i % 100 == 99 ? 2048 : random.nextInt (513);   // now and then longer than announced
            // Refers to the existing channel memory. With one or two channels, JUCE keeps the
            // pointer list inside the object, so building it does not allocate.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), channels, n);
            midi.clear();
            if (i % 50 == 0 && n > 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60 + (i / 50) % 24, (juce::uint8) 100), 0);
            // i / 50 is the same for a note-on and the note-off 25 blocks later, so they pair up:
            // i = 50 starts note 61 and i = 75 ends it. Blocks without samples get no event, as
            // they have no position 0.
            if (i % 50 == 25 && n > 0)
                midi.addEvent (juce::MidiMessage::noteOff (1, 60 + (i / 50) % 24), 0);
            processor.processBlock (block, midi);
        }
        EXPECT_EQ (guard.count(), 0) << layout.getDescription();
    }
}
} // namespace
