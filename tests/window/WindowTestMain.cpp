// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that need a real window and real mouse dispatch; run under Xvfb (ctest label "window").
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

namespace
{
// Without a JUCE application a bare Xvfb's harmless errors would abort the run.
int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    XSetErrorHandler (ignoreXErrors);
    return RUN_ALL_TESTS();
}
