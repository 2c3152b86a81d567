// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrixal
{

// The kit palette. Functions rather than globals: nothing of the kit is built while the
// plug-in library is statically initialised, before JUCE is.
inline juce::Colour kitWhite()                   { return juce::Colour (0xFFFFFFFFu); }
inline juce::Colour kitHighlightColour()         { return juce::Colour (0xFFE1E1E1u); }
inline juce::Colour kitSliderFillColour()        { return juce::Colour (0xFF000000u); }
inline juce::Colour kitTextColour()              { return juce::Colour (0xFF000000u); }
inline juce::Colour kitPanelColour()             { return juce::Colour (0xFFEFEFEFu); }
inline juce::Colour kitTransparent()             { return juce::Colour (0x00000000u); }
inline juce::Colour kitDarkMenuColour()          { return juce::Colour (0xFF202122u); }
inline juce::Colour kitDarkMenuHighlightColour() { return juce::Colour (0xFF404142u); }
inline juce::Colour kitDarkMenuTextColour()      { return juce::Colour (0xFF7F8488u); }

/** Colour identifiers of the kit, outside the framework's own ranges. */
enum KitColourIds
{
    kitBackgroundColourId = 0x2000000,
    kitTextColourId = 0x2000001
};

/** The kit's base font: 12 pixels, plain. Made afresh on each call, so no font outlives JUCE. */
inline juce::Font kitBaseFont() { return juce::Font (12.0f, juce::Font::plain); }

/** The font the kit's widgets use: a copy of the base font at 13 pixels, plain. */
inline juce::Font kitFont13()
{
    auto font = kitBaseFont();
    font.setHeight (13.0f);
    font.setStyleFlags (juce::Font::plain);
    return font;
}

} // namespace ombrixal
