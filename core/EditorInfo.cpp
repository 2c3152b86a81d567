// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EditorInfo.h"

namespace ombrixal
{

EditorInfo::EditorInfo (float baseWidthPixels, float baseHeightPixels)
    : baseWidth (baseWidthPixels),
      baseHeight (baseHeightPixels),
      uiSizes (ombrixal::uiSizes.begin(), ombrixal::uiSizes.end())
{
}

juce::StringArray EditorInfo::getUISizeNames() const
{
    return makeUISizeChoices();
}

void EditorInfo::setUISizeIndex (int index)
{
    // Readers clamp, so a stray index shows the nearest end of the list.
    uiSizeIndex = index;
    sendChangeMessage();
}

int EditorInfo::getUISize (int index) const
{
    if (uiSizes.empty())
        return 100;

    return uiSizes[(size_t) juce::jlimit (0, (int) uiSizes.size() - 1, index)];
}

float EditorInfo::getScale() const
{
    return (float) getUISize (uiSizeIndex) / 100.0f;
}

} // namespace ombrixal
