// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace ombrixal
{

/** The one way the editor reaches the desktop shell (xdg-open on Linux). Only fixed files (the
    manual, the user presets folder) and the product's own web address may be handed to it.
    Tests put a recorder in its place. [message thread]
*/
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    /** Shows the file or folder selected in the system's file browser without opening it. */
    virtual void revealToUser (const juce::File& file) = 0;

    /** Opens the address in the default browser. */
    virtual void openInBrowser (const juce::URL& url) = 0;

    /** The launcher that really reaches the desktop; lives for the whole process. */
    static DesktopLauncher& getSystemLauncher();
};

} // namespace ombrixal
