// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IPluginCore.h"
#include "ui/editor/MivoImageId.h"
#include "ui/editor/Mivo_ComboBoxLAF.h"
#include "ui/editor/Mivo_TextButtonLAF.h"
#include "ui/editor/Mivo_ToggleButtonLAF.h"
#include "ui/editor/mivo_MIDIKeyboard.h"
#include "ui/editor/mivo_PeakMeter.h"
#include "ui/kit/DesktopLauncher.h"
#include "ui/kit/KitDrawing.h"
#include "ui/kit/Ombrixal_AltComponent.h"
#include "ui/kit/Ombrixal_ComboBox.h"
#include "ui/kit/Ombrixal_DefaultLAF.h"
#include "ui/kit/Ombrixal_Label.h"
#include "ui/kit/Ombrixal_SliderComposite.h"
#include "ui/kit/Ombrixal_SliderLAF.h"
#include "ui/kit/Ombrixal_TextButton.h"
#include "ui/kit/Ombrixal_ToggleButton.h"
#include "ui/kit/PresetManagerToolbar.h"
#include "ui/kit/TooltipViewer.h"

#include <array>
#include <memory>
#include <vector>

class OmbrixalMivoAudioProcessor;

namespace ombrixal
{
class SoundManager;
}

namespace mivo
{

/** The product's main panel, always laid out at 1590 x 750: the top bar with logo, page switch,
    window, file and preset menus and two meters; the main and advance pages; the tooltip strip
    and the on-screen keyboard. Every parameter-bound control carries its parameter identifier as
    its component id. Message thread only.
*/
class MivoEditor : public juce::Component,
                   public juce::ComboBox::Listener,
                   public juce::Button::Listener,
                   public juce::MultiTimer,
                   public juce::ChangeListener
{
public:
    static constexpr int meterTimerId = 0;
    static constexpr int sourceListTimerId = 1;
    static constexpr int meterPeriodMs = 16;
    static constexpr int baseWidth = 1590;
    static constexpr int baseHeight = 750;

    /** [message thread] The processor and its core must outlive the panel. */
    MivoEditor (OmbrixalMivoAudioProcessor& processor, ombrixal::IPluginCore& core);
    ~MivoEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* menu) override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback (int timerID) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** [message thread] Re-reads the Sources folder; changes the menu only when the list differs. */
    void refreshSourceList();

    /** The sub-folder names of the Sources folder, hidden ones included, in natural order. */
    juce::StringArray findSourceNames();

    /** Indices in the source list after and before the current source, wrapping; 0 when unlisted. */
    int getNextSourceIndex();
    int getPreviousSourceIndex();

    /** [message thread] Shows the effect slot B controls when true, slot A otherwise. */
    void showEffectSlot (bool showB);
    bool isShowingEffectsB() const { return showingEffectsB; }

    /** [message thread] Opens the product's web address through the launcher. */
    void openWebSite();

    /** [message thread] Where the logo's web address goes; the system's launcher unless replaced.
        Also handed to the toolbar. The launcher must outlive the panel. */
    void setLauncher (ombrixal::DesktopLauncher& newLauncher);

    ombrixal::EditorInfo& getEditorInfo() { return toolbar.editorInfo; }
    ombrixal::PresetManagerToolbar& getToolbar() { return toolbar; }

    // The panel's parts, for the processor editor and for tests.
    ombrixal::Ombrixal_TextButton& getLogoButton() { return logoButton; }
    juce::Label& getCaptionLabel() { return captionLabel; }
    juce::ToggleButton& getPageToggle() { return pageToggle; }
    mivo_PeakMeter& getUpperMeter() { return upperMeter; }
    mivo_PeakMeter& getLowerMeter() { return lowerMeter; }
    juce::GroupComponent& getMainPage() { return mainPage; }
    juce::GroupComponent& getAdvancePage() { return advancePage; }
    ombrixal::Ombrixal_ToggleButton& getPreviousPresetButton() { return previousPresetButton; }
    ombrixal::Ombrixal_ToggleButton& getNextPresetButton() { return nextPresetButton; }
    ombrixal::Ombrixal_Label& getStatusLabel() { return statusLabel; }
    juce::ComboBox& getSourceMenu() { return sourceMenu; }
    const juce::StringArray& getSourceNames() const { return sourceNames; }
    ombrixal::Ombrixal_ToggleButton& getEffectSwitch() { return effectSwitch; }
    ombrixal::TooltipViewer& getTooltipViewer() { return tooltipViewer; }
    mivo_MIDIKeyboard& getKeyboard() { return keyboard; }

    /** Every control bound to the parameter, main page first, then advance page in order. */
    juce::Array<juce::Component*> findControlsFor (const juce::String& parameterID);

private:
    void layoutToolbarControls();
    void placeTopBar();
    void placeMainPage();
    void placeAdvancePage();
    void loadImages();
    void paintBackground (juce::Graphics& g);
    void loadDrawables();
    void updateSoundStatus (ombrixal::SoundManager& manager);
    void selectSource (const juce::String& name);
    ombrixal::SoundManager* findSoundManager();
    ombrixal::IModule* findModuleByID (const juce::String& moduleID);

    static void applyMainKnobStyle (ombrixal::Ombrixal_SliderComposite& knob);
    static void applyAdvanceKnobStyle (ombrixal::Ombrixal_SliderComposite& knob);

    ombrixal::Ombrixal_SliderComposite& addAdvanceKnob (juce::Component* parent, const juce::String& parameterID,
                                                         juce::Rectangle<int> bounds, const juce::String& label);
    ombrixal::Ombrixal_ToggleButton& addSwitch (const juce::String& parameterID, juce::Point<int> topLeft,
                                                 MivoImageId offImage, MivoImageId onImage);
    ombrixal::Ombrixal_Label& addLabel (juce::Component& parent, juce::Rectangle<int> bounds,
                                         const juce::String& text, juce::Font font);
    ombrixal::Ombrixal_ComboBox& addModeMenu (const juce::String& parameterID, Mivo_ComboBoxLAF& laf);
    void addAdsrSliders (const char* const* parameterIDs, int y);

    struct ImageSwitch
    {
        ombrixal::Ombrixal_ToggleButton* button;
        MivoImageId offImage, onImage;
    };

    OmbrixalMivoAudioProcessor& processor;
    ombrixal::IPluginCore& core;

    // Keeps the device-size copies of the bitmaps alive while a panel is open; built before and
    // destroyed after everything that draws through it.
    juce::SharedResourcePointer<ombrixal::kitdrawing::ScaledImageCache> scaledImages;

    ombrixal::Ombrixal_DefaultLAF defaultLAF;
    Mivo_TextButtonLAF logoLAF;
    Mivo_TextButtonLAF spareTextButtonLAF;   // kept for a second icon button; no control uses it
    Mivo_ToggleButtonLAF pageToggleLAF;
    Mivo_ComboBoxLAF uiSizeMenuLAF, fileMenuLAF, presetMenuLAF, secondPresetMenuLAF,
                     sourceMenuLAF, reverbModeLAF, effects1ModeLAF, effects2ModeLAF;

    ombrixal::Ombrixal_TextButton logoButton;
    juce::Label captionLabel;
    juce::ToggleButton pageToggle;

    ombrixal::PresetManagerToolbar toolbar;

    mivo_PeakMeter upperMeter, lowerMeter;

    juce::GroupComponent mainPage, advancePage;

    // Main page.
    ombrixal::Ombrixal_ToggleButton previousPresetButton, nextPresetButton;
    std::array<std::unique_ptr<ombrixal::Ombrixal_SliderComposite>, 6> mainKnobs;
    ombrixal::Ombrixal_Label statusLabel;

    // Advance page.
    juce::ComboBox sourceMenu;
    juce::StringArray sourceNames;
    ombrixal::Ombrixal_ToggleButton effectSwitch;
    bool showingEffectsB = false;
    ombrixal::Ombrixal_SliderLAF adsrLAF;
    std::vector<std::unique_ptr<juce::Component>> advanceControls;
    std::vector<ombrixal::Ombrixal_SliderComposite*> advanceKnobs;
    std::vector<ombrixal::Ombrixal_Slider*> adsrSliders;
    std::vector<ImageSwitch> imageSwitches;
    std::array<juce::Component*, 3> effects1Controls {}, effects2Controls {};

    ombrixal::TooltipViewer tooltipViewer;
    mivo_MIDIKeyboard keyboard;

    ombrixal::DesktopLauncher* launcher = &ombrixal::DesktopLauncher::getSystemLauncher();

    juce::Image flatBackground;          // both background layers at the last scaled size
    bool flatBackgroundIsAdvance = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MivoEditor)
};

} // namespace mivo
