// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/SynthModule.h"
#include "support/SampleFixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace
{
using ombrixal::SampleZone;
using ZoneList = std::vector<std::unique_ptr<SampleZone>>;

// The velocities are pairs of lowest and highest value, in the order of the layers in the zone.
struct ExpectedZone { int low, root, high; std::vector<std::pair<int, int>> velocities; };

// Compares in order, so it also checks how the loader sorts zones and layers. An ASSERT in here
// leaves only this function and the calling test goes on, so a caller that indexes into zones must
// check the size itself.
void expectZones (const ZoneList& zones, const std::vector<ExpectedZone>& expected)
{
    ASSERT_EQ (zones.size(), expected.size());

    for (size_t i = 0; i < zones.size(); ++i)
    {
        const auto& z = *zones[i];
        SCOPED_TRACE ("zone " + std::to_string (expected[i].root));
        EXPECT_EQ (z.name, "sound");
        EXPECT_EQ (z.lowNote, expected[i].low);
        EXPECT_EQ (z.rootNote, expected[i].root);
        EXPECT_EQ (z.highNote, expected[i].high);
        ASSERT_EQ (z.layers.size(), expected[i].velocities.size());

        for (size_t l = 0; l < z.layers.size(); ++l)
        {
            EXPECT_EQ (z.layers[l]->lowVelocity, expected[i].velocities[l].first);
            EXPECT_EQ (z.layers[l]->highVelocity, expected[i].velocities[l].second);
        }
    }
}

// Writes one region of a map. An empty argument leaves its element out, which is how the tests
// make incomplete regions. The element names vary in case on purpose, as the loader has to ignore
// it.
juce::String region (const juce::String& fileName, const juce::String& startKey, const juce::String& endKey,
                     const juce::String& startVelocity, const juce::String& endVelocity, const juce::String& extra = {})
{
    juce::String r ("<Region>");
    if (fileName.isNotEmpty())      r << "<FileName>" << fileName << "</FileName>";
    if (startKey.isNotEmpty())      r << "<startKey>" << startKey << "</startKey>";
    if (endKey.isNotEmpty())        r << "<ENDKEY>" << endKey << "</ENDKEY>";
    if (startVelocity.isNotEmpty()) r << "<startVelocity>" << startVelocity << "</startVelocity>";
    if (endVelocity.isNotEmpty())   r << "<endVelocity>" << endVelocity << "</endVelocity>";
    return r + extra + "</Region>\n";
}

class SourceFormats : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so folders and module start fresh every time.
    test::TemporaryRoot root;
    ombrixal::SynthModule module;

    // Loads a folder from its region map if that can be used, otherwise from the names of the WAV
    // files. It returns an empty list when both fail, and usedMap reports which way was taken.
    ZoneList load (const juce::File& folder, bool* usedMap = nullptr)
    {
        ZoneList zones;
        const bool map = module.loadRegionMap (folder, zones);

        if (! map)
        {
            // Drops zones that a failed map may have left behind, so the two sources do not mix.
            zones.clear();

            if (! module.loadWavFolder (folder, zones))
                zones.clear();
        }

        if (usedMap != nullptr)
            *usedMap = map;

        return zones;
    }
};
} // namespace

TEST_F (SourceFormats, WavNamesGiveZonesUpToTheNextRootAndIgnoreDecoys)
{
    // The second part of a name is the layer and the third the root key: X-1-48.wav is layer 1 of
    // key 48.
    const auto folder = root.sources().getChildFile ("Names");
    for (auto name : { "X-0-48.wav", "X-1-48.wav", "X-0-55.wav", "X-0-60.WAV" })
        test::writeSineWav (folder.getChildFile (name));

    // Decoys: names out of the rule, not a WAV, a folder, and files that are no readable WAV.
    for (auto name : { "X-5-200.wav", "Y.wav", "Rhodes-60.wav", "Rhodes-120-60.wav", "X-100-50.wav" })
        test::writeSineWav (folder.getChildFile (name));
    test::writeSineWav (folder.getChildFile ("X-0-52.aif"));
    folder.getChildFile ("X-0-70.wav").createDirectory();
    test::writeText (folder.getChildFile ("X-0-62.wav"), "not a wave file");
    test::writeText (folder.getChildFile ("X-1-55.wav"), "");
    test::writeWav (folder.getChildFile ("X-2-55.wav"), juce::AudioBuffer<float> (1, 0));   // no frames

    // Starts with the opposite of the expected value, so the check fails if load does not write
    // it.
    bool usedMap = true;
    const auto zones = load (folder, &usedMap);
    EXPECT_FALSE (usedMap);
    // A zone starts at its root and ends one key below the next root, and the last one ends on its
    // own root. A decoy that slipped in would show here: a readable X-1-55.wav would split the
    // velocities of 55, and X-0-62.wav would stretch 60 to 61.
    expectZones (zones, { { 48, 48, 54, { { 0, 63 }, { 63, 127 } } },
                          { 55, 55, 59, { { 0, 127 } } },
                          { 60, 60, 60, { { 0, 127 } } } });

    const auto files = ombrixal::SynthModule::findSampleFiles (folder);
    ASSERT_GE (files.size(), 4);
    EXPECT_EQ (files[0].getFileName(), "X-0-48.wav");
    // Files are sorted by root first and then by layer. In plain name order X-0-55.wav would come
    // second.
    EXPECT_EQ (files[1].getFileName(), "X-1-48.wav");
}

TEST_F (SourceFormats, LayerCountsSplitTheVelocities)
{
    // The step is 127 / n cut to a whole number, and neighbouring layers share their border. The
    // last layer ends at 127 whatever the rounding: with four layers the step is 31, which would
    // otherwise stop at 124.
    const std::vector<std::vector<std::pair<int, int>>> splits = {
        { { 0, 127 } },
        { { 0, 63 }, { 63, 127 } },
        { { 0, 42 }, { 42, 84 }, { 84, 127 } },
        { { 0, 31 }, { 31, 62 }, { 62, 93 }, { 93, 127 } } };

    for (size_t n = 1; n <= splits.size(); ++n)
    {
        const auto folder = root.sources().getChildFile ("Split" + juce::String ((int) n));
        for (size_t l = 0; l < n; ++l)
            test::writeSineWav (folder.getChildFile ("P-" + juce::String ((int) (l * 7)) + "-40.wav"));   // gaps in numbers do not matter

        expectZones (load (folder), { { 40, 40, 40, splits[n - 1] } });
    }

    // Name pieces without digits read as 0: layer 0 of root 0.
    const auto soft = root.sources().getChildFile ("Soft");
    test::writeSineWav (soft.getChildFile ("Piano-soft-C4.wav"));
    // The root is 0, so the 4 in C4 is not picked out as a number.
    expectZones (load (soft), { { 0, 0, 0, { { 0, 127 } } } });
}

TEST_F (SourceFormats, RegionMapWinsOverNamesAndSkipsWhatItCannotUse)
{
    const auto folder = root.sources().getChildFile ("Map");
    test::writeSineWav (folder.getChildFile ("C4.wav"));
    // Two channels mark this file, so that the test can tell at the end which recording became the
    // second layer.
    test::writeSineWav (folder.getChildFile ("C4b.wav"), 441, 2);
    test::writeSineWav (folder.getChildFile ("lower.WAV"));
    test::writeSineWav (folder.getChildFile ("X-0-30.wav"));   // a WAV name: ignored while the map has regions

    // No samples folder exists here, so the first two regions load only if the loader drops the
    // path, with either kind of slash. The extension in capitals checks that the map itself is
    // found ignoring case.
    test::writeText (folder.getChildFile ("Regions.XML"),
        "<Map>\n<Comment>ignored</Comment>\n"
        + region ("samples\\C4.wav", "60", "62", "0", "63")
        + region ("samples/C4b.wav", "60", "64", "64", "127")
        + region ("C4.wav", "50", "52", "0", "127").replace ("<endVelocity>127</endVelocity>", "")  // a field missing
        + region ("Missing.wav", "70", "72", "0", "127")
        + region ("LOWER.wav", "40", "45", "0", "127")                  // matched ignoring case
        + region ("C4.wav", "300", "310", "0", "127")                   // start key off the keyboard
        + region ("C4.wav", "-5", "2", "0", "127")
        + region ("..", "80", "81", "0", "127")
        + region ("", "90", "91", "0", "127")
        + "<region><filename>C4.wav</filename></region></Map>");

    bool usedMap = false;
    const auto zones = load (folder, &usedMap);
    EXPECT_TRUE (usedMap);
    // Zones come sorted by start key, which also serves as the root. The two regions that start at
    // 60 become one zone with two layers, and it reaches up to 64 although the first region ends
    // at 62. Start keys -5 and 300 are kept as they are.
    expectZones (zones, { { -5, -5, 2, { { 0, 127 } } },
                          { 40, 40, 45, { { 0, 127 } } },
                          { 60, 60, 64, { { 0, 63 }, { 64, 127 } } },
                          { 300, 300, 310, { { 0, 127 } } } });
    // Needed again before the access to zones[2], because the ASSERT inside expectZones does not
    // stop this test.
    ASSERT_EQ (zones.size(), 4u);
    EXPECT_EQ (zones[2]->layers[1]->samples.getNumChannels(), 2);
}

TEST_F (SourceFormats, UnusableMapsFallBackToNamesAndEmptyFoldersLoadNothing)
{
    struct Case { const char* folderName; const char* mapText; };
    // The WAV in each folder can be loaded by its name, so what differs between the cases is how
    // the map fails.
    const Case cases[] = {
        { "Broken", "<Map><region><filename>C4.wav" },                                  // does not parse
        { "NoRegions", "<Map><area><filename>X-0-50.wav</filename></area></Map>" },     // nothing usable
        { "FirstSorted", nullptr } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.folderName);
        const auto folder = root.sources().getChildFile (c.folderName);
        test::writeSineWav (folder.getChildFile ("X-0-50.wav"));

        if (c.mapText != nullptr)
        {
            test::writeText (folder.getChildFile ("map.xml"), c.mapText);
        }
        else
        {
            // Of two maps the first in name order (ignoring case) is read: a.xml, which is broken.
            test::writeText (folder.getChildFile ("a.xml"), "broken");
            // Valid on purpose: if the loader went on to the second map, the zone would run from
            // 10 to 20 and usedMap would be true.
            test::writeText (folder.getChildFile ("B.xml"), "<Map>" + region ("X-0-50.wav", "10", "20", "0", "127") + "</Map>");
        }

        bool usedMap = true;
        expectZones (load (folder, &usedMap), { { 50, 50, 50, { { 0, 127 } } } });
        EXPECT_FALSE (usedMap);
    }

    const auto empty = root.sources().getChildFile ("Empty");
    empty.createDirectory();
    EXPECT_TRUE (load (empty).empty());
    // This folder is not created at all, unlike the one above, and must give the same empty
    // result.
    EXPECT_TRUE (load (root.sources().getChildFile ("Absent")).empty());
}

TEST (SampleLayer, HoldsTheRecordingPlusFourSilentFrames)
{
    test::TemporaryRoot root;
    const auto file = root.sources().getChildFile ("One/X-0-60.wav");
    // The file is marked 48000 although the sine was made for 44100, which shows that the layer
    // takes its rate from the file.
    test::writeWav (file, test::sineBuffer (441.0, 44100.0, 1000, 2), 48000.0);

    const ombrixal::SampleLayer layer (file, 3, 9);
    ASSERT_TRUE (layer.isValid());
    EXPECT_EQ (layer.lengthInSamples, 1000);
    EXPECT_EQ (layer.samples.getNumSamples(), 1004);
    EXPECT_EQ (layer.samples.getNumChannels(), 2);
    EXPECT_EQ (layer.sampleRate, 48000.0);
    EXPECT_EQ (layer.lowVelocity, 3);
    EXPECT_EQ (layer.highVelocity, 9);
    // A tenth of a period into the sine, on the second channel, so that channel really was read.
    EXPECT_NE (layer.samples.getSample (1, 10), 0.0f);

    for (int i = 1000; i < 1004; ++i)
        EXPECT_EQ (layer.samples.getSample (0, i), 0.0f);
}

TEST (SoundManager, MemoryUsageSumsEveryLayerIn64Bits)
{
    ombrixal::SoundManager manager;
    // Only the size of this buffer matters: 44100 frames * 2 channels * 4 bytes = 352800 bytes.
    const juce::AudioBuffer<float> second (2, 44100);
    std::vector<std::unique_ptr<ombrixal::SampleLayer>> layers;
    layers.push_back (test::makeLayer (second, 0, 127));

    manager.addZone (SampleZone ("sound", 60, 60, 60, layers, 44100.0));
    // The result is cut to whole megabytes, so a single zone counts as 0.
    EXPECT_EQ (manager.getMemoryUsageMB(), 0);   // 344 KB

    for (int i = 1; i < 10; ++i)
        manager.addZone (*manager.getZone (0));
    // Ten zones make 3528000 bytes or 3.36 MB. If each zone were cut to whole megabytes before
    // adding, the sum would be 0.
    EXPECT_EQ (manager.getMemoryUsageMB(), 3);

    // 700 layers of a 1e6-frame stereo recording claim 5.6 GB: more than 32 bits can count.
    auto huge = std::make_unique<ombrixal::SampleLayer>();
    // The usage is counted from this length and not from the buffer, which holds a single frame.
    // That way the test can claim gigabytes without allocating them.
    huge->lengthInSamples = 1000000;
    huge->samples.setSize (2, 1);
    std::vector<std::unique_ptr<ombrixal::SampleLayer>> many;
    for (int i = 0; i < 700; ++i)
        many.push_back (std::make_unique<ombrixal::SampleLayer> (*huge));

    ombrixal::SoundManager large;
    large.addZone ("sound", 0, 0, 0, std::move (many), 44100.0);
    // 5.6e9 / 1048576 = 5340.6. A sum kept in 32 bits would wrap around and give 1244.
    EXPECT_EQ (large.getMemoryUsageMB(), 5340);

    // Clearing resets the state and the source file along with the zones.
    large.clear();
    EXPECT_EQ (large.getMemoryUsageMB(), 0);
    EXPECT_EQ (large.getState(), ombrixal::SoundManager::idle);
    EXPECT_EQ (large.getSourceFile(), juce::File());
}
