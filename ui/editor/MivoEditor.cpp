// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/MivoEditor.h"

#include "BinaryData.h"
#include "core/OmbrixalMivoAudioProcessor.h"
#include "engine/synth/SynthModule.h"
#include "ui/editor/MivoDescriptions.h"
#include "ui/editor/MivoFonts.h"
#include "ui/kit/KitDrawing.h"

namespace mivo
{

namespace
{
    // Top of the main page in the editor. Children of that page count from here, so a knob at y
    // 148 sits at 333 in the editor, while the advance page starts at 0 and uses editor
    // coordinates as they are.
    constexpr int mainPageTop = 185;
    constexpr int filmStripFrames = 101;

    // The result is never null: data that does not parse gives an element named "empty", so
    // loadDrawables can dereference each result without a test.
    std::unique_ptr<juce::XmlElement> parseSvg (const char* data, int size)
    {
        auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));
        return xml != nullptr ? std::move (xml) : std::make_unique<juce::XmlElement> ("empty");
    }

    // ImageCache hands out a shared image for the same data while it is still cached, so opening
    // another editor need not decode the PNG again.
    juce::Image decode (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    // One knob of the main page. Only x varies, as placeMainPage gives all of them the same y and
    // size. The tooltip points at a string with static lifetime, so nothing here owns it.
    struct MainKnob
    {
        int x;
        const char* parameterID;
        const char* label;
        const juce::String* tooltip;
    };

    // placeMainPage reads one row for each element of mainKnobs, so that array must not be longer
    // than this table. Each of these parameters also has a knob on the advance page.
    const MainKnob mainKnobTable[] = {
        { 258, "SynthCutoff", "Filter", &descriptionCutoff },
        { 450, "ReverbMix", "Reverb", &descriptionWetDry },
        { 641, "Effects1Amount", "FX A", &descriptionEffectAmount },
        { 832, "Effects2Amount", "FX B", &descriptionEffectAmount },
        { 1023, "MovementDepth", "Movement", &descriptionWowFlutter },
        { 1213, "ResamplerSampleRate", "Resampler", &descriptionResample },
    };

    // The order matters: addAdsrSliders pairs entry i of such a list with adsrXs[i], and reads
    // exactly four.
    const char* const ampAdsrIDs[] = { "SynthAmpAttack", "SynthAmpDecay", "SynthAmpSustain", "SynthAmpRelease" };
    const char* const filterAdsrIDs[] = { "SynthFilterAttack", "SynthFilterDecay", "SynthFilterSustain",
                                          "SynthFilterRelease" };
    const int adsrXs[] = { 1331, 1381, 1431, 1481 };
} // namespace

// Controls are built first and dressed last. The place methods fill mainKnobs, advanceKnobs,
// adsrSliders and imageSwitches, and loadDrawables then walks those lists to hand out pictures. A
// control added to them after that point would stay without its picture.
MivoEditor::MivoEditor (OmbrixalMivoAudioProcessor& processorToUse, ombrixal::IPluginCore& coreToUse)
    : processor (processorToUse),
      core (coreToUse),
      toolbar (&coreToUse, baseWidth, baseHeight),
      previousPresetButton (&coreToUse.getValueTreeState()),
      nextPresetButton (&coreToUse.getValueTreeState()),
      effectSwitch (&coreToUse.getValueTreeState()),
      keyboard (processorToUse.getKeyboardState(), juce::MidiKeyboardComponent::horizontalKeyboard)
{
    // JUCE paints nothing behind an opaque component, so paint has to cover the whole area. That
    // is why paintBackground fills with black when the background image is not valid.
    setOpaque (true);
    juce::LookAndFeel::setDefaultLookAndFeel (&defaultLAF);

    // The pointer is null if the state has no such parameter, and the toolbar then keeps the index
    // it started with.
    if (auto* uiSize = core.getValueTreeState().getRawParameterValue ("GlobalUISize"))
        toolbar.editorInfo.setUISizeIndex ((int) uiSize->load());

    // placeTopBar has to come before loadImages, which cuts the meters' backgrounds out by the
    // bounds set there.
    layoutToolbarControls();
    placeTopBar();
    placeMainPage();
    placeAdvancePage();

    tooltipViewer.setFont (getTooltipFont());
    tooltipViewer.setColour (ombrixal::kitBackgroundColourId, editorTextColour);
    tooltipViewer.setAlwaysOnTop (true);
    addAndMakeVisible (tooltipViewer);
    // The true asks for events from all nested children too, so the viewer hears of the mouse over
    // knobs deep inside the pages and not just over the editor itself.
    addMouseListener (&tooltipViewer, true);

    keyboard.setSizeMode (3);
    // Both pages reach down over the keyboard's area. Staying on top keeps the keys in front of
    // whichever page is showing.
    keyboard.setAlwaysOnTop (true);
    addAndMakeVisible (keyboard);

    if (auto* manager = findSoundManager())
        manager->addChangeListener (this);

    refreshSourceList();
    // The controls of both effect slots lie on the same spots of the advance page, so one slot is
    // chosen before the editor is first shown.
    showEffectSlot (false);

    // Images go first: loadDrawables fetches them from the image manager by id.
    loadImages();
    loadDrawables();

    // The timer starts last, so its first tick finds the meters and their images in place.
    startTimer (meterTimerId, meterPeriodMs);
}

MivoEditor::~MivoEditor()
{
    // Stopped before anything is taken apart, so no tick arrives while the controls are being
    // released.
    stopTimer (meterTimerId);

    if (auto* manager = findSoundManager())
        manager->removeChangeListener (this);

    removeMouseListener (&tooltipViewer);
    toolbar.previousButton.removeListener (this);
    toolbar.nextButton.removeListener (this);

    // Controls outlive nothing they draw with: the ones on our own look-and-feels drop them
    // here, the rest go with their members in reverse order of declaration.
    for (auto* c : { (juce::Component*) &toolbar.uiSizeMenu, (juce::Component*) &toolbar.fileMenu,
                     (juce::Component*) &toolbar.presetMenu, (juce::Component*) &toolbar.secondPresetMenu,
                     (juce::Component*) &logoButton, (juce::Component*) &pageToggle, (juce::Component*) &sourceMenu })
        c->setLookAndFeel (nullptr);

    // The list holds plain pointers into advanceControls. They are still valid here, since members
    // are destroyed only after this body has run.
    for (auto* slider : adsrSliders)
        slider->setLookAndFeel (nullptr);

    // advanceControls mixes knobs, switches, labels, sliders and menus. The cast picks out the
    // menus, which addModeMenu put on look-and-feels that are members of this editor.
    for (auto& control : advanceControls)
        if (auto* menu = dynamic_cast<ombrixal::Ombrixal_ComboBox*> (control.get()))
            menu->setLookAndFeel (nullptr);
}

//==============================================================================
void MivoEditor::layoutToolbarControls()
{
    struct MenuPlacement
    {
        juce::ComboBox& menu;
        Mivo_ComboBoxLAF& laf;
        juce::Rectangle<int> bounds;
    };

    const MenuPlacement topMenus[] = {
        { toolbar.uiSizeMenu, uiSizeMenuLAF, { 936, 28, 28, 20 } },
        { toolbar.fileMenu, fileMenuLAF, { 978, 22, 29, 29 } },
        { toolbar.presetMenu, presetMenuLAF, { 1023, 13, 297, 50 } },
    };

    for (const auto& placement : topMenus)
    {
        placement.laf.comboFont = getHeaderFont();
        // Ids 0 and 1 are none of juce::ComboBox's own colour ids, so this pair leaves the box's
        // normal colours alone.
        placement.menu.setColour (0, iconRecolourFrom);
        placement.menu.setColour (1, iconRecolourTo);
        placement.menu.setBounds (placement.bounds);
        addAndMakeVisible (placement.menu);
    }

    // The preset menus draw no icon: their look goes on now, the icon menus' with their drawings.
    setPopupMenuColours (presetMenuLAF);
    toolbar.presetMenu.setLookAndFeel (&presetMenuLAF);

    // The two arrows are stacked over the right end of the preset menu, which spans x 1023 to 1320
    // and y 13 to 63: one covers y 13 to 38, the other 38 to 63. Being added after the menu, they
    // lie in front of it and get the clicks there.
    auto& upArrow = toolbar.previousButton;
    auto& downArrow = toolbar.nextButton;
    upArrow.setBounds (1285, 13, 30, 25);
    downArrow.setBounds (1285, 38, 30, 25);

    for (auto* arrow : { &upArrow, &downArrow })
    {
        // The editor takes the toolbar's place as listener, so the toolbar does not handle the
        // same click as well.
        arrow->removeListener (&toolbar);
        arrow->addListener (this);
        addAndMakeVisible (arrow);
    }

    // Prepared here but not yet shown: placeMainPage makes it a child of the main page. Its bounds
    // are therefore relative to that page, and y 5 means 190 in the editor.
    auto& second = toolbar.secondPresetMenu;
    secondPresetMenuLAF.comboFont = getMainPresetFont();
    secondPresetMenuLAF.textJustification = juce::Justification::centredLeft;
    setPopupMenuColours (secondPresetMenuLAF);
    second.setColour (juce::ComboBox::textColourId, editorTextColour);
    second.setColour (juce::ComboBox::arrowColourId, ombrixal::kitTextColour());
    second.setLookAndFeel (&secondPresetMenuLAF);
    second.setBounds (455, 5, 525, 75);
}

void MivoEditor::placeTopBar()
{
    logoButton.setBounds (27, 21, 62, 32);
    logoButton.onClick = [this] { openWebSite(); };
    addAndMakeVisible (logoButton);

    captionLabel.setText ("MIVO", juce::dontSendNotification);
    captionLabel.setJustificationType (juce::Justification::centredLeft);
    captionLabel.setFont (getCaptionFont());
    captionLabel.setColour (juce::Label::textColourId, editorTextColour);
    captionLabel.setBounds (101, 19, 120, 40);
    addAndMakeVisible (captionLabel);

    pageToggle.setBounds (898, 23, 25, 28);
    pageToggle.addListener (this);
    addAndMakeVisible (pageToggle);

    // loadImages uses these bounds a second time, as the areas to cut from the main background, so
    // moving a meter moves its cut as well.
    upperMeter.setBounds (1334, 22, 226, 12);
    lowerMeter.setBounds (1334, 41, 226, 12);
    addAndMakeVisible (upperMeter);
    addAndMakeVisible (lowerMeter);

    // A fully transparent outline hides the frame a GroupComponent would otherwise draw around the
    // page.
    for (auto* page : { &mainPage, &advancePage })
        page->setColour (juce::GroupComponent::outlineColourId, juce::Colours::transparentWhite);

    // The main page starts visible and the advance page hidden, which matches an untoggled
    // pageToggle: paintBackground picks the background from that same state.
    addAndMakeVisible (mainPage);
    addChildComponent (advancePage);
}

void MivoEditor::placeMainPage()
{
    auto* tree = &core.getValueTreeState();

    mainPage.addAndMakeVisible (toolbar.secondPresetMenu);

    // Only positions are given. On this page y -28 means 157 in the editor, and JUCE clips a child
    // to its parent, so whatever part of a button lies above the page's top is not drawn.
    const struct { ombrixal::Ombrixal_ToggleButton& button; juce::Point<int> topLeft; } presetButtons[] = {
        { previousPresetButton, { 964, -28 } },
        { nextPresetButton, { 1028, -56 } },
    };

    for (const auto& entry : presetButtons)
    {
        entry.button.setButtonText ({});
        // These act as push buttons: a click reaches the listener but leaves the toggle state as
        // it was.
        entry.button.setClickingTogglesState (false);
        entry.button.setTopLeftPosition (entry.topLeft);
        entry.button.addListener (this);
        mainPage.addAndMakeVisible (entry.button);
    }

    for (size_t i = 0; i < mainKnobs.size(); ++i)
    {
        const auto& row = mainKnobTable[i];
        auto knob = std::make_unique<ombrixal::Ombrixal_SliderComposite> (tree);
        // The component ID is what findControlsFor compares, so it has to be the parameter's ID.
        knob->setComponentID (row.parameterID);
        knob->setLabelText (row.label);
        knob->attachToParameter (row.parameterID);
        applyMainKnobStyle (*knob);
        knob->setTooltip (*row.tooltip);
        knob->setBounds (row.x, 148, 120, 175);
        mainPage.addAndMakeVisible (*knob);
        // Adding a component to a page does not pass on ownership. The array keeps the knob alive,
        // and moving the pointer does not move the knob itself.
        mainKnobs[i] = std::move (knob);
    }

    statusLabel.setJustificationType (juce::Justification::centred);
    statusLabel.setFont (getHeaderFont());
    statusLabel.setColour (juce::Label::textColourId, editorTextColour);
    statusLabel.setText ({}, juce::dontSendNotification);
    statusLabel.setBounds (1128, 5, 120, 70);
    mainPage.addAndMakeVisible (statusLabel);
}

// Builds the page in groups from the local helpers below. Coordinates equal editor coordinates,
// because resized lays this page over the whole editor. What the add methods create is owned by
// advanceControls, while effectSwitch and sourceMenu are members and are set up by hand.
void MivoEditor::placeAdvancePage()
{
    auto& page = advancePage;

    auto knob = [&] (const char* id, int x, int y, const char* label) -> ombrixal::Ombrixal_SliderComposite&
    {
        return addAdvanceKnob (&page, id, { x, y, 120, 150 }, label);
    };

    // Puts two knobs in the place of one. Their bounds start at (0, 0) because they count from the
    // holder, which carries the position on the page.
    auto pair = [&] (const char* primaryID, const char* alternateID, int x, int y,
                     const char* primaryLabel, const char* alternateLabel)
    {
        auto holder = std::make_unique<ombrixal::Ombrixal_AltComponent>();
        holder->setBounds (x, y, 120, 150);
        page.addAndMakeVisible (*holder);
        // The holder adds them itself: the alternate one hidden.
        auto& primary = addAdvanceKnob (nullptr, primaryID, { 0, 0, 120, 150 }, primaryLabel);
        auto& alternate = addAdvanceKnob (nullptr, alternateID, { 0, 0, 120, 150 }, alternateLabel);
        // The holder gets plain pointers; both knobs stay owned by advanceControls, as the holder
        // itself is.
        holder->setPrimary (&primary);
        holder->setAlternate (&alternate);
        advanceControls.push_back (std::move (holder));
    };

    auto caption = [&] (int x, int y, int w, int h, const char* text)
    {
        addLabel (page, { x, y, w, h }, text, getSmallLabelFont());
    };

    auto header = [&] (int x, int y, int w, int h, const char* text) -> ombrixal::Ombrixal_Label&
    {
        return addLabel (page, { x, y, w, h }, text, getHeaderFont());
    };

    // Turns a component a quarter turn anticlockwise about its own centre. The centre is read
    // once, so the bounds must be set before. The header at (1236, 222) sized 124 by 30 has its
    // centre at (1298, 237) and so shows 30 wide and 124 high, from (1283, 175).
    auto rotate = [] (juce::Component& c)
    {
        const auto centre = c.getBounds().getCentre().toFloat();
        c.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y));
    };

    knob ("ReverbMix", 68, 135, "Dry/Wet").setTooltip (descriptionWetDry);
    // During a drag this slider holds back its change message until the mouse is released, so the
    // decay changes once per drag and not at every step.
    knob ("ReverbDecay", 180, 135, "Decay").getKnob().setChangeNotificationOnlyOnRelease (true);
    addModeMenu ("ReverbMode", reverbModeLAF).setBounds (80, 125, 200, 30);

    auto& amountA = knob ("Effects1Amount", 353, 135, "Amount");
    amountA.setTooltip (descriptionEffectAmount);
    auto& rateA = knob ("Effects1Rate", 465, 135, "Rate");
    auto& modeA = addModeMenu ("Effects1Mode", effects1ModeLAF);
    modeA.setBounds (363, 125, 200, 30);
    // Gathers the slot's three controls so they can be shown or hidden as one. The pointers own
    // nothing.
    effects1Controls = { &amountA, &rateA, &modeA };

    // Same coordinates as the first slot's controls, so the two sets must not be visible together.
    auto& amountB = knob ("Effects2Amount", 353, 135, "Amount");
    amountB.setTooltip (descriptionEffectAmount);
    auto& rateB = knob ("Effects2Rate", 465, 135, "Rate");
    auto& modeB = addModeMenu ("Effects2Mode", effects2ModeLAF);
    modeB.setBounds (363, 125, 200, 30);
    effects2Controls = { &amountB, &rateB, &modeB };

    // Not attached to a parameter here, unlike the switches from addSwitch: its clicks come to
    // this editor as listener. It still goes into imageSwitches, since loadDrawables gives
    // pictures only to the switches listed there.
    effectSwitch.setButtonText ({});
    effectSwitch.setTopLeftPosition (456, 279);
    effectSwitch.setSize (26, 15);
    effectSwitch.addListener (this);
    page.addAndMakeVisible (effectSwitch);
    imageSwitches.push_back ({ &effectSwitch, horizontalSwitchOffImage, horizontalSwitchOnImage });
    caption (436, 268, 20, 30, "A");
    caption (484, 268, 20, 30, "B");

    knob ("MovementDepth", 638, 135, "Amount");
    knob ("MovementRate", 750, 135, "Rate");
    header (638, 125, 232, 30, "Movement");
    addSwitch ("MovementMode", { 741, 279 }, horizontalSwitchOffImage, horizontalSwitchOnImage);
    caption (721, 268, 20, 30, "A");
    caption (769, 268, 20, 30, "B");

    // Each band shares one spot between its gain, the primary knob, and its frequency, the
    // alternate one.
    pair ("EQGain1", "EQFrequency1", 923, 135, "Low", "Low");
    pair ("EQGain2", "EQFrequency2", 1035, 135, "Mid", "Mid");
    pair ("EQGain3", "EQFrequency3", 1147, 135, "High", "High");
    header (923, 125, 344, 30, "EQ");
    rotate (header (1236, 222, 124, 30, "Amp ADSR"));
    addAdsrSliders (ampAdsrIDs, 178);

    knob ("ResamplerSampleRate", 68, 322, "Resample").setTooltip (descriptionResample);
    addSwitch ("ResamplerPreFilter", { 105, 463 }, dotSwitchOffImage, dotSwitchOnImage);
    addSwitch ("ResamplerPostFilter", { 131, 463 }, dotSwitchOffImage, dotSwitchOnImage);
    addLabel (page, { 201, 342, 100, 30 }, "Half Speed", getLabelFont());
    addSwitch ("SynthHalfSpeed", { 242, 393 }, verticalSwitchOffImage, verticalSwitchOnImage);
    addLabel (page, { 300, 342, 100, 30 }, "Reverse", getLabelFont());
    addSwitch ("SynthReverse", { 339, 393 }, verticalSwitchOffImage, verticalSwitchOnImage);
    knob ("SynthSourceGain", 413, 322, "Gain");
    knob ("SynthStartPosition", 526, 322, "Start");
    knob ("SynthVelocityCurve", 638, 322, "Velocity");
    knob ("SynthRandomPan", 750, 322, "Random Pan");

    // This menu picks a sound source and is not attached to a parameter here, so the editor
    // listens to it directly. Its entries come from refreshSourceList, which the constructor calls
    // once the pages are built.
    sourceMenu.setColour (juce::ComboBox::textColourId, editorTextColour);
    sourceMenu.setColour (juce::ComboBox::arrowColourId, editorTextColour);
    sourceMenuLAF.comboFont = getHeaderFont();
    sourceMenuLAF.showArrow = true;
    sourceMenuLAF.textJustification = juce::Justification::centred;
    sourceMenu.setLookAndFeel (&sourceMenuLAF);
    sourceMenu.setBounds (437, 310, 410, 30);
    sourceMenu.addListener (this);
    page.addAndMakeVisible (sourceMenu);

    pair ("SynthCutoff", "SynthQ", 923, 322, "Lowpass", "Q");
    pair ("HPFCutoff", "HPFQ", 1035, 322, "Highpass", "Highpass");
    // The captions at either side name the switch's two ends. The high-pass switch below repeats
    // the layout 112 further right, the same step as between the two knob pairs.
    addSwitch ("SynthSlope", { 970, 466 }, horizontalSwitchOffImage, horizontalSwitchOnImage);
    caption (950, 456, 20, 30, "12");
    caption (998, 456, 20, 30, "24");
    addSwitch ("HPFSlope", { 1082, 466 }, horizontalSwitchOffImage, horizontalSwitchOnImage);
    caption (1062, 456, 20, 30, "12");
    caption (1110, 456, 20, 30, "24");
    knob ("SynthEnvAmount", 1147, 322, "Envelope");
    header (923, 310, 344, 30, "Filter");
    // Same x positions as the amp sliders but 150 lower, so the two groups line up in columns.
    addAdsrSliders (filterAdsrIDs, 328);
    rotate (header (1236, 369, 124, 30, "Filter ADSR"));
}

// Creates a knob attached to its parameter and returns a reference for further setup. A null
// parent leaves it without one, for the case where an Ombrixal_AltComponent is to take it in.
ombrixal::Ombrixal_SliderComposite& MivoEditor::addAdvanceKnob (juce::Component* parent, const juce::String& parameterID,
                                                                 juce::Rectangle<int> bounds, const juce::String& label)
{
    auto knob = std::make_unique<ombrixal::Ombrixal_SliderComposite> (&core.getValueTreeState());
    knob->setComponentID (parameterID);
    knob->setLabelText (label);
    knob->attachToParameter (parameterID);
    applyAdvanceKnobStyle (*knob);
    knob->setBounds (bounds);
    if (parent != nullptr)
        parent->addAndMakeVisible (*knob);

    // The reference stays valid when advanceControls grows, because the vector moves only the
    // owning pointers and never the knobs.
    auto& result = *knob;
    // Has to come before the move below, after which get() would return null. loadDrawables needs
    // this second list to reach the knobs by their own type.
    advanceKnobs.push_back (knob.get());
    advanceControls.push_back (std::move (knob));
    return result;
}

// Takes image ids and not images, because the pictures are loaded only after the pages are built.
// Until loadDrawables runs, the switch has just its position and its parameter.
ombrixal::Ombrixal_ToggleButton& MivoEditor::addSwitch (const juce::String& parameterID, juce::Point<int> topLeft,
                                                         MivoImageId offImage, MivoImageId onImage)
{
    auto button = std::make_unique<ombrixal::Ombrixal_ToggleButton> (&core.getValueTreeState());
    button->setComponentID (parameterID);
    button->attachToParameter (parameterID);
    button->setButtonText ({});
    button->setTopLeftPosition (topLeft);
    advancePage.addAndMakeVisible (*button);

    auto& result = *button;
    imageSwitches.push_back ({ button.get(), offImage, onImage });
    advanceControls.push_back (std::move (button));
    return result;
}

// Labels get no component ID and go into no second list, so their text and font must be complete
// here.
ombrixal::Ombrixal_Label& MivoEditor::addLabel (juce::Component& parent, juce::Rectangle<int> bounds,
                                                 const juce::String& text, juce::Font font)
{
    auto label = std::make_unique<ombrixal::Ombrixal_Label>();
    label->setText (text, juce::dontSendNotification);
    label->setFont (font);
    label->setBounds (bounds);
    parent.addAndMakeVisible (*label);

    auto& result = *label;
    advanceControls.push_back (std::move (label));
    return result;
}

// Leaves the bounds to the caller. The look-and-feel is changed as well as used, so each menu is
// given one of its own, and it has to stay alive until the destructor detaches it.
ombrixal::Ombrixal_ComboBox& MivoEditor::addModeMenu (const juce::String& parameterID, Mivo_ComboBoxLAF& laf)
{
    auto menu = std::make_unique<ombrixal::Ombrixal_ComboBox> (&core.getValueTreeState());
    menu->setComponentID (parameterID);
    menu->attachToParameter (parameterID);
    laf.comboFont = getHeaderFont();
    laf.showArrow = true;
    laf.textJustification = juce::Justification::centred;
    menu->setLookAndFeel (&laf);
    advancePage.addAndMakeVisible (*menu);

    auto& result = *menu;
    advanceControls.push_back (std::move (menu));
    return result;
}

// Expects a list of at least four IDs. The four sliders share y and size, and with steps of 50 and
// a width of 42 there is a gap of 8 between neighbours. Their look follows in loadDrawables, once
// the thumb image is there.
void MivoEditor::addAdsrSliders (const char* const* parameterIDs, int y)
{
    for (int i = 0; i < 4; ++i)
    {
        auto slider = std::make_unique<ombrixal::Ombrixal_Slider> (&core.getValueTreeState(), false);
        slider->setComponentID (parameterIDs[i]);
        slider->setSliderStyle (juce::Slider::LinearVertical);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->attachToParameter (parameterIDs[i]);
        slider->setBounds (adsrXs[i], y, 42, 124);
        advancePage.addAndMakeVisible (*slider);

        adsrSliders.push_back (slider.get());
        advanceControls.push_back (std::move (slider));
    }
}

// Differs from the advance page's style in the font and in the label offset, 5 here against 20
// there.
void MivoEditor::applyMainKnobStyle (ombrixal::Ombrixal_SliderComposite& knob)
{
    knob.setLabelPosition (ombrixal::Ombrixal_SliderComposite::labelAbove);
    knob.setFont (getHeaderFont());
    knob.setLabelOffset (5);
}

void MivoEditor::applyAdvanceKnobStyle (ombrixal::Ombrixal_SliderComposite& knob)
{
    knob.setLabelPosition (ombrixal::Ombrixal_SliderComposite::labelAbove);
    knob.setFont (getLabelFont());
    knob.setLabelOffset (20);
}

//==============================================================================
void MivoEditor::loadImages()
{
    auto& images = core.getImageManager();

    // The order of rows counts in one place: the main background has to stand before the meter
    // fill, because handling the fill reads that background back from the image manager.
    const struct { MivoImageId id; const char* data; int size; } pngs[] = {
        { backgroundBottomImage, BinaryData::Background_bottom_png, BinaryData::Background_bottom_pngSize },
        { backgroundAdvanceImage, BinaryData::Background_advance_tab_png, BinaryData::Background_advance_tab_pngSize },
        { backgroundMainImage, BinaryData::Background_main_tab_png, BinaryData::Background_main_tab_pngSize },
        { advanceKnobStripImage, BinaryData::Gold_part_strip_png, BinaryData::Gold_part_strip_pngSize },
        { horizontalSwitchOffImage, BinaryData::Horizontal_switch_left_png, BinaryData::Horizontal_switch_left_pngSize },
        { horizontalSwitchOnImage, BinaryData::Horizontal_switch_right_png, BinaryData::Horizontal_switch_right_pngSize },
        { dotSwitchOnImage, BinaryData::Glowing_dots_1_png, BinaryData::Glowing_dots_1_pngSize },
        { dotSwitchOffImage, BinaryData::Glowing_dots_2_png, BinaryData::Glowing_dots_2_pngSize },
        { verticalSwitchOffImage, BinaryData::Vertical_switch_bottom_png, BinaryData::Vertical_switch_bottom_pngSize },
        { verticalSwitchOnImage, BinaryData::Vertical_switch_top_png, BinaryData::Vertical_switch_top_pngSize },
        { adsrThumbImage, BinaryData::Slider_png, BinaryData::Slider_pngSize },
        { mainKnobStripImage, BinaryData::Main_knob_strip_png, BinaryData::Main_knob_strip_pngSize },
        { previousPresetIdleImage, BinaryData::Button_Left_idle_png, BinaryData::Button_Left_idle_pngSize },
        { previousPresetPressedImage, BinaryData::Button_Left_pressed_png, BinaryData::Button_Left_pressed_pngSize },
        { nextPresetIdleImage, BinaryData::Button_right_idle_png, BinaryData::Button_right_idle_pngSize },
        { nextPresetPressedImage, BinaryData::Button_right_pressed_png, BinaryData::Button_right_pressed_pngSize },
        { meterFillImage, BinaryData::meter_png, BinaryData::meter_pngSize },
        { cleanKeyIdleImage, BinaryData::Key_clean_out_png, BinaryData::Key_clean_out_pngSize },
        { cleanKeyPressedImage, BinaryData::Key_clean_in_png, BinaryData::Key_clean_in_pngSize },
        { bothCutKeyIdleImage, BinaryData::Mivo_both_cut_out_png, BinaryData::Mivo_both_cut_out_pngSize },
        { bothCutKeyPressedImage, BinaryData::Mivo_both_cut_in_png, BinaryData::Mivo_both_cut_in_pngSize },
        { leftCutKeyIdleImage, BinaryData::Key_left_cut_out_png, BinaryData::Key_left_cut_out_pngSize },
        { leftCutKeyPressedImage, BinaryData::Key_left_cut_in_png, BinaryData::Key_left_cut_in_pngSize },
        { rightCutKeyIdleImage, BinaryData::Mivo_right_cut_out_png, BinaryData::Mivo_right_cut_out_pngSize },
        { rightCutKeyPressedImage, BinaryData::Mivo_right_cut_in_png, BinaryData::Mivo_right_cut_in_pngSize },
        { blackKeyIdleImage, BinaryData::Minor_idle_png, BinaryData::Minor_idle_pngSize },
        { blackKeyPressedImage, BinaryData::Minor_pressed_png, BinaryData::Minor_pressed_pngSize },
    };

    for (const auto& png : pngs)
    {
        images.addImage (png.id, decode (png.data, png.size));

        // The meters' backgrounds are the main background's pixels under them.
        if (png.id == meterFillImage)
        {
            const auto background = images.getImage (backgroundMainImage);
            // Takes editor coordinates as image pixels, so the cut fits when the background is as
            // large as the unscaled editor. getClippedImage only refers to the larger image;
            // createCopy gives the strip pixels of its own. A background that is not valid gives a
            // null image.
            const auto cut = [&background] (juce::Rectangle<int> area)
            {
                return background.isValid() ? background.getClippedImage (area).createCopy() : juce::Image();
            };
            images.addImage (upperMeterBackgroundImage, cut (upperMeter.getBounds()));
            images.addImage (lowerMeterBackgroundImage, cut (lowerMeter.getBounds()));
        }
    }
}

// Hands the pictures to controls that already exist. Each look-and-feel gets its drawings before
// it is set on its control, so the control is never painted with one that has none.
void MivoEditor::loadDrawables()
{
    using namespace BinaryData;
    auto& images = core.getImageManager();
    // Returning by value is cheap: a juce::Image is a counted reference to shared pixels.
    const auto image = [&images] (MivoImageId id) { return images.getImage (id); };

    const auto settingsIdle = parseSvg (Settings_icon_idle_svg, Settings_icon_idle_svgSize);
    const auto settingsClicked = parseSvg (Settings_icon_clicked_svg, Settings_icon_clicked_svgSize);
    const auto settingsHover = parseSvg (Settings_icon_hover_svg, Settings_icon_hover_svgSize);
    // The three-part calls here all take idle, clicked, hover in that order. Swapping two would
    // still compile and just show the wrong drawing.
    uiSizeMenuLAF.setDrawables (*settingsIdle, *settingsClicked, *settingsHover);
    toolbar.uiSizeMenu.setLookAndFeel (&uiSizeMenuLAF);

    const auto saveIdle = parseSvg (Save_icon_idle_svg, Save_icon_idle_svgSize);
    const auto saveClicked = parseSvg (Save_icon_clicked_svg, Save_icon_clicked_svgSize);
    const auto saveHover = parseSvg (Save_icon_hover_svg, Save_icon_hover_svgSize);
    fileMenuLAF.setDrawables (*saveIdle, *saveClicked, *saveHover);
    toolbar.fileMenu.setLookAndFeel (&fileMenuLAF);

    const auto upIdle = parseSvg (arrow_up_icon_svg, arrow_up_icon_svgSize);
    const auto upClicked = parseSvg (arrow_up_icon_clicked_svg, arrow_up_icon_clicked_svgSize);
    const auto upHover = parseSvg (arrow_up_icon_hover_svg, arrow_up_icon_hover_svgSize);
    // The arrow buttons take their drawings themselves, with no look-and-feel in between, so the
    // destructor has none to detach from them.
    toolbar.previousButton.setDrawables (*upIdle, *upClicked, *upHover);

    const auto downIdle = parseSvg (arrow_down_icon_svg, arrow_down_icon_svgSize);
    const auto downClicked = parseSvg (arrow_down_icon_clicked_svg, arrow_down_icon_clicked_svgSize);
    const auto downHover = parseSvg (arrow_down_icon_hover_svg, arrow_down_icon_hover_svgSize);
    toolbar.nextButton.setDrawables (*downIdle, *downClicked, *downHover);

    const auto logoIdle = parseSvg (Ombrixal_logo_idle_svg, Ombrixal_logo_idle_svgSize);
    const auto logoClicked = parseSvg (Ombrixal_logo_idle_clicked_svg, Ombrixal_logo_idle_clicked_svgSize);
    const auto logoHover = parseSvg (Ombrixal_logo_idle_hover_svg, Ombrixal_logo_idle_hover_svgSize);
    logoLAF.setDrawables (*logoIdle, *logoClicked, *logoHover);
    logoButton.setLookAndFeel (&logoLAF);

    const auto pageOff = parseSvg (Advance_tab_icon_idle_svg, Advance_tab_icon_idle_svgSize);
    const auto pageOn = parseSvg (Advance_tab_icon_clicked_svg, Advance_tab_icon_clicked_svgSize);
    // The page toggle has drawings for off and on only, with none for hover.
    pageToggleLAF.setDrawables (*pageOff, *pageOn);
    pageToggle.setLookAndFeel (&pageToggleLAF);

    keyboard.setCleanKeyImages (image (cleanKeyIdleImage), image (cleanKeyPressedImage));
    keyboard.setLeftCutKeyImages (image (leftCutKeyIdleImage), image (leftCutKeyPressedImage));
    keyboard.setRightCutKeyImages (image (rightCutKeyIdleImage), image (rightCutKeyPressedImage));
    keyboard.setBothCutKeyImages (image (bothCutKeyIdleImage), image (bothCutKeyPressedImage));
    keyboard.setBlackKeyImages (image (blackKeyIdleImage), image (blackKeyPressedImage));

    // Both knob strips are cut by the same frame count, so a replacement strip must hold 101
    // frames too or the constant has to change with it.
    for (auto& knob : mainKnobs)
        knob->setFilmStrip (image (mainKnobStripImage), filmStripFrames, true, 0);

    for (auto* knob : advanceKnobs)
        knob->setFilmStrip (image (advanceKnobStripImage), filmStripFrames, true, 0);

    // One look-and-feel serves all eight sliders of the two envelopes.
    adsrLAF.setFilmStrip (image (adsrThumbImage), 1);
    for (auto* slider : adsrSliders)
        slider->setLookAndFeel (&adsrLAF);

    for (const auto& entry : imageSwitches)
        entry.button->setImages (image (entry.offImage), image (entry.onImage), true);

    // The preset buttons are not in imageSwitches, so they get their idle and pressed pictures
    // here.
    previousPresetButton.setImages (image (previousPresetIdleImage), image (previousPresetPressedImage), true);
    nextPresetButton.setImages (image (nextPresetIdleImage), image (nextPresetPressedImage), true);

    upperMeter.setImages (image (upperMeterBackgroundImage), image (meterFillImage));
    lowerMeter.setImages (image (lowerMeterBackgroundImage), image (meterFillImage));
}

//==============================================================================
void MivoEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    mainPage.setBounds (0, mainPageTop, w, h - mainPageTop);
    advancePage.setBounds (0, 0, w, h);
    tooltipViewer.setBounds (0, 515, w, 35);
    keyboard.setBounds (16, h - 189, 1558, 190);
    keyboard.setKeyWidth (30.0f);
}

void MivoEditor::paint (juce::Graphics& g)
{
    // Device pixels per editor unit, with the display's scaling and any transform on the editor
    // included.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // At a scale of 1 a copy would gain nothing, so the layers are drawn directly. Writing the
    // second test as a negated comparison also sends a scale that is not a number down this path.
    if (std::abs (scale - 1.0f) < 1.0e-4f || ! (scale > 0.0f))
    {
        paintBackground (g);
        return;
    }

    // Scaled, the two background layers are flattened once per page and size into one opaque
    // copy at device size, which each repaint then only copies.
    const auto width = juce::roundToInt ((float) getWidth() * scale);
    const auto height = juce::roundToInt ((float) getHeight() * scale);
    const auto advance = pageToggle.getToggleState();

    if (width <= 0 || height <= 0)
        return;

    // Size and page are the whole key of the copy. An image swapped in the image manager later
    // would not show until one of them changes.
    if (flatBackground.getWidth() != width || flatBackground.getHeight() != height || flatBackgroundIsAdvance != advance)
    {
        flatBackground = juce::Image (juce::Image::RGB, width, height, true);
        flatBackgroundIsAdvance = advance;
        juce::Graphics flat (flatBackground);
        // Lets paintBackground keep working in editor units: at scale 1.5 an editor 1000 wide
        // fills the 1500 pixels of the copy.
        flat.addTransform (juce::AffineTransform::scale (scale));
        paintBackground (flat);
    }

    const juce::Graphics::ScopedSaveState state (g);
    // Low quality is enough, as the pixels map about one to one. The saved state above undoes the
    // setting on return.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // The inverse scale cancels the one already in the context: 1500 pixels become 1000 units,
    // which land on 1500 device pixels again.
    g.drawImageTransformed (flatBackground, juce::AffineTransform::scale (1.0f / scale));
}

// Draws both layers in editor units, for the screen or for the flat copy. The page's background is
// stretched over the whole editor, then the bottom image goes on top at its own size.
void MivoEditor::paintBackground (juce::Graphics& g)
{
    auto& images = core.getImageManager();
    const auto& background = images.getImage (pageToggle.getToggleState() ? backgroundAdvanceImage : backgroundMainImage);

    if (background.isValid())
        ombrixal::kitdrawing::drawImageWithin (g, background, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    else
        g.fillAll (juce::Colours::black);

    const auto& overlay = images.getImage (backgroundBottomImage);
    // Anchored to the lower edge: an overlay 200 high in an editor 800 high starts at y 600.
    if (overlay.isValid())
        ombrixal::kitdrawing::drawImage (g, overlay, overlay.getBounds().withY (getHeight() - overlay.getHeight()), overlay.getBounds());
}

// Searches both pages to any depth, hidden controls included, main page first. "SynthCutoff" gives
// the main knob and then the one inside the advance page's pair, "ReverbDecay" just one, an
// unknown ID an empty array. The top bar is not searched, and the pointers stay owned by the
// editor.
juce::Array<juce::Component*> MivoEditor::findControlsFor (const juce::String& parameterID)
{
    juce::Array<juce::Component*> found;

    // A std::function, so that the lambda can call itself by name. It does not look inside a
    // control that matched, but it does go through holders with another ID or none.
    std::function<void (juce::Component&)> search = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (child->getComponentID() == parameterID)
                found.add (child);
            else
                search (*child);
        }
    };

    search (mainPage);
    search (advancePage);
    return found;
}

} // namespace mivo
