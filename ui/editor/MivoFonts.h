// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace mivo
{
/** [message thread] The three faces of the embedded display typeface, as fonts. Each is made
    from its built-in resource on first use (not while the plug-in library is loaded) and then
    kept; a face that cannot be loaded gives the framework's default font. */
const juce::Font& thinFont();
const juce::Font& lightFont();
const juce::Font& regularFont();

/** [message thread] New copies of thinFont with the height in points, style plain. */
juce::Font getCaptionFont();      // 40 pt: the product caption
juce::Font getMainPresetFont();   // 27 pt: the main page's preset menu
juce::Font getHeaderFont();       // 21 pt: main knob labels, section headers, menus, text buttons
juce::Font getLabelFont();        // 14 pt: advance-page knob labels, "Half Speed", "Reverse"
juce::Font getSmallLabelFont();   // 10 pt: the switch captions
juce::Font getTooltipFont();      // 18 pt: the tooltip strip

/** The editor's own palette (32-bit ARGB). */
inline const juce::Colour editorTextColour { 0xFF000000 };
inline const juce::Colour iconRecolourFrom { 0xFFA5A4A4 }; // the icon grey the menus' look replaces...
inline const juce::Colour iconRecolourTo { 0xFF000000 };   // ...with this
} // namespace mivo
