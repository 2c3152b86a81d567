// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

namespace ombrixal
{

/** A strip showing the tooltip of the component the mouse last entered. Its owner registers it
    as a mouse listener of itself and all nested children. [message thread]
*/
class TooltipViewer : public juce::Component
{
public:
    TooltipViewer();

    void setFont (juce::Font newFont);

    /** The text shown now. */
    const juce::String& getText() const { return text; }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    juce::String text;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipViewer)
};

} // namespace ombrixal
