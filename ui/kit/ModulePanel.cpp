// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/ModulePanel.h"

#include "ui/kit/Ombrixal_ComboBox.h"
#include "ui/kit/Ombrixal_NumberBox.h"
#include "ui/kit/Ombrixal_Slider.h"
#include "ui/kit/Ombrixal_ToggleButton.h"

namespace ombrixal
{
namespace
{
// Builds an editor from a module's parameter list and lines such editors up in a rack.
// ModulePanel::setModule picks the controls for each parameter and moves a cursor made of column
// and nextY; the add functions only read it, so a label and its control share a row. The panel
// owns its widgets through labels and controls, while the component tree merely refers to them.
// ModuleRack sizes a panel before filling it, because setModule takes its column width from the
// panel, and then places the next one after the resulting width.
constexpr int parametersPerColumn = 10;
// JUCE parameters report 0x7fffffff steps by default, which lies above this limit and so leads to
// a number box and slider.
constexpr int maximumChoiceSteps = 999999;
} // namespace

ModulePanel::ModulePanel (juce::AudioProcessorValueTreeState* tree) : valueTreeState (tree) {}

ModulePanel::~ModulePanel()
{
    clear();
}

Ombrixal_Label* ModulePanel::getLabel (const juce::String& parameterID) const
{
    const auto found = labels.find (parameterID);
    return found != labels.end() ? found->second.get() : nullptr;
}

// Deleting a component takes it out of its parent, so only the header, a member, is left for
// removeAllChildren to detach. Pointers obtained from getLabel or getControls dangle afterwards.
void ModulePanel::clear()
{
    labels.clear();
    controls.clear();
    removeAllChildren();
}

void ModulePanel::setModule (IModule& module)
{
    clear();
    // A panel that grew to two columns of 160 is 320 wide; filled again without being resized
    // first, it would get columns of 320.
    columnWidth = getWidth();
    nextY = 0;
    // A panel given a module again starts in its first column.
    column = 0;

    header.setText (module.getModuleInfo().name, juce::dontSendNotification);
    header.setColour (juce::Label::textColourId, kitTextColour());
    header.setBounds (0, 0, columnWidth, rowHeight);
    header.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (header);

    const int columnTop = rowHeight + 10;
    nextY = columnTop;
    // The last column may be shorter than the ones before it, so the panel's height follows the
    // lowest edge of them all.
    int lowestEdge = nextY;
    int countInColumn = 0;

    auto parameters = module.createParameters();

    for (const auto& parameter : parameters)
    {
        // Tested before placing, so the eleventh parameter opens a new column and exactly ten
        // leave no empty one behind.
        if (countInColumn >= parametersPerColumn)
        {
            countInColumn = 0;
            ++column;
            nextY = columnTop;
        }

        const auto name = parameter->getName (100);
        const auto steps = parameter->getNumSteps();
        const auto id = parameter->getParameterID();

        // Recognised by its display name. The toggle sits in the header, so nextY stays put, yet
        // it still counts towards the ten of its column.
        if (name == "Active")
        {
            addActiveToggle (id);
        }
        else if (steps >= 2 && steps <= maximumChoiceSteps)
        {
            addLabel (id, name, 60);
            addComboBox (id);
            nextY += rowHeight;
        }
        else
        {
            addLabel (id, name, 90);
            addNumberBox (id);
            nextY += rowHeight;
            addSlider (id);
            nextY += rowHeight;
        }

        lowestEdge = juce::jmax (lowestEdge, nextY);
        ++countInColumn;
    }

    // These objects served only for names, step counts and ids; the controls bind through the
    // value tree by id.
    parameters.clear();
    setSize ((column + 1) * columnWidth, lowestEdge + 10);
}

void ModulePanel::addLabel (const juce::String& parameterID, const juce::String& text, int width)
{
    // A repeated id keeps its first label, since replacing it would delete a label already shown.
    if (labels.find (parameterID) != labels.end())
        return;

    auto label = std::make_unique<Ombrixal_Label>();
    label->setText (text, juce::dontSendNotification);
    label->setJustificationType (juce::Justification::centredLeft);
    label->setBounds (getColumnX(), nextY, width, rowHeight);
    addAndMakeVisible (*label);
    labels[parameterID] = std::move (label);
}

void ModulePanel::addComboBox (const juce::String& parameterID)
{
    auto box = std::make_unique<Ombrixal_ComboBox> (valueTreeState);
    box->attachToParameter (parameterID);
    // Starts where the 60-pixel label ends and leaves 10 pixels free at the column's right: for a
    // width of 160 it spans 60 to 150.
    box->setBounds (getColumnX() + 60, nextY, columnWidth - 70, rowHeight - 5);
    addAndMakeVisible (*box);
    controls.push_back (std::move (box));
}

void ModulePanel::addNumberBox (const juce::String& parameterID)
{
    auto box = std::make_unique<Ombrixal_NumberBox> (valueTreeState);
    box->attachToParameter (parameterID);
    box->setJustification (juce::Justification::centredRight);
    box->setBounds (getColumnX() + 90, nextY, columnWidth - 100, rowHeight);
    addAndMakeVisible (*box);
    controls.push_back (std::move (box));
}

void ModulePanel::addSlider (const juce::String& parameterID)
{
    auto slider = std::make_unique<Ombrixal_Slider> (valueTreeState, false);
    slider->setSliderStyle (juce::Slider::LinearHorizontal);
    slider->attachToParameter (parameterID);
    slider->setBounds (getColumnX(), nextY, columnWidth, rowHeight);
    addAndMakeVisible (*slider);
    controls.push_back (std::move (slider));
}

void ModulePanel::addActiveToggle (const juce::String& parameterID)
{
    auto toggle = createToggleButton (valueTreeState);
    toggle->attachToParameter (parameterID);
    // A fixed spot in the header's left corner, whatever column the layout has reached.
    toggle->setBounds (3, 3, 24, 24);
    addAndMakeVisible (*toggle);
    controls.push_back (std::move (toggle));
}

void ModulePanel::paint (juce::Graphics& g)
{
    // The panel's own coordinates: its position in the rack would push the outline off to the side.
    const auto x = 0.0f;
    const auto y = 0.0f;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (kitPanelColour());
    g.fillRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), 30.0f, 6.0f);
    // Squares off the lower corners of the header band, so only its top follows the rounded
    // outline.
    g.fillRect (0.0f, 25.0f, w, 5.0f);

    g.setColour (kitTextColour());
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 6.0f, 0.5f);
}

//==============================================================================
ModuleRack::ModuleRack (juce::AudioProcessorValueTreeState* tree) : valueTreeState (tree) {}

ModuleRack::~ModuleRack()
{
    // The panels are detached first, so none is deleted while it is still a child of the rack.
    removeAllChildren();
    panels.clear();
}

ModulePanel* ModuleRack::getPanel (const juce::String& moduleID) const
{
    const auto found = panels.find (moduleID);
    return found != panels.end() ? found->second.get() : nullptr;
}

void ModuleRack::addModule (IModule& module)
{
    auto panel = std::make_unique<ModulePanel> (valueTreeState);
    const auto id = module.getModuleInfo().id;

    // Looked up before panels[id] is assigned, which would otherwise delete the panel already on
    // show.
    if (panels.find (id) != panels.end())
        return;

    auto& added = *(panels[id] = std::move (panel));
    // The width of 160 must be set before setModule, which reads it as the column width; the
    // height of 800 is provisional and replaced there. A one-column panel moves nextX on by 170, a
    // two-column one by 330.
    added.setBounds (nextX, 0, 160, 800);
    added.setModule (module);
    addAndMakeVisible (added);
    ++panelCount;
    nextX += added.getWidth() + 10;
}

} // namespace ombrixal
