// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ParameterFactories.h"
#include "core/PluginCore.h"
#include "support/NullProcessor.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace ombrixal;

namespace
{
/** Records what the core does with it, and adds a latency and a constant to the block. */
class RecordingModule : public ModuleBase
{
public:
    // The log is held by reference and shared by the modules of one factory, so their entries
    // appear in one list in the order of the calls.
    RecordingModule (const juce::String& id, std::vector<juce::String>& eventLog) : ModuleBase (id, id), log (eventLog) {}

    ParameterList createParameters() override
    {
        ParameterList list;
        // The module id is put in front because both modules join the same processor, where
        // parameter ids must be unique: FirstLevel and SecondLevel.
        list.push_back (createFloatParameter (moduleInfo.id + "Level", "Level", { 0.0f, 1.0f }, 0.25f, 0, 6));
        list.push_back (createBoolParameter (moduleInfo.id + "Active", "Active", true));
        return list;
    }

    void parameterChanged (const juce::String& id, float) override { log.push_back ("changed " + id); }
    void reset() override { log.push_back ("reset " + moduleInfo.id); }
    void prepare (const PrepareInfo& info) override
    {
        log.push_back ("prepare " + moduleInfo.id + " " + juce::String (info.sampleRate) + " "
                       + juce::String (info.numChannels) + " " + juce::String (info.maximumBlockSize));
    }

    void process (juce::AudioBuffer<float>& buffer, ProcessContext& context) override
    {
        // The latency is published only while processing, so a value set by a test takes one block
        // to become visible to the core.
        moduleInfo.latencySamples = latency;
        // A context may come without MIDI, so the pointer is checked before the loop.
        if (context.midi != nullptr)
            for (const auto event : *context.midi)
                midiSeen.push_back ({ context.numSamples, event.samplePosition });

        // Works in place on the block, so a later module in the chain gets samples that already
        // include this offset.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < context.numSamples; ++i)
                buffer.setSample (c, i, buffer.getSample (c, i) + offset);
    }

    // Index 0 is Level because createParameters adds it first; changing that order breaks this
    // reader.
    float level() const { return getParameterValue (0); }

    std::vector<juce::String>& log;
    std::vector<std::pair<int, int>> midiSeen;   // (block length, event position)
    int latency = 0;
    float offset = 0.0f;
};

// Supplies the options under test and a chain of two recording modules, First and then Second. It
// owns the log they write to, so it has to outlive them.
class TestFactory : public IPluginFactory
{
public:
    explicit TestFactory (PluginOptions o = {}) : options (o) {}

    PluginOptions getOptions() override { return options; }
    PluginInfo getPluginInfo() override { return PluginInfo ("Ombrixal Mivo", "1.0.0", "E Piano - Virgo"); }

    std::vector<std::unique_ptr<IModule>> createModules() override
    {
        std::vector<std::unique_ptr<IModule>> modules;
        for (auto* id : { "First", "Second" })
            modules.push_back (std::make_unique<RecordingModule> (id, log));
        return modules;
    }

    PluginOptions options;
    std::vector<juce::String> log;
};

using DummyProcessor = test::NullProcessor;

// Holds what a core needs but leaves build() to each test. A test can therefore change the
// settings file first, or build again for a new case.
struct CoreFixture : public ::testing::Test
{
    explicit CoreFixture (PluginOptions options = {}) : factory (options) {}

    // The cast is unchecked and relies on TestFactory creating nothing but RecordingModule
    // objects. Call build() first.
    RecordingModule& module (int index) { return static_cast<RecordingModule&> (*core->getModules()[(size_t) index]); }

    void build()
    {
        // The old core was constructed on the old processor, so it must be gone before that
        // processor is replaced.
        core.reset();
        processor = std::make_unique<DummyProcessor>();
        core = std::make_unique<PluginCore> (*processor, factory);
    }

    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, int blockSize)
    {
        // Works on a copy, so the caller can compare the result with the untouched input.
        auto buffer = input;
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            // The last block may be shorter: 1000 samples in blocks of 64 end with one of 40.
            const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
            // This buffer refers to the samples of the larger one and copies nothing, so the
            // processed block lands directly in the result.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
            ProcessContext context;
            context.numSamples = n;
            core->process (block, context);
        }
        return buffer;
    }

    // Members are destroyed in reverse order: the core goes first, then the processor and the
    // factory with the log, and the root last.
    test::TemporaryRoot root;
    TestFactory factory;
    std::unique_ptr<DummyProcessor> processor;
    std::unique_ptr<PluginCore> core;
};

// Samples count up from 1, so each one shows its position and none is mistaken for silence. The
// second channel is negated to make swapped channels visible.
juce::AudioBuffer<float> ramp (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, (float) (i + 1) * (c == 0 ? 1.0f : -1.0f));
    return buffer;
}

TEST_F (CoreFixture, EveryModuleSeesEveryValueOnceBeforePrepareAndIsPreparedInOrder)
{
    build();
    core->prepare ({ 48000.0, 2, 512 });

    // The list is compared as a whole, so a repeated notification or a reset during building or
    // preparing would fail too.
    const std::vector<juce::String> expected { "changed FirstLevel", "changed FirstActive",
                                               "changed SecondLevel", "changed SecondActive",
                                               "prepare First 48000 2 512", "prepare Second 48000 2 512" };
    EXPECT_EQ (factory.log, expected);

    ASSERT_EQ (module (0).getModuleInfo().parameterValues.size(), 2u);
    EXPECT_FLOAT_EQ (module (0).level(), 0.25f);
    // FirstLevel covers 0 to 1, so position and value are the same number. The module sees the
    // change without another prepare or process call.
    core->getValueTreeState().getParameter ("FirstLevel")->setValueNotifyingHost (0.75f);
    EXPECT_FLOAT_EQ (module (0).level(), 0.75f);
}

TEST_F (CoreFixture, ParametersStartWithTheWindowSizeThenFollowTheChain)
{
    build();
    juce::StringArray ids;
    for (auto* parameter : processor->getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            ids.add (withID->getParameterID());

    EXPECT_EQ (ids, juce::StringArray ({ "GlobalUISize", "FirstLevel", "FirstActive", "SecondLevel", "SecondActive" }));

    // Only direct subgroups are asked for. The window size belongs to neither, which leaves one
    // group for each module.
    const auto groups = processor->getParameterTree().getSubgroups (false);
    ASSERT_EQ (groups.size(), 2);
    EXPECT_EQ (groups[0]->getID(), "First");

    // With default options these parameters do not exist at all, so looking them up gives null.
    for (auto* absent : { "GlobalBypass", "GlobalMix", "GlobalMixLock", "GlobalOutputVolume" })
        EXPECT_EQ (core->getValueTreeState().getParameter (absent), nullptr) << absent;
}

TEST_F (CoreFixture, WindowSizeDefaultComesFromTheSettingsFile)
{
    // The file stores a percentage and the parameter holds an index: 75 becomes 3 for 80 %, and
    // 199.9 becomes 10 for 200 %. Text that gives no usable number, such as nan or 1e300, ends at
    // 5 for 100 %.
    const std::pair<const char*, int> cases[] = { { "100", 5 }, { "75", 3 }, { "0", 0 }, { "-20", 0 },
                                                  { "199.9", 10 }, { "250", 5 }, { "130", 7 }, { "nan", 5 }, { "1e300", 5 } };
    for (auto [stored, index] : cases)
    {
        root.settings().getParentDirectory().createDirectory();
        root.settings().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"GlobalUISize\" val=\""
                                         + juce::String (stored) + "\"/>\n</PROPERTIES>\n");
        DummyProcessor dummy;
        // The default is fixed when a core is constructed, so each stored value needs a new
        // processor and a new core.
        PluginCore fresh (dummy, factory);
        auto* size = dynamic_cast<juce::AudioParameterChoice*> (fresh.getValueTreeState().getParameter ("GlobalUISize"));
        ASSERT_NE (size, nullptr);
        EXPECT_EQ (size->getIndex(), index) << stored;
    }
}

TEST_F (CoreFixture, OutputIsTheWetChainExactlyWithOptionsOff)
{
    build();
    core->prepare ({ 44100.0, 2, 64 });
    // Only the first module changes the sound, so each sample must gain 0.5 exactly once. Its
    // latency of 100 must not shift the output while the options are off.
    module (0).offset = 0.5f;
    module (0).latency = 100;

    const auto input = ramp (2, 1000);

    for (int blockSize : { 64, 1, 1000 })   // 1000 is longer than prepared: split into chunks
    {
        const auto output = run (input, blockSize);

        // Input values up to 1000 plus 0.5 are exact as floats, so the samples can be compared
        // without a tolerance.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 1000; ++i)
                ASSERT_EQ (output.getSample (c, i), input.getSample (c, i) + 0.5f) << blockSize;
    }
}

TEST_F (CoreFixture, ALongerBlockThanAnnouncedGivesEachChunkItsOwnMidi)
{
    build();
    core->prepare ({ 44100.0, 2, 64 });

    juce::AudioBuffer<float> buffer (2, 200);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 130);
    ProcessContext context;
    context.numSamples = 200;
    context.midi = &midi;
    core->process (buffer, context);

    // 200 samples with 64 prepared become chunks of 64, 64, 64 and 8. The note at 130 falls into
    // the third, which starts at 128, so it is seen once, at position 2 of a block of 64.
    const std::vector<std::pair<int, int>> expected { { 64, 2 } };
    EXPECT_EQ (module (1).midiSeen, expected);
}

TEST_F (CoreFixture, ProcessBeforePrepareGivesSilence)
{
    build();
    auto buffer = ramp (2, 32);
    ProcessContext context;
    context.numSamples = 32;
    core->process (buffer, context);
    // No sample of the ramp is 0, so this holds only if the core clears the block instead of
    // passing it through.
    EXPECT_EQ (buffer.getMagnitude (0, 32), 0.0f);
}

// Runs the same chain with options under which GlobalMix and GlobalOutputVolume exist; the tests
// below set both by id.
struct MixCoreFixture : public CoreFixture
{
    MixCoreFixture() : CoreFixture (PluginOptions { false, true, false, true, false }) {}

    // Takes a value in the parameter's own units and converts it to the 0..1 position that the
    // host call expects. The id must name an existing parameter.
    void setRaw (const char* id, float value)
    {
        auto* p = core->getValueTreeState().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
};

TEST_F (MixCoreFixture, DryPathIsDelayedByTheChainLatencyUpToTheLimit)
{
    // The second pair goes over the limit: a latency of 50000 is expected to delay the dry path by
    // 44100 samples only.
    for (auto [latency, expectedDelay] : { std::make_pair (100, 100), std::make_pair (50000, 44100) })
    {
        build();
        // A mix of 0 leaves just the dry path in the output, so its delay can be read from the
        // samples.
        setRaw ("GlobalMix", 0.0f);
        core->prepare ({ 44100.0, 2, 4096 });
        module (0).latency = latency;

        // The latency is read at the start of each block: the first block sets the delay.
        juce::AudioBuffer<float> silence (2, 64);
        silence.clear();
        run (silence, 64);

        const auto output = run (ramp (2, 48000), 4096);
        // The ramp starts at 1 after silence. With a delay of 100, sample 99 is still 0, sample
        // 100 is 1, and sample 109 of the negated channel is its tenth value, -10.
        EXPECT_EQ (output.getSample (0, expectedDelay - 1), 0.0f) << latency;
        EXPECT_EQ (output.getSample (0, expectedDelay), 1.0f) << latency;
        EXPECT_EQ (output.getSample (1, expectedDelay + 9), -10.0f) << latency;
    }
}

TEST_F (MixCoreFixture, OutputVolumeZeroSilencesAndTwoDoublesAfterTheRamp)
{
    build();
    core->prepare ({ 44100.0, 2, 1024 });
    juce::AudioBuffer<float> ones (2, 1024);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (ones.getWritePointer (c), 1.0f, 1024);

    setRaw ("GlobalOutputVolume", 0.0f);
    // The whole block must be exactly 0 from its first sample, so a volume set before the first
    // block applies without a ramp.
    EXPECT_EQ (run (ones, 1024).getMagnitude (0, 1024), 0.0f);

    setRaw ("GlobalOutputVolume", 2.0f);
    const auto output = run (ones, 1024);
    // From 0 to 2 the volume moves gradually: sample 100 is still below half way, and by sample
    // 700 the end is reached.
    EXPECT_LT (output.getSample (0, 100), 1.0f);
    EXPECT_FLOAT_EQ (output.getSample (0, 700), 2.0f);
}

TEST_F (CoreFixture, PresetLoadKeepsTheWindowSizeAndHostRestoreSetsIt)
{
    build();
    auto& tree = core->getValueTreeState();
    auto* size = tree.getParameter ("GlobalUISize");
    size->setValueNotifyingHost (size->convertTo0to1 (8.0f));
    tree.getParameter ("FirstLevel")->setValueNotifyingHost (0.9f);

    juce::XmlElement saved ("Ombrixal_Mivo");
    // The saved state holds window size index 8 and level 0.9. Both are changed afterwards, so
    // each load shows which of them it restores.
    core->saveState (&saved, true);
    ASSERT_NE (saved.getChildByName ("Parameters"), nullptr);
    EXPECT_EQ (saved.getStringAttribute ("PresetLocation"), core->getPresetManager().getCurrentPresetFile().getFullPathName());

    size->setValueNotifyingHost (size->convertTo0to1 (2.0f));
    tree.getParameter ("FirstLevel")->setValueNotifyingHost (0.1f);

    core->loadState (&saved, false);   // as a preset
    EXPECT_FLOAT_EQ (tree.getRawParameterValue ("GlobalUISize")->load(), 2.0f);
    EXPECT_NEAR (tree.getRawParameterValue ("FirstLevel")->load(), 0.9f, 1e-6f);

    core->loadState (&saved, true);    // as the host's state
    EXPECT_FLOAT_EQ (tree.getRawParameterValue ("GlobalUISize")->load(), 8.0f);
}

TEST_F (CoreFixture, PresetLocationIsTakenFromHostStatesOnlyAndOnlyAsAFullPath)
{
    build();
    auto& presets = core->getPresetManager();
    const auto original = presets.getCurrentPresetFile();
    const auto elsewhere = root.getRoot().getChildFile ("Mine.ozv").getFullPathName();

    juce::XmlElement state ("Ombrixal_Mivo");
    state.setAttribute ("PresetLocation", elsewhere);
    core->loadState (&state, false);
    EXPECT_EQ (presets.getCurrentPresetFile(), original);

    // An empty text, a relative path, a home path and a parent path are all no full paths, so even
    // a host state leaves the current preset alone.
    for (auto* ignored : { "", "relative/Preset.ozv", "~/Preset.ozv", "../Preset.ozv" })
    {
        state.setAttribute ("PresetLocation", ignored);
        core->loadState (&state, true);
        EXPECT_EQ (presets.getCurrentPresetFile(), original) << ignored;
    }

    state.setAttribute ("PresetLocation", elsewhere);
    core->loadState (&state, true);
    EXPECT_EQ (presets.getCurrentPresetFile().getFullPathName(), elsewhere);

    // A full path in Windows form is moved into the local presets folder: of the whole path only
    // the part below Presets, User and Mine.ozv, is kept.
    state.setAttribute ("PresetLocation", "C:\\ProgramData\\Ombrixal\\Ombrixal Mivo\\Presets\\User\\Mine.ozv");
    core->loadState (&state, true);
    EXPECT_EQ (presets.getCurrentPresetFile(), root.presets().getChildFile ("User/Mine.ozv"));
}
} // namespace
