// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

namespace ombrixal
{

/** Holds two children on one spot and shows the alternate one while the mouse moves with Shift
    held. The children are not owned; the caller places them. [message thread]
*/
class Ombrixal_AltComponent : public juce::Component
{
public:
    Ombrixal_AltComponent();
    ~Ombrixal_AltComponent() override;

    /** Shown by default; added as a visible child. */
    void setPrimary (juce::Component* component);
    /** Shown while Shift is held; added as a hidden child. */
    void setAlternate (juce::Component* component);

    juce::Component* getPrimary() const   { return primary; }
    juce::Component* getAlternate() const { return alternate; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    void show (bool showAlternate);

    juce::Component* primary = nullptr;
    juce::Component* alternate = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_AltComponent)
};

} // namespace ombrixal
