// SPDX-License-Identifier: GPL-3.0-or-later
// The built binary data: names and order, image sizes, audio formats, icon drawings.
#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
const char* const impulseResponseNames[] = { "Hall_wav", "Lofi_LR_wav", "Room_Small_LR_wav", "Room_wav", "Space_wav", "Spring1_LR_wav" };

std::vector<juce::String> expectedNames()
{
    // The order counts, because the list is compared index by index. A new resource needs its
    // entry at the place where the build puts it, and a new image or icon also has to appear in
    // the size table or the icon count below.
    const char* const all[] = {
        "Gold_part_strip_png", "Glowing_dots_1_png", "Glowing_dots_2_png", "Slider_vertical_png", "Slider_png",
        "Horizontal_switch_left_png", "Horizontal_switch_right_png", "Vertical_switch_bottom_png", "Vertical_switch_top_png",
        "Background_advance_tab_png", "Background_bottom_png", "Background_main_tab_png", "Green_bar_strip_png", "meter_png",
        "Coordinates_txt", "Mivo_coordinates_txt", "Vector_coordinates_txt",
        "Advance_tab_icon_clicked_svg", "Advance_tab_icon_hover_svg", "Advance_tab_icon_idle_svg", "Archive_zip",
        "arrow_down_icon_clicked_svg", "arrow_down_icon_hover_svg", "arrow_down_icon_svg",
        "arrow_up_icon_clicked_svg", "arrow_up_icon_hover_svg", "arrow_up_icon_svg",
        "Ombrixal_logo_idle_clicked_svg", "Ombrixal_logo_idle_hover_svg", "Ombrixal_logo_idle_svg",
        "Dropdown_triangle_icon_clicked_svg", "Dropdown_triangle_icon_hover_svg", "Dropdown_triangle_icon_idle_svg",
        "Mivo_logo_clicked_svg", "Mivo_logo_hover_svg", "Mivo_logo_idle_svg",
        "Save_icon_clicked_svg", "Save_icon_hover_svg", "Save_icon_idle_svg",
        "Settings_icon_clicked_svg", "Settings_icon_hover_svg", "Settings_icon_idle_svg",
        "Key_clean_in_png", "Key_clean_out_png", "Key_left_cut_in_png", "Key_left_cut_out_png",
        "Mivo_both_cut_in_png", "Mivo_both_cut_out_png", "Mivo_right_cut_in_png", "Mivo_right_cut_out_png",
        "Minor_idle_png", "Minor_pressed_png", "Shadow_overlay_for_keyboard_section_png",
        "Button_Left_idle_png", "Button_Left_pressed_png", "Button_right_idle_png", "Button_right_pressed_png",
        "Main_knob_strip_png",
        "Hall_wav", "Lofi_LR_wav", "Room_Small_LR_wav", "Room_wav", "Space_wav", "Spring1_LR_wav",
        "SFProDisplayThin_otf", "SFProDisplayLight_otf", "SFProDisplayRegular_otf" };
    // Holds juce::String and not char pointers, so that comparing and searching go by content.
    return { std::begin (all), std::end (all) };
}

// One name stands for all six impulse responses. That is enough only because
// ImpulseResponsesAreAllPresentOrAllAbsent rules out a partial set.
bool haveImpulseResponses()
{
    int size = 0;
    return BinaryData::getNamedResource ("Hall_wav", size) != nullptr;
}

juce::MemoryBlock resource (const char* name)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (name, size);
    // An unknown name gives an empty block, so callers notice it by its size or by a failed
    // decode.
    return data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

juce::Image decode (const char* name)
{
    const auto bytes = resource (name);
    return juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
}
} // namespace

TEST (BuiltInResources, ListsEveryNameInOrder)
{
    auto expected = expectedNames();
    // A build without the impulse responses is valid, so their names are taken out of the expected
    // list. All six are in that list, so each find has a result to erase.
    if (! haveImpulseResponses())
        for (auto* ir : impulseResponseNames)
            expected.erase (std::find (expected.begin(), expected.end(), juce::String (ir)));

    // Must stop the test on a mismatch, because the loop indexes the expected list with the same
    // counter.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) expected.size());
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        EXPECT_EQ (juce::String (BinaryData::namedResourceList[i]), expected[(size_t) i]) << "at " << i;
        int size = 0;
        EXPECT_NE (BinaryData::getNamedResource (BinaryData::namedResourceList[i], size), nullptr);
        EXPECT_GT (size, 0) << BinaryData::namedResourceList[i];
    }
    // Resource names are the file names made into identifiers: the hyphens are dropped and the dot
    // becomes an underscore.
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("SFProDisplayThin_otf"), "SF-Pro-Display-Thin.otf");
    // Starts at 1 so that the 0 checked below must have been written by the failed lookup.
    int size = 1;
    EXPECT_EQ (BinaryData::getNamedResource ("NoSuchResource_png", size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (BuiltInResources, ImpulseResponsesAreAllPresentOrAllAbsent)
{
    int present = 0;
    for (auto* ir : impulseResponseNames)
    {
        int size = 0;
        present += BinaryData::getNamedResource (ir, size) != nullptr ? 1 : 0;
    }
    // Any count between 0 and 6 would make the Hall_wav probe give a wrong answer for the rest.
    EXPECT_TRUE (present == 0 || present == 6) << present;
}

struct ImageCase { const char* name; int width, height; };

// Needs no members: every ImageCase becomes a test of its own, so one bad image does not hide the
// others.
class BuiltInImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P (BuiltInImage, IsAnRgbaPngOfItsSize)
{
    const auto [name, width, height] = GetParam();
    const auto bytes = resource (name);
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together, so the
    // fixed offsets read below are in range.
    ASSERT_GT (bytes.getSize(), 33u);
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    // The signature's first byte is not text, so the letters start at offset 1.
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) b + 1, 3), "PNG");
    // Offset 24 follows the signature (8), the chunk length and type (4 + 4) and the width and
    // height (4 + 4).
    EXPECT_EQ (b[24], 8) << "bit depth";
    // Read from the file, because the decoded image would not show how the PNG was stored. Type 6
    // is true colour with alpha, which the transparency tests further down rely on.
    EXPECT_EQ (b[25], 6) << "colour type RGBA";

    const auto img = decode (name);
    ASSERT_TRUE (img.isValid());
    EXPECT_EQ (img.getWidth(), width);
    EXPECT_EQ (img.getHeight(), height);
}

// Lists every PNG among the resources. The knob strips are 12120 high because they stack 101
// frames of 120 x 120.
INSTANTIATE_TEST_SUITE_P (AllImages, BuiltInImage, ::testing::Values (
    ImageCase { "Gold_part_strip_png", 120, 12120 }, ImageCase { "Glowing_dots_1_png", 19, 18 },
    ImageCase { "Glowing_dots_2_png", 19, 18 }, ImageCase { "Slider_vertical_png", 20, 20 },
    ImageCase { "Slider_png", 31, 14 }, ImageCase { "Horizontal_switch_left_png", 26, 15 },
    ImageCase { "Horizontal_switch_right_png", 26, 15 }, ImageCase { "Vertical_switch_bottom_png", 19, 39 },
    ImageCase { "Vertical_switch_top_png", 19, 39 }, ImageCase { "Background_advance_tab_png", 1590, 750 },
    ImageCase { "Background_bottom_png", 1590, 750 }, ImageCase { "Background_main_tab_png", 1590, 750 },
    ImageCase { "Green_bar_strip_png", 256, 3232 }, ImageCase { "meter_png", 226, 12 },
    ImageCase { "Key_clean_in_png", 40, 200 }, ImageCase { "Key_clean_out_png", 40, 200 },
    ImageCase { "Key_left_cut_in_png", 40, 200 }, ImageCase { "Key_left_cut_out_png", 40, 200 },
    ImageCase { "Mivo_both_cut_in_png", 40, 200 }, ImageCase { "Mivo_both_cut_out_png", 40, 200 },
    ImageCase { "Mivo_right_cut_in_png", 40, 200 }, ImageCase { "Mivo_right_cut_out_png", 40, 200 },
    ImageCase { "Minor_idle_png", 40, 137 }, ImageCase { "Minor_pressed_png", 40, 137 },
    ImageCase { "Shadow_overlay_for_keyboard_section_png", 1590, 750 },
    ImageCase { "Button_Left_idle_png", 96, 133 }, ImageCase { "Button_Left_pressed_png", 96, 133 },
    ImageCase { "Button_right_idle_png", 137, 193 }, ImageCase { "Button_right_pressed_png", 137, 193 },
    ImageCase { "Main_knob_strip_png", 120, 12120 }));

namespace
{
// Compares alpha only and ignores colour. It stops at the first pixel that differs, so true means
// the whole clipped area matches.
bool allAlpha (const juce::Image& img, juce::Rectangle<int> area, juce::uint8 alpha)
{
    // Clipping keeps the pixel reads inside the image. An area entirely outside leaves nothing to
    // compare and gives true, so the areas passed in should fit the image size.
    area = area.getIntersection (img.getBounds());
    const juce::Image::BitmapData data (img, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (data.getPixelColour (x, y).getAlpha() != alpha)
                return false;
    return true;
}

// Counts the strongly coloured pixels of one frame. Frame f covers rows f x 120 to f x 120 + 119,
// so frame 100 ends at row 12119, the last of the strip. Nothing is clipped here, so the strip
// must be at least 120 wide and contain the frame.
int accentPixels (const juce::Image& strip, int frame)
{
    int n = 0;
    const juce::Image::BitmapData data (strip, juce::Image::BitmapData::readOnly);
    for (int y = frame * 120; y < (frame + 1) * 120; ++y)
        for (int x = 0; x < 120; ++x)
        {
            const auto c = data.getPixelColour (x, y);
            // The limits accept nearly opaque pixels with strong red, moderate green and little
            // blue, which leaves out grey, white and faint edge pixels.
            n += (c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() < 150 && c.getBlue() < 100) ? 1 : 0;
        }
    return n;
}
} // namespace

TEST (BuiltInImages, BackgroundsAreOpaqueAndTheOverlayClearAboveTheTooltipStrip)
{
    for (auto* name : { "Background_main_tab_png", "Background_advance_tab_png" })
        EXPECT_TRUE (allAlpha (decode (name), { 0, 0, 1590, 750 }, 255)) << name;

    const auto overlay = decode ("Background_bottom_png");
    EXPECT_TRUE (allAlpha (overlay, { 0, 0, 1590, 515 }, 0));
    // Starts at the row where the clear area ends, and 515 + 235 = 750, so the two checks together
    // cover the whole overlay without a gap.
    EXPECT_TRUE (allAlpha (overlay, { 0, 515, 1590, 235 }, 255));

    // the meters' unlit images are cut out of the main background: a slot, not bare panel
    const auto main = decode ("Background_main_tab_png");
    // A single pixel away from the slots serves as the reference for bare panel.
    const auto panel = main.getPixelAt (700, 120);
    // Both slots have the 226 x 12 size of meter_png. Their centres are (1447, 28) and (1447, 47).
    for (auto slot : { juce::Rectangle<int> (1334, 22, 226, 12), juce::Rectangle<int> (1334, 41, 226, 12) })
        EXPECT_NE (main.getPixelAt (slot.getCentreX(), slot.getCentreY()), panel);
}

TEST (BuiltInImages, KnobStripsKeepTheLabelRowsFreeAndStartAtTheMinimum)
{
    // The number of rows at the top of each frame that must stay fully transparent; it differs
    // between the two strips.
    struct { const char* name; int freeRows; } strips[] = { { "Main_knob_strip_png", 5 }, { "Gold_part_strip_png", 20 } };
    for (auto [name, freeRows] : strips)
    {
        const auto strip = decode (name);
        // ASSERT ends the test at the first bad frame instead of reporting up to 101 of them.
        for (int frame = 0; frame < 101; ++frame)
            ASSERT_TRUE (allAlpha (strip, { 0, frame * 120, 120, freeRows }, 0)) << name << " frame " << frame;

        // the value arc grows from nothing at the top frame to the full sweep at the bottom one
        EXPECT_EQ (accentPixels (strip, 0), 0) << name;
        // Starting from 0 means frame 25 must already show some of the arc.
        int previous = 0;
        for (int frame : { 25, 50, 75, 100 })
        {
            const int n = accentPixels (strip, frame);
            // Each sampled frame needs strictly more coloured pixels than the one before, so a
            // repeated or swapped quarter of the strip fails.
            EXPECT_GT (n, previous) << name << " frame " << frame;
            previous = n;
        }
    }
}

TEST (BuiltInImages, KeysLeaveTheTrimmedMarginsEmpty)
{
    for (auto* name : { "Key_clean_in_png", "Key_clean_out_png", "Key_left_cut_in_png", "Key_left_cut_out_png",
                        "Mivo_both_cut_in_png", "Mivo_both_cut_out_png", "Mivo_right_cut_in_png", "Mivo_right_cut_out_png" })
    {
        const auto key = decode (name);
        // Four bands of 5 pixels frame the 40 x 200 image: 195 + 5 = 200 rows and 35 + 5 = 40
        // columns.
        EXPECT_TRUE (allAlpha (key, { 0, 0, 40, 5 }, 0) && allAlpha (key, { 0, 195, 40, 5 }, 0)
                     && allAlpha (key, { 0, 0, 5, 200 }, 0) && allAlpha (key, { 35, 0, 5, 200 }, 0)) << name;
        // the lower part of every white key is solid across its width
        EXPECT_TRUE (allAlpha (key, { 6, 140, 28, 40 }, 255)) << name;
    }
    for (auto* name : { "Minor_idle_png", "Minor_pressed_png" })
    {
        const auto key = decode (name);
        // The same frame for the 40 x 137 keys, but 8 pixels wide: 129 + 8 = 137 and 32 + 8 = 40.
        EXPECT_TRUE (allAlpha (key, { 0, 0, 40, 8 }, 0) && allAlpha (key, { 0, 129, 40, 8 }, 0)
                     && allAlpha (key, { 0, 0, 8, 137 }, 0) && allAlpha (key, { 32, 0, 8, 137 }, 0)) << name;
    }
}

TEST (BuiltInImages, PresetButtonsKeepTheirShapeBelowThePageEdge)
{
    // the main page clips the top 28 rows of the previous button and the top 56 of the next one
    for (auto* name : { "Button_Left_idle_png", "Button_Left_pressed_png" })
        EXPECT_TRUE (allAlpha (decode (name), { 0, 0, 96, 28 }, 0)) << name;
    for (auto* name : { "Button_right_idle_png", "Button_right_pressed_png" })
    {
        // Decoded once and kept, since two areas of the same image are checked.
        const auto img = decode (name);
        // Anything drawn in these 56 rows would be cut off on the main page, so the shape has to
        // start below them.
        EXPECT_TRUE (allAlpha (img, { 0, 0, 137, 56 }, 0)) << name;
        // clear of the previous button it lies over (its columns 0-31)
        EXPECT_TRUE (allAlpha (img, { 0, 0, 32, 193 }, 0)) << name;
    }
}

// The length is in frames, one sample per channel each, and is 64-bit like the reader's
// lengthInSamples.
struct WaveCase { const char* name; juce::int64 frames; };

class BuiltInImpulseResponse : public ::testing::TestWithParam<WaveCase> {};

TEST_P (BuiltInImpulseResponse, IsStereo44k1With24BitsAndItsLength)
{
    // Comes before the lookup, because a missing resource would give an empty block and fail as a
    // null reader. A build without these files reports skipped tests instead.
    if (! haveImpulseResponses())
        GTEST_SKIP() << "built without the impulse-response generator";
    const auto [name, frames] = GetParam();
    const auto bytes = resource (name);
    juce::WavAudioFormat wav;
    // The reader takes over the stream, and the final true also deletes it if no reader can be
    // made. The false means the stream reads straight from bytes without a copy, so bytes must
    // outlive the reader; being declared earlier, it does.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (bytes, false), true));
    ASSERT_NE (reader, nullptr) << name;
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->bitsPerSample, 24u);
    // Together with the 24 bits above, this fixes the format as integer PCM.
    EXPECT_FALSE (reader->usesFloatingPointData);
    // Counts per channel and not across both, so Room_wav with 132300 frames lasts exactly 3
    // seconds.
    EXPECT_EQ (reader->lengthInSamples, frames);
}

INSTANTIATE_TEST_SUITE_P (AllImpulseResponses, BuiltInImpulseResponse, ::testing::Values (
    WaveCase { "Hall_wav", 217423 }, WaveCase { "Lofi_LR_wav", 218618 }, WaveCase { "Room_Small_LR_wav", 68552 },
    WaveCase { "Room_wav", 132300 }, WaveCase { "Space_wav", 219395 }, WaveCase { "Spring1_LR_wav", 143156 }));

TEST (BuiltInIcons, ParseFillTheirViewBoxAndUseTheirStateColour)
{
    int icons = 0;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::namedResourceList[i]);
        if (! name.endsWith ("_svg"))
            continue;
        // Counted so that the check at the end can tell whether the suffix test found the icons at
        // all.
        ++icons;
        const auto bytes = resource (name.toRawUTF8());
        const auto text = juce::String::fromUTF8 ((const char*) bytes.getData(), (int) bytes.getSize());
        // A plain text search, so it also catches fill-opacity, stroke-opacity and opacity inside
        // a style. The icons must get their look from the fill colour alone.
        EXPECT_FALSE (text.containsIgnoreCase ("opacity")) << name;

        auto xml = juce::parseXML (text);
        // A null result has to end the test here, since the pointer is used on the next line.
        ASSERT_NE (xml, nullptr) << name;
        // Splits on spaces only, so a viewBox written with commas alone does not give four values
        // and is rejected.
        const auto box = juce::StringArray::fromTokens (xml->getStringAttribute ("viewBox"), " ", "");
        ASSERT_EQ (box.size(), 4) << name;
        const juce::Rectangle<float> viewBox (box[0].getFloatValue(), box[1].getFloatValue(),
                                              box[2].getFloatValue(), box[3].getFloatValue());
        // With the size equal to the viewBox, one SVG unit is one pixel and nothing is scaled, so
        // the drawable's bounds can be compared with the viewBox directly.
        EXPECT_EQ (xml->getDoubleAttribute ("width"), box[2].getDoubleValue()) << name;
        EXPECT_EQ (xml->getDoubleAttribute ("height"), box[3].getDoubleValue()) << name;

        auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr) << name;
        const auto bounds = drawable->getDrawableBounds();
        // All four edges are compared, so a drawing that leaves a margin fails just like one that
        // sticks out. The tolerance absorbs float rounding in the parsed paths.
        EXPECT_NEAR (bounds.getX(), viewBox.getX(), 0.01f) << name;
        EXPECT_NEAR (bounds.getY(), viewBox.getY(), 0.01f) << name;
        EXPECT_NEAR (bounds.getRight(), viewBox.getRight(), 0.01f) << name;
        EXPECT_NEAR (bounds.getBottom(), viewBox.getBottom(), 0.01f) << name;

        // one flat colour per state; the arrows have their own three
        const bool arrow = name.startsWith ("arrow_");
        // Idle is the fallback, not a match, because the idle arrows have no state in their name:
        // arrow_up_icon_svg is neither clicked nor hover and gets #A5A4A4.
        const char* colour = name.contains ("_clicked") ? (arrow ? "#FFFFFF" : "#999893")
                           : name.contains ("_hover")   ? (arrow ? "#CCCCCC" : "#676763")
                                                        : (arrow ? "#A5A4A4" : "#333331");
        int fills = 0;
        // Visits the direct children of the root only. Each must carry its own fill attribute, so
        // a group or a definitions element without one fails.
        for (auto* e : xml->getChildIterator())
        {
            // Upper-casing makes #a5a4a4 and #A5A4A4 count as the same colour.
            EXPECT_EQ (e->getStringAttribute ("fill").toUpperCase(), colour) << name;
            ++fills;
        }
        // An icon without child elements would pass the loop unchecked.
        EXPECT_GT (fills, 0) << name;
    }
    // Eight icons with three states each; adding or removing one means changing this number along
    // with the name list.
    EXPECT_EQ (icons, 24);
}
