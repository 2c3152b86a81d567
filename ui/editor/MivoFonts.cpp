// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/MivoFonts.h"

#include <BinaryData.h>

namespace mivo
{
namespace
{
juce::Font makeFont (const char* data, int size)
{
    if (auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size))
        return juce::Font (face).withStyle (juce::Font::plain);
    jassertfalse; // the embedded face did not load
    return {};
}
} // namespace

// Function-local statics: built on the first call, never during static initialisation.
const juce::Font& thinFont()
{
    static const juce::Font font = makeFont (BinaryData::SFProDisplayThin_otf, BinaryData::SFProDisplayThin_otfSize);
    return font;
}

const juce::Font& lightFont()
{
    static const juce::Font font = makeFont (BinaryData::SFProDisplayLight_otf, BinaryData::SFProDisplayLight_otfSize);
    return font;
}

const juce::Font& regularFont()
{
    static const juce::Font font = makeFont (BinaryData::SFProDisplayRegular_otf, BinaryData::SFProDisplayRegular_otfSize);
    return font;
}

juce::Font getCaptionFont()    { return thinFont().withPointHeight (40.0f); }
juce::Font getMainPresetFont() { return thinFont().withPointHeight (27.0f); }
juce::Font getHeaderFont()     { return thinFont().withPointHeight (21.0f); }
juce::Font getLabelFont()      { return thinFont().withPointHeight (14.0f); }
juce::Font getSmallLabelFont() { return thinFont().withPointHeight (10.0f); }
juce::Font getTooltipFont()    { return thinFont().withPointHeight (18.0f); }
} // namespace mivo
