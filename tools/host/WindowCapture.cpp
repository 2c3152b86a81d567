// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from the JUCE code: Xlib's macros (None, Bool, Status...) clash with JUCE's names.
#include "WindowCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
// Counts the zero bits below the mask's lowest set bit: 0xff00 gives 8. The test against zero ends
// the loop for an empty mask, which would otherwise never stop.
int shift (unsigned long mask)
{
    int s = 0;
    while (mask != 0 && (mask & 1ul) == 0)
    {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Takes one colour out of a pixel and stretches it to 0..255, whatever the mask's width. With the
// 5-bit mask 0xf800 the maximum is 31, so a field of 16 gives 16 * 255 / 31 = 131.
std::uint32_t channel (unsigned long pixel, unsigned long mask)
{
    // An empty mask would make the maximum 0 and the division below fail.
    if (mask == 0)
        return 0;

    const auto value = (pixel & mask) >> shift (mask);
    const auto maximum = mask >> shift (mask);
    return (std::uint32_t) (value * 255ul / maximum);
}

int ignoreErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

bool captureXWindow (unsigned long window, int width, int height, std::vector<std::uint32_t>& argb)
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr || width <= 0 || height <= 0)
    {
        if (display != nullptr)
            XCloseDisplay (display);
        return false;
    }

    // A window partly off the screen gives BadMatch: an error here is a failed capture, not the end.
    auto* previous = XSetErrorHandler (ignoreErrors);
    XSync (display, False);
    XImage* image = XGetImage (display, (Window) window, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);
    XSync (display, False);
    // The handler belongs to the whole process, not to this display, so it goes back as soon as
    // the sync above has brought in any late error.
    XSetErrorHandler (previous);

    const bool ok = image != nullptr;

    if (ok)
    {
        argb.resize ((size_t) width * (size_t) height);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                // Rows follow each other without padding. Alpha is set to 255, as no alpha is read
                // from the X pixel.
                argb[(size_t) y * (size_t) width + (size_t) x] = 0xff000000u | (channel (pixel, image->red_mask) << 16)
                                                                 | (channel (pixel, image->green_mask) << 8)
                                                                 | channel (pixel, image->blue_mask);
            }

        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return ok;
}

bool clickXWindow (unsigned long window, int x, int y, const std::function<void()>& between)
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    Window child = 0;
    int rootX = 0, rootY = 0;
    // The fake pointer moves in root window coordinates: for a window at (100, 50), the point (5,
    // 5) becomes (105, 55).
    bool ok = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor)
              && XTranslateCoordinates (display, (Window) window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);

    if (ok)
    {
        const int screen = DefaultScreen (display);
        XTestFakeMotionEvent (display, screen, rootX, rootY, CurrentTime);
        // Xlib buffers requests: without the sync the motion could still be unsent when between()
        // runs.
        XSync (display, False);
        between();

        for (const Bool press : { True, False })
        {
            XTestFakeButtonEvent (display, Button1, press, CurrentTime);
            XSync (display, False);
            between();
        }
    }

    XCloseDisplay (display);
    return ok;
}
