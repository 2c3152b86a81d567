// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/PresetManagerToolbar.h"

#include "ui/kit/KitStyle.h"

namespace ombrixal
{
namespace
{
// Runs a preset toolbar: file, preset and UI size menus, step buttons and a velocity slider.
// rebuildMenus() scans the presets folder and fills each preset menu together with its own table
// from item id to file. A pick goes through comboBoxChanged() to a handler, which acts on it and
// then resets what the menu shows. Change messages from the preset manager rebuild the menus;
// changed preferences refresh the slider and the size menu. Dialogs answer later, so their results
// pass through safe pointers that are checked before the toolbar is used.
int compareFullPathsIgnoringCase (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName().compareIgnoreCase (b.getFullPathName());
}
} // namespace

// The core must not be null: the initialisers already call it for the tree, the plugin info and
// the preset manager.
PresetManagerToolbar::PresetManagerToolbar (IPluginCore* core, int width, int height)
    : editorInfo ((float) width, (float) height),
      fileMenu (&core->getValueTreeState()),
      presetMenu (&core->getValueTreeState()),
      secondPresetMenu (&core->getValueTreeState()),
      velocitySlider (&core->getValueTreeState(), false),
      pluginCore (core),
      pluginInfo (core->getPluginInfo()),
      presetManager (core->getPresetManager())
{
    uiSizeMenu.setBounds (725, 26, 25, 25);
    // The first id is 1 because a ComboBox reserves 0 for "nothing selected". A size's id is
    // therefore its index plus 1.
    addSubMenuToComboBox (uiSizeMenu, "UI Size", makeUISizeChoices(), 1);
    uiSizeMenu.getRootMenu()->addSeparator();
    uiSizeMenu.addItem ("Open Manual", openManualItemId);
    uiSizeMenu.addItem ("v" + pluginInfo.getVersion(), versionItemId);
    // Delivered asynchronously, so the listener added on the next line still hears it. By then
    // refreshFromPreferences() may have selected the parameter's size instead, and
    // handleUISizeMenu() applies whichever id is selected at that time.
    uiSizeMenu.setSelectedId (editorInfo.getUISizeIndex() + 1, juce::sendNotificationAsync);
    uiSizeMenu.addListener (this);
    addAndMakeVisible (uiSizeMenu);

    fileMenu.setBounds (871, 26, 25, 25);
    fileMenu.setText ("File", juce::dontSendNotification);
    fileMenu.setColour (juce::ComboBox::textColourId, kitTextColour());
    fileMenu.addListener (this);
    addAndMakeVisible (fileMenu);

    for (auto* menu : { &presetMenu, &secondPresetMenu })
    {
        menu->setText ("Presets", juce::dontSendNotification);
        menu->setJustificationType (juce::Justification::centredLeft);
        menu->setColour (juce::ComboBox::textColourId, kitTextColour());
        menu->setColour (juce::ComboBox::arrowColourId, kitTransparent());
        menu->setColour (juce::ComboBox::outlineColourId, kitTransparent());
        menu->addListener (this);
        addAndMakeVisible (*menu);
    }

    previousButton.setBounds (1159, 29, 25, 25);
    previousButton.setButtonText ("<");
    nextButton.setBounds (1159, 49, 25, 25);
    nextButton.setButtonText (">");

    for (auto* button : { &previousButton, &nextButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    velocitySlider.setBounds (30, 29, 100, 25);
    velocitySlider.setSliderStyle (juce::Slider::LinearHorizontal);
    // An interval of 0 means the slider does not snap to steps.
    velocitySlider.setRange (0.0, 1.0, 0.0);
    velocitySlider.addListener (this);
    addAndMakeVisible (velocitySlider);

    presetManager.addChangeListener (this);
    rebuildMenus();
    pluginCore->getPreferenceManager().addListener (this);
    refreshFromPreferences();
}

PresetManagerToolbar::~PresetManagerToolbar()
{
    // A confirmation still open would otherwise outlive the editor; closing it answers 0.
    if (confirmationBox != nullptr)
        confirmationBox->exitModalState (0);

    fileChooser.reset();

    previousButton.removeListener (this);
    nextButton.removeListener (this);
    fileMenu.removeListener (this);
    presetMenu.removeListener (this);
    secondPresetMenu.removeListener (this);
    uiSizeMenu.removeListener (this);
    velocitySlider.removeListener (this);
    // The preset manager and the preferences come from the core, not from this toolbar, so they
    // must not keep a pointer to it once it is gone.
    presetManager.removeChangeListener (this);
    pluginCore->getPreferenceManager().removeListener (this);
}

//==============================================================================
void PresetManagerToolbar::paint (juce::Graphics& g)
{
    g.fillAll (kitPanelColour());
}

void PresetManagerToolbar::resized()
{
    // Places the controls from the right edge with 10-pixel gaps. At width 900 the next button
    // starts at 840, the previous one at 790, the preset menu at 580, the file menu at 490 and the
    // size menu at 440.
    const int w = getWidth();
    nextButton.setBounds (w - 60, 15, 40, 24);
    previousButton.setBounds (w - 110, 15, 40, 24);
    presetMenu.setBounds (w - 320, 15, 200, 24);
    fileMenu.setBounds (w - 410, 15, 80, 24);
    uiSizeMenu.setBounds (w - 460, 15, 40, 24);
}

// Pairs a preset menu with the table its ids belong to; any other combo box gives null.
const PresetManagerToolbar::PresetFolderMenu* PresetManagerToolbar::getFolderMenuFor (const juce::ComboBox* menu) const
{
    if (menu == &presetMenu)
        return &presetFolderMenu;

    if (menu == &secondPresetMenu)
        return &secondPresetFolderMenu;

    return nullptr;
}

//==============================================================================
void PresetManagerToolbar::rebuildMenus()
{
    // Cleared without notification, so a rebuild does not arrive in comboBoxChanged() as if the
    // user had picked something.
    fileMenu.clear (juce::dontSendNotification);
    presetMenu.clear (juce::dontSendNotification);
    secondPresetMenu.clear (juce::dontSendNotification);

    fileMenu.addItem ("Load...", loadItemId);
    fileMenu.addSeparator();
    fileMenu.addItem ("Save - '" + presetManager.getCurrentPresetName() + "'", saveItemId);
    fileMenu.addItem ("Save As...", saveAsItemId);

    const std::pair<Ombrixal_ComboBox*, PresetFolderMenu*> menus[] = { { &presetMenu, &presetFolderMenu },
                                                                        { &secondPresetMenu, &secondPresetFolderMenu } };

    for (auto [menu, record] : menus)
    {
        auto& root = *menu->getRootMenu();
        // Preset ids count up from presetMenuFirstId without an upper limit, so the fixed command
        // ids below must not fall in that range: handlePresetMenu() tests the commands first and
        // would run one instead of loading the preset.
        fillPresetFolderMenu (*record, root, presetMenuFirstId);
        root.addSeparator();
        root.addItem (loadDefaultItemId, "Load Default Preset");
        root.addItem (setDefaultItemId, "Set Current Preset As Default");
        root.addSeparator();
        root.addItem (loadResetItemId, "Load Reset Preset");
        root.addSeparator();
        root.addItem (showUserFolderItemId, "Show User Presets Folder...");
        showCurrentPreset (*menu, *record);
    }
}

void PresetManagerToolbar::showCurrentPreset (juce::ComboBox& menu, const PresetFolderMenu& record)
{
    // A factory and a user preset may share a name: select the entry of the current file itself,
    // so the other one stays pickable. Without an entry, show the name alone.
    const auto current = presetManager.getCurrentPresetFile();

    for (const auto& [id, file] : record.itemFiles)
    {
        if (file == current)
        {
            menu.setSelectedId (id, juce::dontSendNotification);
            return;
        }
    }

    menu.setText (presetManager.getCurrentPresetName(), juce::dontSendNotification);
}

void PresetManagerToolbar::fillPresetFolderMenu (PresetFolderMenu& record, juce::PopupMenu& menu, int firstId)
{
    record.presetExtension = pluginInfo.getPresetExtension();
    // Ids are handed out afresh on each scan, so entries from the last one would point to the
    // wrong files.
    record.itemFiles.clear();
    int runningId = firstId;
    addFolderToMenu (record, presetManager.getPresetsFolder(), menu, runningId, true);
}

// Adds a folder's presets and subfolders to the menu and returns how many presets were added,
// nested ones included. runningId is shared by reference across the recursion, which keeps ids
// unique within the menu. Starting at 100, a folder with two presets takes 100 and 101 and returns
// 2; an empty one returns 0 and takes none; the next folder starts at 102.
int PresetManagerToolbar::addFolderToMenu (PresetFolderMenu& record, const juce::File& folder, juce::PopupMenu& menu,
                                           int& runningId, bool isTopLevel)
{
    const int firstId = runningId;
    auto children = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");

    // The file system promises no order, so sorting keeps the menu stable between scans.
    if (children.size() >= 2)
        std::sort (children.begin(), children.end(),
                   [] (const juce::File& a, const juce::File& b) { return compareFullPathsIgnoringCase (a, b) < 0; });

    for (const auto& child : children)
    {
        if (child.isDirectory())
        {
            // A linked folder may lead back up the tree: never descend into one.
            if (child.isSymbolicLink())
                continue;

            juce::PopupMenu subMenu;

            // The submenu is filled before it is added, so a folder without presets at any depth
            // gets no entry.
            if (addFolderToMenu (record, child, subMenu, runningId, false) > 0)
                menu.addSubMenu (child.getFileName(), subMenu, true);
        }
        else if (! isTopLevel && child.getFileExtension().substring (1).equalsIgnoreCase (record.presetExtension))
        {
            // Reached for files below the top level whose extension matches, ignoring case.
            // Presets lying directly in the presets folder are not listed.
            menu.addItem (runningId, child.getFileNameWithoutExtension(), true, false);
            record.itemFiles[runningId] = child;
            ++runningId;
        }
    }

    return runningId - firstId;
}

// An unknown id gives an empty File, which the caller has to check for before loading.
juce::File PresetManagerToolbar::findPresetForId (const PresetFolderMenu& record, int id) const
{
    const auto found = record.itemFiles.find (id);
    return found != record.itemFiles.end() ? found->second : juce::File();
}

void PresetManagerToolbar::addItemsToMenu (juce::PopupMenu& menu, const juce::StringArray& texts, int firstId)
{
    for (int i = 0; i < texts.size(); ++i)
        menu.addItem (firstId + i, texts[i]);
}

// The ids in the submenu share one number space with the combo box's other items, and
// getSelectedId() reports them in the same way.
void PresetManagerToolbar::addSubMenuToComboBox (juce::ComboBox& comboBox, const juce::String& name,
                                                 const juce::StringArray& texts, int firstId)
{
    juce::PopupMenu subMenu;
    addItemsToMenu (subMenu, texts, firstId);
    comboBox.getRootMenu()->addSubMenu (name, subMenu);
}

juce::String PresetManagerToolbar::getFilePattern() const
{
    return "*." + pluginInfo.getPresetExtension();
}

//==============================================================================
void PresetManagerToolbar::refreshFromPreferences()
{
    // If this changes the slider, sliderValueChanged() writes the value back to the preferences.
    // That echo settles because a Slider sends no notification when its value stays the same.
    velocitySlider.setValue (pluginCore->getPreferenceManager().getDouble ("VelocityCurve", 0.5),
                             juce::sendNotificationAsync);

    // The parameter holds the size index, hence the + 1 for the item id. Selecting silently keeps
    // this from being handled as a user's choice.
    if (auto* parameter = pluginCore->getValueTreeState().getRawParameterValue ("GlobalUISize"))
        uiSizeMenu.setSelectedId ((int) parameter->load() + 1, juce::dontSendNotification);
}

void PresetManagerToolbar::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &velocitySlider)
        pluginCore->getPreferenceManager().setDouble ("VelocityCurve", velocitySlider.getValue());
}

void PresetManagerToolbar::buttonClicked (juce::Button* button)
{
    if (button == &previousButton)
        presetManager.stepPreset (1);
    else if (button == &nextButton)
        presetManager.stepPreset (0);
}

void PresetManagerToolbar::changeListenerCallback (juce::ChangeBroadcaster*)
{
    rebuildMenus();
}

void PresetManagerToolbar::timerCallback()
{
    rebuildMenus();
}

void PresetManagerToolbar::preferencesChanged()
{
    refreshFromPreferences();
}

void PresetManagerToolbar::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox == &uiSizeMenu)
        handleUISizeMenu();
    else if (comboBox == &fileMenu)
        handleFileMenu();
    else if (comboBox == &presetMenu || comboBox == &secondPresetMenu)
        handlePresetMenu (*comboBox);
}

void PresetManagerToolbar::handleUISizeMenu()
{
    const int id = uiSizeMenu.getSelectedId();
    const int sizeCount = (int) uiSizes.size();

    // The range check keeps the index within uiSizes; id 3 becomes index 2. The version entry
    // matches neither branch and leads just to the reset at the end.
    if (id >= 1 && id <= sizeCount)
    {
        const int index = id - 1;
        editorInfo.setUISizeIndex (index);
        // Preference and parameter share a name but not a unit: the preference stores the size
        // itself, the parameter its index.
        pluginCore->getPreferenceManager().setDouble ("GlobalUISize", (double) editorInfo.getUISize (index));

        if (auto* parameter = pluginCore->getValueTreeState().getParameter ("GlobalUISize"))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
    }
    else if (id == openManualItemId)
    {
        launcher->revealToUser (pluginInfo.getManualFile());
    }

    // Puts the current size back after the manual or version entry was picked. That change
    // notifies once more, and the second pass ends here because the same id is already selected.
    uiSizeMenu.setSelectedId (editorInfo.getUISizeIndex() + 1, juce::sendNotificationAsync);
}

void PresetManagerToolbar::handleFileMenu()
{
    const int id = fileMenu.getSelectedId();

    if (id == loadItemId)
        loadPresetWithChooser();
    else if (id == saveItemId)
        presetManager.savePreset (presetManager.getCurrentPresetFile());
    else if (id == saveAsItemId)
        savePresetWithChooser (presetManager.getCurrentPresetFile());

    fileMenu.setSelectedItemIndex (0, juce::dontSendNotification);
    // No item is called "File", so setText() resets the selected id to 0. Without that, picking
    // the same command twice in a row would count as no change and send no notification.
    fileMenu.setText ("File", juce::dontSendNotification);
}

void PresetManagerToolbar::handlePresetMenu (juce::ComboBox& menu)
{
    const int id = menu.getSelectedId();

    if (id == loadDefaultItemId)
    {
        presetManager.loadDefaultPreset();
    }
    else if (id == setDefaultItemId)
    {
        // The answer comes after this method has returned, and the toolbar may have been deleted
        // by then.
        juce::Component::SafePointer<PresetManagerToolbar> safeThis (this);
        askToChangeDefaultPreset ([safeThis] (int result)
                                  {
                                      if (safeThis != nullptr)
                                          safeThis->handleDefaultPresetAnswer (result);
                                  });
    }
    else if (id == loadResetItemId)
    {
        presetManager.loadFactoryResetPreset();
    }
    else if (id == showUserFolderItemId)
    {
        launcher->revealToUser (presetManager.getUserPresetsFolder());
    }
    else if (id >= presetMenuFirstId)
    {
        // The ids of the menu that changed: both tables are filled alike, but only this one is its own.
        if (const auto* record = getFolderMenuFor (&menu))
        {
            const auto file = findPresetForId (*record, id);

            if (file != juce::File())
                presetManager.loadPreset (file);
        }
    }

    // Both menus return to the current preset, so a command's text does not stay on display. The
    // table pointer can be dereferenced because both menus in this loop have one.
    for (auto* each : { &presetMenu, &secondPresetMenu })
    {
        each->setSelectedItemIndex (0, juce::dontSendNotification);
        showCurrentPreset (*each, *getFolderMenuFor (each));
    }
}

//==============================================================================
void PresetManagerToolbar::loadPresetWithChooser()
{
    // The handler captures this unguarded; launchFileChooser() calls it only after its safe
    // pointer has proved the toolbar still exists.
    launchFileChooser ("Load Preset", presetManager.getCurrentPresetFile(), false,
                       [this] (const juce::File& chosen) { presetManager.loadPreset (chosen); });
}

void PresetManagerToolbar::savePresetWithChooser (const juce::File& start)
{
    launchFileChooser ("Save Preset", start, true, [this] (const juce::File& chosen) { handleSaveAsChoice (chosen); });
}

// Makes sure the saved file ends in the preset extension. With the extension "xyz", a typed
// "Warm.v2" becomes "Warm.v2.xyz", since the full name is kept and "v2" does not match.
void PresetManagerToolbar::handleSaveAsChoice (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    auto target = chosen;

    // Linux dialogs return the name as typed.
    if (! chosen.getFileExtension().substring (1).equalsIgnoreCase (pluginInfo.getPresetExtension()))
    {
        target = chosen.getSiblingFile (chosen.getFileName() + "." + pluginInfo.getPresetExtension());

        // The dialog's overwrite warning covered the name as typed, not the one with the extension
        // added. If that file exists, the dialog opens again on it, and confirming it there brings
        // the warning for the real target.
        if (target.exists())
        {
            savePresetWithChooser (target);
            return;
        }
    }

    presetManager.savePreset (target);
    // Gives a newly saved file its menu entry and updates the name in the Save item.
    rebuildMenus();
}

void PresetManagerToolbar::handleDefaultPresetAnswer (int result)
{
    // Cancel, Escape and a box closed by code give 0 and leave the default preset as it is.
    if (result == changeDefaultResult)
        presetManager.setCurrentPresetAsDefault();
}

void PresetManagerToolbar::launchFileChooser (const juce::String& title, const juce::File& start, bool forSaving,
                                              FileHandler onChosen)
{
    // The member keeps the chooser alive while its dialog is open, as launchAsync() returns at
    // once. Assigning a new one destroys the previous chooser.
    fileChooser = std::make_unique<juce::FileChooser> (title, start, getFilePattern(), true);

    const int chooserFlags = juce::FileBrowserComponent::canSelectFiles
                             | (forSaving ? (juce::FileBrowserComponent::saveMode
                                             | juce::FileBrowserComponent::warnAboutOverwriting)
                                          : juce::FileBrowserComponent::openMode);

    juce::Component::SafePointer<PresetManagerToolbar> safeThis (this);
    fileChooser->launchAsync (chooserFlags, [safeThis, handler = std::move (onChosen)] (const juce::FileChooser& chooser)
                              {
                                  // A cancelled dialog yields an empty File, and the handler is
                                  // then not called.
                                  const auto result = chooser.getResult();

                                  // The handler may launch the next dialog, replacing this chooser:
                                  // take what is needed first and touch nothing of it afterwards.
                                  if (safeThis != nullptr && result != juce::File())
                                      juce::MessageManager::callAsync ([safeThis, handler, result]
                                                                       {
                                                                           if (safeThis != nullptr)
                                                                               handler (result);
                                                                       });
                              });
}

std::unique_ptr<juce::AlertWindow> PresetManagerToolbar::createDefaultPresetBox (const juce::String& title)
{
    auto box = std::make_unique<juce::AlertWindow> (title, defaultPresetQuestion(), juce::MessageBoxIconType::NoIcon);
    // Return and C both trigger Cancel, while Change has no shortcut, so a stray key press cannot
    // replace the default preset.
    box->addButton (cancelButtonText(), 0, juce::KeyPress (juce::KeyPress::returnKey),
                    juce::KeyPress ((int) 'c', 0, 0));
    box->addButton (changeButtonText(), changeDefaultResult);
    box->setEscapeKeyCancels (true);
    return box;
}

void PresetManagerToolbar::askToChangeDefaultPreset (std::function<void (int)> onResult)
{
    // The framework's two-button box answers 0 for its second button, Escape and dismissal
    // alike; this box keeps the same title, text and order but gives "Change" a value of its own.
    if (confirmationBox != nullptr)
        confirmationBox->exitModalState (0);

    auto box = createDefaultPresetBox (pluginInfo.getProductName());
    // The pointer is stored before ownership is released. From then on the modal state owns the
    // box and deletes it when dismissed, so confirmationBox merely observes it.
    confirmationBox = box.get();
    box.release()->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), true);
}

} // namespace ombrixal
