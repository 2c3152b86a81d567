// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OmbrixalMivoAudioProcessor.h"
#include "engine/effects/mivo_PeakMeterModule.h"
#include "engine/synth/SynthModule.h"
#include "support/MessagePump.h"
#include "support/TestFolders.h"
#include "ui/editor/MivoDescriptions.h"
#include "ui/editor/MivoFonts.h"
#include "ui/editor/OmbrixalMivoAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{

/** A processor with its editor, every plug-in folder under a temporary root. */
struct EditorFixture : ::testing::Test
{
    // Declared first, so it exists before the processor is made and goes after it. The folder
    // redirection thus covers the processor's whole life.
    test::TemporaryRoot root;
    std::unique_ptr<OmbrixalMivoAudioProcessor> processor = std::make_unique<OmbrixalMivoAudioProcessor>();
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> editor;

    void openEditor()
    {
        // createEditor returns a raw pointer that the caller owns. When an editor is already open,
        // the new one is built first and reset deletes the old one afterwards. A different editor
        // type gives null and fails the assertion.
        editor.reset (dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    void SetUp() override { openEditor(); }

    void TearDown() override
    {
        // The editor works on the processor, so it has to go first.
        editor.reset();
        processor.reset();
    }

    mivo::MivoEditor& panel() { return editor->getPanel(); }
    juce::AudioProcessorValueTreeState& tree() { return processor->getCore().getValueTreeState(); }

    ombrixal::SynthModule* synth()
    {
        for (auto& m : processor->getCore().getModules())
            if (m->getModuleInfo().id == "Synth")
                return dynamic_cast<ombrixal::SynthModule*> (m.get());
        return nullptr;
    }
};

/** Records what would have gone to the desktop. */
struct RecordingLauncher : ombrixal::DesktopLauncher
{
    void revealToUser (const juce::File& file) override { revealed.add (file.getFullPathName()); }
    void openInBrowser (const juce::URL& url) override { opened.add (url.toString (true)); }
    juce::StringArray revealed, opened;
};

// Converts through all parents in between, so a control nested in another component can be
// compared with bounds given in page coordinates.
juce::Rectangle<int> boundsInPage (juce::Component& page, juce::Component& control)
{
    return page.getLocalArea (&control, control.getLocalBounds());
}

/** The value a control shows, as the parameter's plain value, or nan for an unknown kind. */
float shownValue (juce::Component* control)
{
    if (auto* knob = dynamic_cast<ombrixal::Ombrixal_SliderComposite*> (control))
        return (float) knob->getKnob().getValue();
    if (auto* slider = dynamic_cast<juce::Slider*> (control))
        return (float) slider->getValue();
    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (control))
        return toggle->getToggleState() ? 1.0f : 0.0f;
    // Menu ids start at 1 and choice indices at 0, so id 3 is shown as 2. A menu with nothing
    // selected has id 0 and gives -1, which matches no choice.
    if (auto* menu = dynamic_cast<juce::ComboBox*> (control))
        return (float) (menu->getSelectedId() - 1);
    // A comparison with nan is never within tolerance, so a control of an unhandled kind fails the
    // test instead of passing unnoticed.
    return std::numeric_limits<float>::quiet_NaN();
}

// One expected control. A parameter with a control on both pages has a row for each, and a null
// label marks a control that is not a knob.
struct ControlRow
{
    const char* parameterID;
    bool onMainPage;
    juce::Rectangle<int> bounds;   // in the page's coordinates
    const char* label;             // knobs only
};

// Every control of both pages with its parameter, as the panel's layout places it.
const ControlRow controlTable[] = {
    { "SynthCutoff", true, { 258, 148, 120, 150 }, "Filter" },
    { "ReverbMix", true, { 450, 148, 120, 150 }, "Reverb" },
    { "Effects1Amount", true, { 641, 148, 120, 150 }, "FX A" },
    { "Effects2Amount", true, { 832, 148, 120, 150 }, "FX B" },
    { "MovementDepth", true, { 1023, 148, 120, 150 }, "Movement" },
    { "ResamplerSampleRate", true, { 1213, 148, 120, 150 }, "Resampler" },
    { "ReverbMix", false, { 68, 135, 120, 150 }, "Dry/Wet" },
    { "ReverbDecay", false, { 180, 135, 120, 150 }, "Decay" },
    { "ReverbMode", false, { 80, 125, 200, 30 }, nullptr },
    { "Effects1Amount", false, { 353, 135, 120, 150 }, "Amount" },
    { "Effects1Rate", false, { 465, 135, 120, 150 }, "Rate" },
    { "Effects1Mode", false, { 363, 125, 200, 30 }, nullptr },
    { "Effects2Amount", false, { 353, 135, 120, 150 }, "Amount" },
    { "Effects2Rate", false, { 465, 135, 120, 150 }, "Rate" },
    { "Effects2Mode", false, { 363, 125, 200, 30 }, nullptr },
    { "MovementDepth", false, { 638, 135, 120, 150 }, "Amount" },
    { "MovementRate", false, { 750, 135, 120, 150 }, "Rate" },
    { "MovementMode", false, { 741, 279, 26, 15 }, nullptr },
    { "EQGain1", false, { 923, 135, 120, 150 }, "Low" },
    { "EQFrequency1", false, { 923, 135, 120, 150 }, "Low" },
    { "EQGain2", false, { 1035, 135, 120, 150 }, "Mid" },
    { "EQFrequency2", false, { 1035, 135, 120, 150 }, "Mid" },
    { "EQGain3", false, { 1147, 135, 120, 150 }, "High" },
    { "EQFrequency3", false, { 1147, 135, 120, 150 }, "High" },
    { "SynthAmpAttack", false, { 1331, 178, 42, 124 }, nullptr },
    { "SynthAmpDecay", false, { 1381, 178, 42, 124 }, nullptr },
    { "SynthAmpSustain", false, { 1431, 178, 42, 124 }, nullptr },
    { "SynthAmpRelease", false, { 1481, 178, 42, 124 }, nullptr },
    { "ResamplerSampleRate", false, { 68, 322, 120, 150 }, "Resample" },
    { "ResamplerPreFilter", false, { 105, 463, 19, 18 }, nullptr },
    { "ResamplerPostFilter", false, { 131, 463, 19, 18 }, nullptr },
    { "SynthHalfSpeed", false, { 242, 393, 19, 39 }, nullptr },
    { "SynthReverse", false, { 339, 393, 19, 39 }, nullptr },
    { "SynthSourceGain", false, { 413, 322, 120, 150 }, "Gain" },
    { "SynthStartPosition", false, { 526, 322, 120, 150 }, "Start" },
    { "SynthVelocityCurve", false, { 638, 322, 120, 150 }, "Velocity" },
    { "SynthRandomPan", false, { 750, 322, 120, 150 }, "Random Pan" },
    { "SynthCutoff", false, { 923, 322, 120, 150 }, "Lowpass" },
    { "SynthQ", false, { 923, 322, 120, 150 }, "Q" },
    { "HPFCutoff", false, { 1035, 322, 120, 150 }, "Highpass" },
    { "HPFQ", false, { 1035, 322, 120, 150 }, "Highpass" },
    { "SynthSlope", false, { 970, 466, 26, 15 }, nullptr },
    { "HPFSlope", false, { 1082, 466, 26, 15 }, nullptr },
    { "SynthEnvAmount", false, { 1147, 322, 120, 150 }, "Envelope" },
    { "SynthFilterAttack", false, { 1331, 328, 42, 124 }, nullptr },
    { "SynthFilterDecay", false, { 1381, 328, 42, 124 }, nullptr },
    { "SynthFilterSustain", false, { 1431, 328, 42, 124 }, nullptr },
    { "SynthFilterRelease", false, { 1481, 328, 42, 124 }, nullptr },
};

} // namespace

// Walks controlTable and, for each row, finds the control on its page, compares bounds and label,
// then moves the parameter and reads the control back through shownValue. The processor is not
// reset between rows, so a parameter listed twice starts its second row where the first one left
// it.
TEST_F (EditorFixture, EveryControlIsBoundToItsParameterAtItsBounds)
{
    auto& p = panel();

    for (const auto& row : controlTable)
    {
        SCOPED_TRACE (juce::String (row.parameterID) + (row.onMainPage ? " (main)" : " (advance)"));
        auto& page = row.onMainPage ? (juce::Component&) p.getMainPage() : (juce::Component&) p.getAdvancePage();

        // findControlsFor can return controls of both pages; the ancestor test keeps the one on
        // the row's page. ReverbMix, for instance, has a knob on each.
        juce::Component* control = nullptr;
        for (auto* c : p.findControlsFor (row.parameterID))
            if (page.isParentOf (c))
                control = c;

        ASSERT_NE (control, nullptr);
        EXPECT_EQ (boundsInPage (page, *control), row.bounds);

        if (row.label != nullptr)
        {
            auto* knob = dynamic_cast<ombrixal::Ombrixal_SliderComposite*> (control);
            ASSERT_NE (knob, nullptr);
            EXPECT_EQ (knob->getLabel().getText(), row.label);

            // Of a Shift pair only the primary knob shows.
            if (auto* pair = dynamic_cast<ombrixal::Ombrixal_AltComponent*> (knob->getParentComponent()))
            {
                // The two knobs of a pair can share the same bounds, as EQGain1 and EQFrequency1
                // do in the table, so the bounds check cannot tell which of them shows.
                EXPECT_EQ (knob->isVisible(), pair->getPrimary() == knob);
            }
        }

        // Moving the parameter moves the control: set it to the far end from where it stands.
        auto* parameter = tree().getParameter (row.parameterID);
        ASSERT_NE (parameter, nullptr);
        // Picks the end farther from the current value, so the parameter really changes: 0.3 goes
        // to 1, while 0.5 goes to 0. A control that already stood at the target would prove
        // nothing.
        const float target = parameter->getValue() < 0.5f ? 1.0f : 0.0f;
        parameter->setValueNotifyingHost (target);
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        float expected = ranged->convertFrom0to1 (target);
        // A choice is compared by its index, the number that shownValue derives from the menu id.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            expected = (float) choice->getIndex();
        // The tolerance grows with the value: an expected 22000 allows 22, anything up to 1 allows
        // 0.001. No messages are pumped in between, so the control must have followed within the
        // setValueNotifyingHost call.
        EXPECT_NEAR (shownValue (control), expected, 1.0e-3f * std::max (1.0f, std::abs (expected)));
    }
}

// Checks both directions: the listed parameters and those whose id ends in "Active" must have no
// control, and the remaining ones at least one. A new parameter without a control therefore fails
// until it gets one or joins the list.
TEST_F (EditorFixture, EveryChainParameterHasAControlExceptTheListedOnes)
{
    const juce::StringArray withoutControl { "SynthKeyTrack", "Effects1Stereo", "Effects2Stereo", "GlobalUISize" };

    for (auto* parameter : processor->getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        // contains compares whole ids, not parts of them, and both tests are case-sensitive.
        if (withoutControl.contains (id) || id.endsWith ("Active"))
        {
            EXPECT_TRUE (panel().findControlsFor (id).isEmpty()) << id;
            continue;
        }
        EXPECT_FALSE (panel().findControlsFor (id).isEmpty()) << id;
    }

    // These are the six knobs of the main page; each has a counterpart on the advance page, hence
    // a count of two.
    for (const char* both : { "SynthCutoff", "ReverbMix", "Effects1Amount", "Effects2Amount", "MovementDepth",
                              "ResamplerSampleRate" })
        EXPECT_EQ (panel().findControlsFor (both).size(), 2) << both;
}

TEST_F (EditorFixture, MainKnobsCarryTheirTooltipsOnCompositeAndParts)
{
    const struct { const char* id; const juce::String& tooltip; } knobs[] = {
        { "SynthCutoff", mivo::descriptionCutoff },         { "ReverbMix", mivo::descriptionWetDry },
        { "Effects1Amount", mivo::descriptionEffectAmount }, { "Effects2Amount", mivo::descriptionEffectAmount },
        { "MovementDepth", mivo::descriptionWowFlutter },   { "ResamplerSampleRate", mivo::descriptionResample },
    };

    for (const auto& k : knobs)
    {
        // Takes the first control found and so relies on the main page's knob being listed before
        // the advance page's. The isParentOf check below fails if that order changes.
        auto* knob = dynamic_cast<ombrixal::Ombrixal_SliderComposite*> (panel().findControlsFor (k.id)[0]);
        ASSERT_NE (knob, nullptr) << k.id;
        EXPECT_TRUE (panel().getMainPage().isParentOf (knob));
        EXPECT_EQ (knob->getKnob().getTooltip(), k.tooltip);
        EXPECT_EQ (knob->getLabel().getTooltip(), k.tooltip);
        EXPECT_EQ (knob->getLabel().getFont().getHeight(), mivo::getHeaderFont().getHeight());
    }

    // Of the advance knobs only four carry a tooltip.
    int withTooltip = 0;
    // A label marks a knob row, and the cast in this loop depends on that: its result is used
    // directly, so a label on a menu, slider or toggle row would break it. Both parameters of a
    // Shift pair have their own row and are counted separately.
    for (const auto& row : controlTable)
        if (! row.onMainPage && row.label != nullptr)
            for (auto* c : panel().findControlsFor (row.parameterID))
                if (panel().getAdvancePage().isParentOf (c))
                    withTooltip += dynamic_cast<ombrixal::Ombrixal_SliderComposite*> (c)->getKnob().getTooltip().isNotEmpty() ? 1 : 0;
    EXPECT_EQ (withTooltip, 4);
}

TEST_F (EditorFixture, TopBarHoldsTheToolbarControlsAndTheMeters)
{
    auto& p = panel();
    auto& toolbar = p.getToolbar();
    // The bounds are relative to the parent named in the same row. The previous-preset button at y
    // -28 lies in the main page, which starts at y 185, so it stands at y 157 in the panel.
    const struct { juce::Component& c; juce::Rectangle<int> bounds; juce::Component& parent; } placed[] = {
        { toolbar.uiSizeMenu, { 936, 28, 28, 20 }, p },
        { toolbar.fileMenu, { 978, 22, 29, 29 }, p },
        { toolbar.presetMenu, { 1023, 13, 297, 50 }, p },
        { toolbar.previousButton, { 1285, 13, 30, 25 }, p },
        { toolbar.nextButton, { 1285, 38, 30, 25 }, p },
        { p.getLogoButton(), { 27, 21, 62, 32 }, p },
        { p.getCaptionLabel(), { 101, 19, 120, 40 }, p },
        { p.getPageToggle(), { 898, 23, 25, 28 }, p },
        { p.getUpperMeter(), { 1334, 22, 226, 12 }, p },
        { p.getLowerMeter(), { 1334, 41, 226, 12 }, p },
        { toolbar.secondPresetMenu, { 455, 5, 525, 75 }, p.getMainPage() },
        { p.getPreviousPresetButton(), { 964, -28, 96, 133 }, p.getMainPage() },
        { p.getNextPresetButton(), { 1028, -56, 137, 193 }, p.getMainPage() },
        { p.getStatusLabel(), { 1128, 5, 120, 70 }, p.getMainPage() },
        { p.getSourceMenu(), { 437, 310, 410, 30 }, p.getAdvancePage() },
        { p.getEffectSwitch(), { 456, 279, 26, 15 }, p.getAdvancePage() },
        { p.getMainPage(), { 0, 185, 1590, 565 }, p },
        { p.getAdvancePage(), { 0, 0, 1590, 750 }, p },
        { p.getTooltipViewer(), { 0, 515, 1590, 35 }, p },
        { p.getKeyboard(), { 16, 561, 1558, 190 }, p },
    };

    for (const auto& entry : placed)
    {
        // Compares the direct parent, not just any ancestor: the toolbar's controls are expected
        // to sit in the panel or the main page, not in the toolbar itself.
        EXPECT_EQ (entry.c.getParentComponent(), &entry.parent) << entry.c.getName();
        EXPECT_EQ (entry.c.getBounds(), entry.bounds) << entry.c.getName();
    }

    EXPECT_FALSE (toolbar.isShowing());
    EXPECT_EQ (p.getCaptionLabel().getText(), "MIVO");
    EXPECT_TRUE (p.getKeyboard().isAlwaysOnTop());
    EXPECT_TRUE (p.getTooltipViewer().isAlwaysOnTop());
    EXPECT_EQ (p.getKeyboard().getSizeMode(), 3);
    EXPECT_EQ (p.getKeyboard().getKeyWidth(), 30.0f);
    // The button must not latch when clicked; it triggers a step and holds no state.
    EXPECT_FALSE (p.getPreviousPresetButton().getClickingTogglesState());
    EXPECT_TRUE (p.getKeyboard().getKeyImage (60, false).isValid());

    auto& images = processor->getCore().getImageManager();
    // Image ids run without gaps from 0 to numMivoImages - 1, so an id added without a usable
    // image is caught here.
    for (int id = 0; id < mivo::numMivoImages; ++id)
        EXPECT_TRUE (images.getImage (id).isValid()) << id;
    // The same size as the meter bounds above, so the background fits the meter without scaling.
    EXPECT_EQ (images.getImage (mivo::upperMeterBackgroundImage).getBounds(), juce::Rectangle<int> (226, 12));
    EXPECT_EQ (images.getImage (mivo::mainKnobStripImage).getHeight(), 12120);
}

//==============================================================================
struct SizeCase { int index; int width; int height; };

// Each size case runs as its own test with a fresh fixture, so SetUp opens a new editor and no
// size carries over from the case before.
class EditorWindowSize : public EditorFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P (EditorWindowSize, FollowsTheChosenStepInSinglePrecision)
{
    const auto [index, width, height] = GetParam();
    // Delivered before the choice is made, so that it cannot arrive afterwards and mix with the
    // change under test.
    test::pumpMessages (30);   // the toolbar's own first notification
    // As the user does it: the toolbar's size menu.
    panel().getToolbar().uiSizeMenu.setSelectedId (index + 1, juce::sendNotificationSync);
    // The window may follow the menu later, through the message queue, so the test waits for the
    // width. It asserts because the checks below mean nothing until the resize has happened.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return editor->getWidth() == width; }));
    EXPECT_EQ (editor->getHeight(), height);
    // The panel keeps its own 1590 by 750 coordinates at each step; the transform alone does the
    // scaling.
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (1590, 750));
    // The transforms are compared exactly, so the expected scale must be worked out in float too.
    // Step 1 gives 60 / 100 = 0.6, which has no exact binary form, and a different way of rounding
    // could miss equality.
    const auto s = (float) panel().getEditorInfo().getUISize (index) / 100.0f;
    EXPECT_TRUE (panel().getTransform() == juce::AffineTransform::scale (s, s));
}

// Each pair is 1590 by 750 times the scale of its step: step 0 is 0.5, step 6 is 1.2 (1908 by 900)
// and step 10 is 2.0.
INSTANTIATE_TEST_SUITE_P (AllSteps, EditorWindowSize, ::testing::Values (
    SizeCase { 0, 795, 375 }, SizeCase { 1, 954, 450 }, SizeCase { 2, 1113, 525 }, SizeCase { 3, 1272, 600 },
    SizeCase { 4, 1431, 675 }, SizeCase { 5, 1590, 750 }, SizeCase { 6, 1908, 900 }, SizeCase { 7, 2226, 1050 },
    SizeCase { 8, 2544, 1200 }, SizeCase { 9, 2862, 1350 }, SizeCase { 10, 3180, 1500 }));

TEST_F (EditorFixture, OpensAtTheSavedUISize)
{
    // SetUp has already opened an editor. It is closed first, so the size is stored while no
    // editor is there to react, and the next one has to read it on opening.
    editor.reset();
    auto* uiSize = tree().getParameter ("GlobalUISize");
    // 7 is the index of the step, not a percentage; it is the step with scale 1.4, hence 2226 by
    // 1050.
    uiSize->setValueNotifyingHost (uiSize->convertTo0to1 (7.0f));
    openEditor();

    // Read before any message is pumped, so the editor must have its size as soon as it is
    // created.
    EXPECT_EQ (editor->getWidth(), 2226);
    EXPECT_EQ (editor->getHeight(), 1050);
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (1590, 750));

    // The toolbar's queued menu notification applies the same size again: nothing moves.
    test::pumpMessages (50);
    EXPECT_EQ (editor->getWidth(), 2226);
}

TEST_F (EditorFixture, AWindowLargerThanThePanelIsFullyPainted)
{
    // Larger than the panel's 1590 by 750 in both directions. At scale 1 the pixel (1990, 990)
    // lies beyond its right and bottom edges and (1800, 10) beyond the right edge, so the editor
    // itself has to paint them.
    editor->setSize (2000, 1000);
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (1990, 990).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (1800, 10).getAlpha(), 255);
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (1590, 750));
}

TEST (EditorSizes, TwoEditorsOfTwoInstancesHaveIndependentSizes)
{
    // Declared before the processors and so destroyed after them; both live under the temporary
    // folders from start to end.
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor first, second;
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> a (dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (first.createEditor()));
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> b (dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (second.createEditor()));
    // Lets the notifications queued while the editors opened run out before the sizes are chosen.
    test::pumpMessages (30);

    a->getPanel().getEditorInfo().setUISizeIndex (0);
    b->getPanel().getEditorInfo().setUISizeIndex (10);
    // Both widths must hold at the same moment. If the instances shared one size, the second
    // choice would override the first and the wait would time out.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return a->getWidth() == 795 && b->getWidth() == 3180; }));
    b.reset();
    a.reset();
}

//==============================================================================
TEST (EditorSources, ListsSubFoldersInNaturalOrderAndShowsNoTextForAnUnlistedSource)
{
    test::TemporaryRoot root;
    // Names chosen to tell sort orders apart: plain text order would put "Piano 10" before "Piano
    // 2", a case-sensitive one would put "organ" last, and ".hidden" shows that hidden folders are
    // listed too.
    for (const char* name : { "Piano 10", "Piano 2", "organ", ".hidden" })
        root.sources().getChildFile (name).createDirectory();
    // A plain file next to the folders, which must not appear as a source.
    root.sources().getChildFile ("notes.txt").create();

    OmbrixalMivoAudioProcessor processor;
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> editor (dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (processor.createEditor()));
    auto& panel = editor->getPanel();

    const juce::StringArray expected { ".hidden", "organ", "Piano 2", "Piano 10" };
    EXPECT_EQ (panel.getSourceNames(), expected);
    ASSERT_EQ (panel.getSourceMenu().getNumItems(), 4);
    // The ids are the list index plus one, because a combo box reserves id 0 for no selection.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (panel.getSourceMenu().getItemText (i), expected[i]);
        EXPECT_EQ (panel.getSourceMenu().getItemId (i), i + 1);
    }

    // Nothing loaded (or an unlisted folder): the id past the list, no text.
    EXPECT_EQ (panel.getSourceMenu().getSelectedId(), 0);
    // An id that belongs to no item leaves the box without text, and getSelectedId then reports 0;
    // in this list of four, an id of 5 does so.
    EXPECT_EQ (panel.getSourceMenu().getText(), "");
    // With no current source both directions lead to the first entry; the previous one does not
    // wrap to the last.
    EXPECT_EQ (panel.getNextSourceIndex(), 0);
    EXPECT_EQ (panel.getPreviousSourceIndex(), 0);
}

namespace
{
// Makes a folder into a loadable source by writing one mono 16-bit WAV of 4410 frames, which is
// 0.1 s at 44100 Hz.
void writeSource (const juce::File& folder)
{
    folder.createDirectory();
    juce::WavAudioFormat wav;
    auto file = folder.getChildFile ("Tone-0-60.wav");
    // The writer takes over the raw stream and deletes it. The WAV is finished when the writer is
    // destroyed on return, before a processor gets to load it.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 16, {}, 0));
    juce::AudioBuffer<float> tone (1, 4410);
    // 0.06 radians per frame is about 421 Hz at 44100 Hz.
    for (int i = 0; i < tone.getNumSamples(); ++i)
        tone.setSample (0, i, 0.5f * std::sin (0.06f * (float) i));
    writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
}
} // namespace

TEST (EditorSources, PickingASourceLoadsItShowingLoadingThenTheName)
{
    test::TemporaryRoot root;
    // Written before the editor opens, so both are present when it lists the sources: "Alpha" gets
    // id 1 and "Beta" id 2.
    writeSource (root.sources().getChildFile ("Alpha"));
    writeSource (root.sources().getChildFile ("Beta"));

    OmbrixalMivoAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> editor (dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (processor.createEditor()));
    auto& panel = editor->getPanel();

    ombrixal::SoundManager* manager = nullptr;
    // Finds the synth by its type and keeps a plain pointer to its sound manager, which belongs to
    // the processor and is valid as long as that lives.
    for (auto& m : processor.getCore().getModules())
        if (auto* s = dynamic_cast<ombrixal::SynthModule*> (m.get()))
            manager = &s->getSoundManager();
    ASSERT_NE (manager, nullptr);

    // Loading state straight from the manager.
    manager->setState (ombrixal::SoundManager::loading);
    // The callback is called directly instead of waiting for a change message. With the state set
    // by hand, "Loading..." can be checked without racing a real load.
    panel.changeListenerCallback (manager);
    EXPECT_EQ (panel.getStatusLabel().getText(), "Loading...");

    // The synchronous notification makes the pick take effect inside this call, as a user's choice
    // would; the load itself may end later.
    panel.getSourceMenu().setSelectedId (2, juce::sendNotificationSync);
    // Waits for three things together. The state was forced to loading above, so loaded has to
    // come from this load; the file name shows which source it was; and the empty label shows that
    // the panel has heard of it. Loading reads files, hence 5 seconds instead of the default 2.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] {
        return manager->getState() == ombrixal::SoundManager::loaded
            && manager->getSourceFile().getFileName() == "Beta"
            && panel.getStatusLabel().getText().isEmpty();
    }, 5000));
    EXPECT_EQ (panel.getSourceMenu().getText(), "Beta");
    EXPECT_EQ (processor.getCurrentSource().getFileName(), "Beta");
    // "Beta" is index 1 of 2, so the next index wraps round to 0 and the previous one is 1 - 1 =
    // 0.
    EXPECT_EQ (panel.getNextSourceIndex(), 0);
    EXPECT_EQ (panel.getPreviousSourceIndex(), 0);

    // Another load (a preset, the host) moves the menu silently.
    processor.setSoundSource (root.sources().getChildFile ("Alpha"));
    // The load is started on the processor, not through the menu, so the test waits until the menu
    // text has caught up.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return panel.getSourceMenu().getText() == "Alpha"; }, 5000));
    EXPECT_EQ (panel.getSourceMenu().getSelectedId(), 1);
}

//==============================================================================
TEST_F (EditorFixture, PageToggleAndEffectSwitchShowTheirControls)
{
    auto& p = panel();
    EXPECT_TRUE (p.getMainPage().isVisible());
    EXPECT_FALSE (p.getAdvancePage().isVisible());

    // The synchronous notification runs the toggle's handlers before the call returns, so the
    // visibility can be checked without pumping messages.
    p.getPageToggle().setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (p.getMainPage().isVisible());
    EXPECT_TRUE (p.getAdvancePage().isVisible());

    // Looks up the advance page's control for an id, skipping the main page's knob that
    // Effects1Amount and Effects2Amount also have. isVisible reads the control's own flag, so a
    // hidden page would not change the answer. An id without a control there counts as not
    // visible.
    const auto slotVisible = [&] (const char* id)
    {
        for (auto* c : p.findControlsFor (id))
            if (p.getAdvancePage().isParentOf (c))
                return c->isVisible();
        return false;
    };

    EXPECT_TRUE (slotVisible ("Effects1Mode"));
    // The two effect slots use the same places on the page, as their rows in controlTable show, so
    // one of them must be hidden while the other shows.
    EXPECT_FALSE (slotVisible ("Effects2Rate"));
    p.getEffectSwitch().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (p.isShowingEffectsB());
    for (const char* id : { "Effects1Mode", "Effects1Amount", "Effects1Rate" })
        EXPECT_FALSE (slotVisible (id)) << id;
    for (const char* id : { "Effects2Mode", "Effects2Amount", "Effects2Rate" })
        EXPECT_TRUE (slotVisible (id)) << id;

    p.getPageToggle().setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (p.getMainPage().isVisible());
    EXPECT_FALSE (p.getAdvancePage().isVisible());

    // A reopened editor starts on the main page with slot A.
    openEditor();
    EXPECT_TRUE (panel().getMainPage().isVisible());
    // The editor before this one was closed with slot B still selected, so this shows that the
    // choice does not carry over to a new editor.
    EXPECT_FALSE (panel().isShowingEffectsB());
}

TEST_F (EditorFixture, BothPairsOfPresetButtonsStepThePresets)
{
    auto& presets = processor->getCore().getPresetManager();
    // Lies under the fixture's temporary root and may not exist yet, so it is created before
    // presets are saved into it.
    const auto folder = presets.getUserPresetsFolder();
    folder.createDirectory();
    // Three presets put "B" in the middle, with a neighbour on each side, so neither direction
    // depends on what happens at the ends of the list.
    for (const char* name : { "A", "B", "C" })
        presets.savePreset (folder.getChildFile (juce::String (name) + ".ozv"));
    presets.loadPreset (folder.getChildFile ("B.ozv"));
    ASSERT_EQ (presets.getCurrentPresetName(), "B");

    // Goes back to "B" before each click, so the four checks do not build on one another.
    // triggerClick only queues the click, so messages are pumped until the name changes. If it
    // does not change within 500 ms, "B" is returned and the caller's comparison fails.
    const auto nameAfter = [&] (juce::Button& button)
    {
        presets.loadPreset (folder.getChildFile ("B.ozv"));
        button.triggerClick();
        test::pumpMessagesUntil ([&] { return presets.getCurrentPresetName() != "B"; }, 500);
        return presets.getCurrentPresetName();
    };

    EXPECT_EQ (nameAfter (panel().getPreviousPresetButton()), "A");
    EXPECT_EQ (nameAfter (panel().getToolbar().previousButton), "A");
    EXPECT_EQ (nameAfter (panel().getNextPresetButton()), "C");
    EXPECT_EQ (nameAfter (panel().getToolbar().nextButton), "C");
    EXPECT_FALSE (panel().getNextPresetButton().getToggleState());
}

TEST_F (EditorFixture, TheLogoOpensOnlyTheProductsWebAddress)
{
    RecordingLauncher launcher;
    panel().setLauncher (launcher);
    panel().getLogoButton().triggerClick();
    // The click is delivered through the message queue, so the test waits for the recorder to
    // receive the address. Asserting here keeps the next line from reading an empty list.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return launcher.opened.size() == 1; }));
    // Both sides use toString (true), which includes the query parameters, so a difference there
    // is noticed as well.
    EXPECT_EQ (launcher.opened[0], processor->getCore().getPluginInfo().getWebsiteURL().toString (true));
    EXPECT_TRUE (launcher.revealed.isEmpty());
    // The recorder is a local that goes before the fixture's editor, so the panel must not be left
    // using it.
    panel().setLauncher (ombrixal::DesktopLauncher::getSystemLauncher());
}

TEST_F (EditorFixture, MeterTimerHandsChannelZeroToTheUpperMeter)
{
    mivo::mivo_PeakMeterModule* meterModule = nullptr;
    for (auto& m : processor->getCore().getModules())
        if (m->getModuleInfo().id == "PeakMeter")
            meterModule = dynamic_cast<mivo::mivo_PeakMeterModule*> (m.get());
    ASSERT_NE (meterModule, nullptr);

    // Prepared for the same block length that is processed below: one call with 4096 frames.
    meterModule->prepare ({ 48000.0, 2, 4096 });
    juce::AudioBuffer<float> block (2, 4096);
    block.clear();
    // The channels get clearly different levels, 0.5 and 0.1, so that meters fed from the wrong
    // channel would show a different bar.
    juce::FloatVectorOperations::fill (block.getWritePointer (0), 0.5f, 4096);
    juce::FloatVectorOperations::fill (block.getWritePointer (1), 0.1f, 4096);
    juce::MidiBuffer midi;
    ombrixal::ProcessContext context;
    context.numSamples = 4096;
    context.midi = &midi;
    meterModule->process (block, context);
    const auto levels = meterModule->getLevels();
    // Channel 0 is the louder one, so this also fixes which half of the pair belongs to it:
    // second, not first. The reference for the upper meter below depends on that.
    ASSERT_GT (levels.second, levels.first);

    // Called directly with the meter timer's id, so the test does not wait for a timer to fire.
    panel().timerCallback (mivo::MivoEditor::meterTimerId);

    // Compare each meter with a meter shown the expected level directly.
    auto& images = processor->getCore().getImageManager();
    const auto rendered = [&] (mivo::mivo_PeakMeter& m) { return m.createComponentSnapshot (m.getLocalBounds()); };
    // Draws a separate meter with the same size and images, set to the given level. Its snapshot
    // can then be compared pixel by pixel, without knowing how a level maps to a bar length.
    const auto reference = [&] (float level)
    {
        mivo::mivo_PeakMeter m;
        m.setBounds (0, 0, 226, 12);
        m.setImages (images.getImage (mivo::upperMeterBackgroundImage), images.getImage (mivo::meterFillImage));
        m.setLevel (level);
        return m.createComponentSnapshot (m.getLocalBounds());
    };
    const auto sameImage = [] (const juce::Image& a, const juce::Image& b, int& litDifferences)
    {
        // Counts the differing pixels along row 6 of the 12-pixel-high meter, enough to notice a
        // bar of another length. The width comes from the first image, so both must be equally
        // wide, as the two meters and the reference are at 226.
        litDifferences = 0;
        for (int x = 0; x < a.getWidth(); ++x)
            litDifferences += a.getPixelAt (x, 6) != b.getPixelAt (x, 6) ? 1 : 0;
    };

    int upperDiff = 0, lowerDiff = 0;
    sameImage (rendered (panel().getUpperMeter()), reference (levels.second), upperDiff);
    EXPECT_EQ (upperDiff, 0);
    // The lower meter shows a shorter bar than the upper one.
    sameImage (rendered (panel().getLowerMeter()), rendered (panel().getUpperMeter()), lowerDiff);
    EXPECT_GT (lowerDiff, 0);
}

TEST (EditorLifecycle, EditorsComeAndGoWithTheirProcessor)
{
    test::TemporaryRoot root;
    // Repeating the whole cycle in one process shows up anything that a destroyed processor or
    // editor leaves behind for the next one.
    for (int round = 0; round < 3; ++round)
    {
        auto processor = std::make_unique<OmbrixalMivoAudioProcessor>();
        processor->prepareToPlay (48000.0, 256);
        // Each pass deletes its editor at the end of the block while the processor lives on.
        // Messages are pumped first, so work queued while opening runs with the editor still
        // there.
        for (int reopen = 0; reopen < 2; ++reopen)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
            ASSERT_NE (editor, nullptr);
            test::pumpMessages (20);
        }
        // The host deletes the editor first; then the processor.
        std::unique_ptr<juce::AudioProcessorEditor> last (processor->createEditor());
        test::pumpMessages (20);
        last.reset();
        processor.reset();
        // Delivers whatever is still queued after both are gone, so a late callback that touches
        // the deleted editor or processor would run here, inside the test.
        test::pumpMessages (20);
    }
}
