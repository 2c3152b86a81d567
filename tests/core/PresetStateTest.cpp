// SPDX-License-Identifier: GPL-3.0-or-later
// Presets and host state through the real processor: the core and the processor as listeners.
#include "core/OmbrixalMivoAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace
{
// The raw value is in the parameter's own units, not 0 to 1, so a result of 5.0f means index 5.
float uiSizeIndex (OmbrixalMivoAudioProcessor& processor)
{
    return processor.getCore().getValueTreeState().getRawParameterValue ("GlobalUISize")->load();
}

void setUISizeIndex (OmbrixalMivoAudioProcessor& processor, int index)
{
    // setValueNotifyingHost takes a normalised value, so the index goes through convertTo0to1
    // first. Passing the index itself would put it outside 0 to 1.
    auto* parameter = processor.getCore().getValueTreeState().getParameter ("GlobalUISize");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
}

juce::MemoryBlock hostState (OmbrixalMivoAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

TEST (PresetState, AFreshInstanceOnAnEmptyTreeStartsFromTheNamedDefault)
{
    // The temporary root has to exist before the processor, which works on the preset folders
    // while it is being constructed. Being declared first, it is also destroyed last, after the
    // processor has finished with the folders.
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;
    auto& presets = processor.getCore().getPresetManager();

    EXPECT_TRUE (root.presets().getChildFile ("Factory").isDirectory());
    EXPECT_TRUE (root.presets().getChildFile ("User").isDirectory());
    EXPECT_EQ (presets.getCurrentPresetName(), "E Piano - Virgo");
    EXPECT_EQ (presets.getCurrentPresetFile(), root.presets().getChildFile ("Factory/E Piano - Virgo.ozv"));
    EXPECT_EQ (uiSizeIndex (processor), 5.0f);
    EXPECT_FALSE (root.settings().exists()) << "reading settings never creates the file";
}

TEST (PresetState, AStoredWindowSizeIsTheDefaultOfGlobalUISize)
{
    // 130 and 75 each select their own index. The other values give 5, the index a tree without
    // settings starts from. 250 is therefore not clamped to the largest size, and the huge values
    // and nan must be filtered before any conversion to an integer.
    const std::pair<const char*, float> cases[] = { { "130", 7.0f }, { "75", 3.0f }, { "250", 5.0f },
                                                    { "nan", 5.0f }, { "1e300", 5.0f }, { "-1e300", 5.0f } };

    for (const auto& [stored, index] : cases)
    {
        SCOPED_TRACE (stored);
        test::TemporaryRoot root;
        // replaceWithText does not create missing parent folders, and the file must be complete
        // before the processor is constructed, because the stored size becomes the parameter's
        // default there.
        root.settings().getParentDirectory().createDirectory();
        root.settings().replaceWithText (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>"
                                                       "<VALUE name=\"GlobalUISize\" val=\"") + stored + "\"/></PROPERTIES>");
        OmbrixalMivoAudioProcessor processor;
        EXPECT_EQ (uiSizeIndex (processor), index);
    }
}

TEST (PresetState, APresetFileHoldsTheSourceBeforeTheParameters)
{
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;
    const auto file = root.presets().getChildFile ("User/Saved.ozv");
    processor.getCore().getPresetManager().savePreset (file);

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;

    const auto xml = juce::parseXML (text);
    // The assertions stop the test here, and before the indexed reads below, because a failed
    // parse or a missing child would otherwise be dereferenced as null.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Ombrixal");
    ASSERT_EQ (xml->getNumAttributes(), 2);
    EXPECT_EQ (xml->getAttributeName (0), "product");
    EXPECT_EQ (xml->getAttributeValue (0), "Ombrixal Mivo");
    EXPECT_EQ (xml->getAttributeName (1), "version");
    EXPECT_EQ (xml->getAttributeValue (1), "1.0.0");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    // This order is the reverse of the host state, where Parameters precedes SourceName.
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "SourceName");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "Parameters");
    // The window size is written to the preset even though loading a preset does not apply it.
    EXPECT_NE (xml->getChildElement (1)->getChildByAttribute ("id", "GlobalUISize"), nullptr);
    EXPECT_FALSE (xml->hasAttribute ("PresetLocation")) << "only the host state carries the location";
}

TEST (PresetState, APresetLoadKeepsTheWindowSizeAndAHostRestoreSetsIt)
{
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;
    auto& presets = processor.getCore().getPresetManager();
    const auto small = root.presets().getChildFile ("User/Small.ozv");

    setUISizeIndex (processor, 2);
    presets.savePreset (small);
    // Taken after savePreset, so the state carries both index 2 and the location of Small.ozv.
    // From here the index goes 2, 8, still 8 after the preset load, and back to 2 after the host
    // restore.
    const auto state = hostState (processor);

    setUISizeIndex (processor, 8);
    presets.loadPreset (small);
    EXPECT_EQ (presets.getCurrentPresetFile(), small);
    EXPECT_EQ (uiSizeIndex (processor), 8.0f);

    // Moves the current preset away from Small.ozv. Without this step the last check would pass on
    // what loadPreset left behind, even if the restore ignored the location.
    presets.setCurrentPresetFile (root.presets().getChildFile ("User/Elsewhere.ozv").getFullPathName());
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (uiSizeIndex (processor), 2.0f);
    EXPECT_EQ (presets.getCurrentPresetFile(), small) << "the stored location becomes current";
}

TEST (PresetState, AHostStateWithARelativePresetLocationKeepsTheCurrentPreset)
{
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;
    auto& presets = processor.getCore().getPresetManager();
    const auto before = presets.getCurrentPresetFile();

    // None of these names a full path. The tilde needs its own care, since JUCE's
    // File::isAbsolutePath counts a leading tilde as absolute on POSIX systems.
    for (auto* location : { "", "Small.ozv", "../../etc/Small.ozv", "~/Small.ozv" })
    {
        SCOPED_TRACE (location);
        // The state has the right tag but no Parameters or SourceName child, so the location is
        // the one thing the processor could take from it.
        juce::XmlElement state ("Ombrixal_Mivo");
        state.setAttribute ("PresetLocation", location);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (state, block);
        processor.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (presets.getCurrentPresetFile(), before);
    }
}

TEST (PresetState, AFreshInstanceStartsFromTheUsersDefaultPreset)
{
    test::TemporaryRoot root;
    const auto mine = root.presets().getChildFile ("User/Mine.ozv");

    {
        // The inner scope destroys this instance before the next one is built, so the default has
        // to outlive the processor that set it.
        OmbrixalMivoAudioProcessor processor;
        auto& presets = processor.getCore().getPresetManager();
        presets.savePreset (mine);
        // Takes no file: it acts on the current preset, so the test relies on savePreset having
        // made Mine.ozv current.
        presets.setCurrentPresetAsDefault();
    }

    OmbrixalMivoAudioProcessor fresh;
    EXPECT_EQ (fresh.getCore().getPresetManager().getCurrentPresetFile(), mine);
    EXPECT_EQ (fresh.getCore().getPresetManager().getCurrentPresetName(), "Mine");
}
