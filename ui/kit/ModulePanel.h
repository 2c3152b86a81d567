// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "ui/kit/Ombrixal_Label.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <vector>

namespace ombrixal
{

/** A generic editor for one module: a header with its name and one control per parameter, in
    columns of at most ten parameters. Message thread only.
*/
class ModulePanel : public juce::Component
{
public:
    explicit ModulePanel (juce::AudioProcessorValueTreeState* tree);
    ~ModulePanel() override;

    /** [message thread] Replaces the content by the module's controls, laid out in columns as wide
        as the panel is now, and resizes the panel to fit them. */
    void setModule (IModule& module);

    /** [message thread] Deletes every label and control and removes every child. */
    void clear();

    void paint (juce::Graphics& g) override;

    int getColumnWidth() const { return columnWidth; }
    int getRowHeight() const   { return rowHeight; }
    const juce::Label& getHeader() const { return header; }

    /** The label of a parameter, or null. */
    Ombrixal_Label* getLabel (const juce::String& parameterID) const;
    const std::vector<std::unique_ptr<juce::Component>>& getControls() const { return controls; }

private:
    void addLabel (const juce::String& parameterID, const juce::String& text, int width);
    void addComboBox (const juce::String& parameterID);
    void addNumberBox (const juce::String& parameterID);
    void addSlider (const juce::String& parameterID);
    void addActiveToggle (const juce::String& parameterID);
    int getColumnX() const { return columnWidth * column; }

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    int columnWidth = 0;
    int rowHeight = 30;
    int nextY = 0;
    int column = 0;
    juce::Label header;
    std::map<juce::String, std::unique_ptr<Ombrixal_Label>> labels;
    std::vector<std::unique_ptr<juce::Component>> controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulePanel)
};

/** One ModulePanel per module, side by side; the owner sizes the rack. Message thread only. */
class ModuleRack : public juce::Component
{
public:
    explicit ModuleRack (juce::AudioProcessorValueTreeState* tree);
    ~ModuleRack() override;

    /** [message thread] Adds a panel for the module unless one with its id is there already. */
    void addModule (IModule& module);

    /** The panel of that module, or null. */
    ModulePanel* getPanel (const juce::String& moduleID) const;

    int getPanelCount() const { return panelCount; }

private:
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    std::map<juce::String, std::unique_ptr<ModulePanel>> panels;
    int panelCount = 0;
    int nextX = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleRack)
};

} // namespace ombrixal
