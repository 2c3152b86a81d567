// SPDX-License-Identifier: GPL-3.0-or-later
// A window's pixels as the X server shows them, child windows included (a hosted plug-in's
// editor is a window of its own inside the host's, which the host cannot paint itself).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

/** [message thread] width × height ARGB pixels from the top left of the X window, or false
    (no display, or the window is not fully on the screen). */
bool captureXWindow (unsigned long window, int width, int height, std::vector<std::uint32_t>& argb);

/** [message thread] A left click at (x, y) of the X window, as the X server's own pointer: the
    pointer moves there, the button goes down and up, and `between` runs after each step so the
    windows under it can handle what they were sent. False without the XTEST extension. */
bool clickXWindow (unsigned long window, int x, int y, const std::function<void()>& between);
