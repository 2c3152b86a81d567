// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/UISizes.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace ombrixal
{

/** The editor's base size and its selected size step; broadcasts a change on every selection.
    Message thread only.
*/
class EditorInfo : public juce::ChangeBroadcaster
{
public:
    EditorInfo (float baseWidthPixels, float baseHeightPixels);
    ~EditorInfo() override = default;

    float getBaseWidth() const  { return baseWidth; }
    float getBaseHeight() const { return baseHeight; }

    /** "50%" ... "200%", in list order. */
    juce::StringArray getUISizeNames() const;

    int getUISizeIndex() const { return uiSizeIndex; }

    /** [message thread] Stores the index as given and sends one change message, also when unchanged. */
    void setUISizeIndex (int index);

    /** The size in percent at the index, clamped to the list: -1 gives 50, past the end gives 200. */
    int getUISize (int index) const;

    /** The selected size as a factor, 0.5 to 2.0. */
    float getScale() const;

private:
    float baseWidth;
    float baseHeight;
    std::vector<int> uiSizes;
    int uiSizeIndex = defaultUISizeIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorInfo)
};

} // namespace ombrixal
