// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/Ombrixal_SliderComposite.h"

namespace ombrixal
{

/** Two slider composites on one spot; the alternate one shows while the mouse moves with Shift. */
class Ombrixal_DoubleSliderComposite : public juce::Component
{
public:
    explicit Ombrixal_DoubleSliderComposite (juce::AudioProcessorValueTreeState* tree);

    void attachToParameters (juce::String primaryID, juce::String alternateID);
    void setLabelTexts (juce::String primaryText, juce::String alternateText);
    void setFilmStrip (juce::Image strip, int frames, bool resize);
    void setFont (juce::Font font);

    Ombrixal_SliderComposite& getPrimary()   { return primary; }
    Ombrixal_SliderComposite& getAlternate() { return alternate; }

    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    Ombrixal_SliderComposite primary, alternate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_DoubleSliderComposite)
};

} // namespace ombrixal
