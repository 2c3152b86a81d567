// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/EditorInfo.h"
#include "core/IPluginCore.h"
#include "ui/kit/DesktopLauncher.h"
#include "ui/kit/Ombrixal_ComboBox.h"
#include "ui/kit/Ombrixal_Slider.h"
#include "ui/kit/Ombrixal_TextButton.h"

#include <functional>
#include <map>
#include <memory>

namespace ombrixal
{

/** The kit's strip of preset and window controls: a size menu, a "File" menu, two "Presets"
    menus, previous/next buttons and a slider stored as a preference. An editor may take the
    public controls into its own layout; the toolbar keeps answering the menus. It owns the
    editor's EditorInfo: whoever listens to editorInfo must stop before the toolbar goes.
    Message thread only.
*/
class PresetManagerToolbar : public juce::Component,
                             public juce::Slider::Listener,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener,
                             public juce::ChangeListener,
                             public juce::Timer,
                             public IPreferenceManagerListener
{
public:
    static constexpr int openManualItemId = 1000;
    static constexpr int versionItemId = 1001;
    static constexpr int presetMenuFirstId = 10000;

    enum FileMenuItemIds { loadItemId = 1, saveItemId = 2, saveAsItemId = 3 };

    enum PresetMenuItemIds
    {
        loadDefaultItemId = 1,
        setDefaultItemId = 2,
        loadResetItemId = 3,
        showUserFolderItemId = 4
    };

    /** An id-to-file table of one presets menu. */
    struct PresetFolderMenu
    {
        juce::String presetExtension;
        std::map<int, juce::File> itemFiles;
    };

    /** [message thread] The core must outlive the toolbar. */
    PresetManagerToolbar (IPluginCore* core, int width, int height);
    ~PresetManagerToolbar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** [message thread] Refills the file menu and both presets menus from the presets folder. */
    void rebuildMenus();

    /** [message thread] Sets the slider and the size menu from the stored values. */
    void refreshFromPreferences();

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void preferencesChanged() override;

    /** [message thread] Where "Open Manual" and "Show User Presets Folder..." go; the system's
        launcher unless replaced. The launcher must outlive the toolbar. */
    void setLauncher (DesktopLauncher& newLauncher) { launcher = &newLauncher; }
    DesktopLauncher& getLauncher() const { return *launcher; }

    /** The table of a presets menu (presetMenu or secondPresetMenu); null for any other box. */
    const PresetFolderMenu* getFolderMenuFor (const juce::ComboBox* menu) const;

    /** The title, text and buttons of the confirmation before the default preset changes. */
    static juce::String defaultPresetQuestion() { return "Are you sure you want to change the default preset?"; }
    static juce::String cancelButtonText()      { return "Cancel"; }
    static juce::String changeButtonText()      { return "Change"; }

    /** The confirmation box's result that means "Change"; Cancel, Return, Escape and a dismissed
        box all give 0. */
    static constexpr int changeDefaultResult = 1;

    /** The confirmation box, not yet shown: "Cancel" first (Return and C), "Change" second. */
    static std::unique_ptr<juce::AlertWindow> createDefaultPresetBox (const juce::String& title);

    EditorInfo editorInfo;
    juce::ComboBox uiSizeMenu;
    Ombrixal_ComboBox fileMenu;
    Ombrixal_ComboBox presetMenu;
    Ombrixal_ComboBox secondPresetMenu;
    Ombrixal_TextButton previousButton;
    Ombrixal_TextButton nextButton;
    Ombrixal_Slider velocitySlider;

protected:
    using FileHandler = std::function<void (const juce::File&)>;

    /** Shows the system's open or save dialog starting at the file, without blocking; the handler
        runs once with the chosen file when the user confirms. A new dialog replaces an open one. */
    virtual void launchFileChooser (const juce::String& title, const juce::File& start, bool forSaving,
                                    FileHandler onChosen);

    /** Shows the confirmation without blocking; the handler runs with the box's result. The box
        is closed (result 0) when the toolbar goes. */
    virtual void askToChangeDefaultPreset (std::function<void (int result)> onResult);

    /** What "Save As..." does with the dialog's answer: a name without the preset extension gets
        it, and when that file exists the dialog is asked again starting at it, so that its own
        overwrite warning covers the file really written. */
    void handleSaveAsChoice (const juce::File& chosen);

    /** What the confirmation's result does: only "Change" makes the current preset the default. */
    void handleDefaultPresetAnswer (int result);

private:
    int addFolderToMenu (PresetFolderMenu& record, const juce::File& folder, juce::PopupMenu& menu,
                         int& runningId, bool isTopLevel);
    void fillPresetFolderMenu (PresetFolderMenu& record, juce::PopupMenu& menu, int firstId);
    juce::File findPresetForId (const PresetFolderMenu& record, int id) const;
    void showCurrentPreset (juce::ComboBox& menu, const PresetFolderMenu& record);
    void loadPresetWithChooser();
    void savePresetWithChooser (const juce::File& start);
    static void addItemsToMenu (juce::PopupMenu& menu, const juce::StringArray& texts, int firstId);
    static void addSubMenuToComboBox (juce::ComboBox& comboBox, const juce::String& name,
                                      const juce::StringArray& texts, int firstId);
    void handleUISizeMenu();
    void handleFileMenu();
    void handlePresetMenu (juce::ComboBox& menu);
    juce::String getFilePattern() const;

    IPluginCore* pluginCore = nullptr;
    const PluginInfo& pluginInfo;
    IPresetManager& presetManager;
    PresetFolderMenu presetFolderMenu;
    PresetFolderMenu secondPresetFolderMenu;
    DesktopLauncher* launcher = &DesktopLauncher::getSystemLauncher();
    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::Component::SafePointer<juce::AlertWindow> confirmationBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerToolbar)
};

} // namespace ombrixal
