// SPDX-License-Identifier: GPL-3.0-or-later
// What the main panel does while it is open: sources, loading status, presets, pages, meters.
#include "ui/editor/MivoEditor.h"

#include "core/OmbrixalMivoAudioProcessor.h"
#include "engine/effects/mivo_PeakMeterModule.h"

#include "engine/synth/SynthModule.h"

namespace mivo
{

// Handles only the source menu; other menus return at once. The chosen text is looked up in
// sourceNames before it becomes a child of the Sources folder, so an empty or unlisted text leaves
// the sound source unchanged.
void MivoEditor::comboBoxChanged (juce::ComboBox* menu)
{
    if (menu != &sourceMenu)
        return;

    const auto name = sourceMenu.getText();

    // A name is one folder below the Sources folder, never a path of its own.
    if (name.isEmpty() || ! sourceNames.contains (name))
        return;

    processor.setSoundSource (processor.getSourcesFolder().getChildFile (name));
}

void MivoEditor::buttonClicked (juce::Button* button)
{
    if (button == &previousPresetButton || button == &toolbar.previousButton)
        core.getPresetManager().stepPreset (1);
    else if (button == &nextPresetButton || button == &toolbar.nextButton)
        core.getPresetManager().stepPreset (0);
    else if (button == &pageToggle)
    {
        const auto showAdvance = pageToggle.getToggleState();
        mainPage.setVisible (! showAdvance);
        advancePage.setVisible (showAdvance);
        // The panel paints the background behind both pages itself, so swapping the page
        // components needs a repaint of the panel too.
        repaint();
    }
    else if (button == &effectSwitch)
        showEffectSlot (effectSwitch.getToggleState());
}

void MivoEditor::showEffectSlot (bool showB)
{
    showingEffectsB = showB;

    // Entries start as null and are skipped, so this may run before the controls exist.
    for (auto* c : effects1Controls)
        if (c != nullptr)
            c->setVisible (! showB);

    for (auto* c : effects2Controls)
        if (c != nullptr)
            c->setVisible (showB);
}

void MivoEditor::timerCallback (int timerID)
{
    if (timerID == meterTimerId)
    {
        // The module is looked up again on each tick; when it is absent or of another type, the
        // meters keep their last level.
        if (auto* meter = dynamic_cast<mivo_PeakMeterModule*> (findModuleByID ("PeakMeter")))
        {
            const auto levels = meter->getLevels();
            upperMeter.setLevel (levels.second);
            lowerMeter.setLevel (levels.first);
        }
    }
    else if (timerID == sourceListTimerId)
    {
        refreshSourceList();
    }
}

void MivoEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* manager = findSoundManager();

    // Other broadcasters are ignored, as is any message that arrives while no synth module is
    // found.
    if (manager != nullptr && source == manager)
        updateSoundStatus (*manager);
}

void MivoEditor::updateSoundStatus (ombrixal::SoundManager& manager)
{
    switch (manager.getState())
    {
        case ombrixal::SoundManager::idle:
            statusLabel.setText ({}, juce::dontSendNotification);
            break;

        case ombrixal::SoundManager::loading:
            statusLabel.setText ("Loading...", juce::dontSendNotification);
            break;

        case ombrixal::SoundManager::loaded:
            statusLabel.setText ({}, juce::dontSendNotification);
            statusLabel.repaint();
            // Brings the menu in line with a source loaded by other means than the menu.
            // selectSource sends no notification, so this does not run comboBoxChanged and start
            // another load.
            selectSource (manager.getSourceFile().getFileName());
            break;

        default:
            break;
    }
}

void MivoEditor::selectSource (const juce::String& name)
{
    const auto index = sourceNames.indexOf (name);
    // Item ids are index + 1 because the combo box reserves 0 for no selection. With three names,
    // index 2 gives id 3; an unlisted name gives id 4, which no item has, so the menu shows blank
    // text.
    const auto id = index >= 0 ? index + 1 : sourceNames.size() + 1;
    sourceMenu.setSelectedId (id, juce::dontSendNotification);
}

void MivoEditor::refreshSourceList()
{
    const auto names = findSourceNames();

    // Runs on a timer, so an unchanged list must leave the menu alone.
    if (names == sourceNames)
        return;

    sourceNames = names;
    sourceMenu.clear (juce::dontSendNotification);

    for (int i = 0; i < sourceNames.size(); ++i)
        sourceMenu.addItem (sourceNames[i], i + 1);

    // Clearing the menu dropped its selection; restore it from the processor, which holds the
    // current source.
    selectSource (processor.getCurrentSource().getFileName());
}

juce::StringArray MivoEditor::findSourceNames()
{
    juce::StringArray names;
    const auto folder = processor.getSourcesFolder();

    if (folder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
            names.add (entry.getFile().getFileName());

    // Directory iteration promises no order; sorting keeps the comparison in refreshSourceList
    // stable and fixes the menu order.
    names.sortNatural();
    return names;
}

// Returns 0 both for an unlisted source and for an empty list, so check that sourceNames has
// entries before using the result as an index.
int MivoEditor::getNextSourceIndex()
{
    const auto index = sourceNames.indexOf (processor.getCurrentSource().getFileName());

    if (index < 0 || sourceNames.isEmpty())
        return 0;

    return (index + 1) % sourceNames.size();
}

int MivoEditor::getPreviousSourceIndex()
{
    const auto index = sourceNames.indexOf (processor.getCurrentSource().getFileName());

    if (index < 0 || sourceNames.isEmpty())
        return 0;

    // Adding the size first keeps the left side from going negative: with three names, index 0
    // gives (0 + 3 - 1) % 3 = 2.
    return (index + sourceNames.size() - 1) % sourceNames.size();
}

void MivoEditor::openWebSite()
{
    launcher->openInBrowser (core.getPluginInfo().getWebsiteURL());
}

void MivoEditor::setLauncher (ombrixal::DesktopLauncher& newLauncher)
{
    launcher = &newLauncher;
    toolbar.setLauncher (newLauncher);
}

ombrixal::SoundManager* MivoEditor::findSoundManager()
{
    if (auto* synth = dynamic_cast<ombrixal::SynthModule*> (findModuleByID ("Synth")))
        return &synth->getSoundManager();
    return nullptr;
}

// Returns the first module with this id, or null. The core keeps ownership, so callers here use
// the pointer at once and do not store it.
ombrixal::IModule* MivoEditor::findModuleByID (const juce::String& moduleID)
{
    for (auto& module : core.getModules())
        if (module != nullptr && module->getModuleInfo().id == moduleID)
            return module.get();

    return nullptr;
}

} // namespace mivo
