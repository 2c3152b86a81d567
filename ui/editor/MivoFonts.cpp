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

/** The three faces, built on first use (never during static initialisation) and released when
    the framework shuts down, so that no typeface outlives the framework's own bookkeeping. */
struct EmbeddedFaces : public juce::DeletedAtShutdown
{
    juce::Font thin = makeFont (BinaryData::SFProDisplayThin_otf, BinaryData::SFProDisplayThin_otfSize);
    juce::Font light = makeFont (BinaryData::SFProDisplayLight_otf, BinaryData::SFProDisplayLight_otfSize);
    juce::Font regular = makeFont (BinaryData::SFProDisplayRegular_otf, BinaryData::SFProDisplayRegular_otfSize);

    ~EmbeddedFaces() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (EmbeddedFaces)
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedFaces)

const juce::Font& thinFont()    { return EmbeddedFaces::getInstance()->thin; }
const juce::Font& lightFont()   { return EmbeddedFaces::getInstance()->light; }
const juce::Font& regularFont() { return EmbeddedFaces::getInstance()->regular; }

juce::Font getCaptionFont()    { return thinFont().withPointHeight (40.0f); }
juce::Font getMainPresetFont() { return thinFont().withPointHeight (27.0f); }
juce::Font getHeaderFont()     { return thinFont().withPointHeight (21.0f); }
juce::Font getLabelFont()      { return thinFont().withPointHeight (14.0f); }
juce::Font getSmallLabelFont() { return thinFont().withPointHeight (10.0f); }
juce::Font getTooltipFont()    { return thinFont().withPointHeight (18.0f); }
} // namespace mivo
