// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_ComboBox.h"

namespace ombrixal
{

Ombrixal_ComboBox::Ombrixal_ComboBox (juce::AudioProcessorValueTreeState* t) : juce::ComboBox (juce::String()), tree (t)
{
    setColour (juce::ComboBox::backgroundColourId, kitTransparent());
    for (auto id : { juce::ComboBox::textColourId, juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId,
                     juce::ComboBox::arrowColourId, juce::ComboBox::focusedOutlineColourId })
        setColour (id, kitTextColour());
}

Ombrixal_ComboBox::~Ombrixal_ComboBox()
{
    setLookAndFeel (nullptr);
}

void Ombrixal_ComboBox::attachToParameter (juce::String parameterID)
{
    if (tree == nullptr)
        return;

    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (tree->getParameter (parameterID));

    if (choice == nullptr)
        return;

    // The attachment maps item index to value over all items: a second binding must not
    // append the choices again. The old attachment goes first so it cannot write the new
    // selection into its own parameter.
    attachment.reset();
    clear (juce::dontSendNotification);
    addItemList (choice->choices, 1);
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (*tree, parameterID, *this);
}

void Ombrixal_ComboBox::setImages (juce::Image normal, juce::Image clicked, juce::Image over, bool resize)
{
    comboLAF.setImages (normal, clicked, over);
    setLookAndFeel (&comboLAF);

    if (resize)
        setSize (normal.getWidth(), normal.getHeight());
}

void Ombrixal_ComboBox::setDrawables (const juce::XmlElement& normal, const juce::XmlElement& clicked,
                                      const juce::XmlElement& over)
{
    comboLAF.setDrawables (normal, clicked, over);
    setLookAndFeel (&comboLAF);
    repaint();
}

} // namespace ombrixal
