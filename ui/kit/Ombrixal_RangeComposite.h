// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/Ombrixal_Label.h"
#include "ui/kit/Ombrixal_NumberBox.h"
#include "ui/kit/Ombrixal_RangeSlider.h"

namespace ombrixal
{

/** A range slider with a caption and the minimum's and maximum's number boxes. */
class Ombrixal_RangeComposite : public juce::Component
{
public:
    // The tree is passed on to the slider and both boxes, which build their own attachments from
    // it; with a null tree they stay unbound.
    explicit Ombrixal_RangeComposite (juce::AudioProcessorValueTreeState* tree);

    // Each identifier binds one thumb and one box, so both show the same parameter.
    void attachToParameters (juce::String minimumID, juce::String maximumID);
    void setLabelText (juce::String text);

    // The references point at members and are valid only as long as this composite lives.
    Ombrixal_RangeSlider& getSlider()        { return slider; }
    Ombrixal_Label& getLabel()               { return label; }
    Ombrixal_NumberBox& getMinimumBox()      { return minimumBox; }
    Ombrixal_NumberBox& getMaximumBox()      { return maximumBox; }

    void resized() override;

private:
    Ombrixal_RangeSlider slider;
    Ombrixal_Label label;
    Ombrixal_NumberBox minimumBox, maximumBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_RangeComposite)
};

} // namespace ombrixal
