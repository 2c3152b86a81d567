// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Folders.h"

namespace test
{

/** A fresh temporary folder that every plug-in folder lives under; deleted afterwards. */
class TemporaryRoot
{
public:
    // The comma expression creates the directory before the redirection receives it. root must
    // stay declared ahead of redirect, since members are initialised in declaration order.
    TemporaryRoot()
        : root (juce::File::createTempFile ("mivo-test")), redirect ((root.createDirectory(), root)) {}

    // This body runs before the members are destroyed, so the redirection is still in place while
    // the folder is being deleted.
    ~TemporaryRoot() { root.deleteRecursively(); }

    const juce::File& getRoot() const { return root; }
    juce::File presets() const   { return ombrixal::Folders::getPresetsFolder ("Ombrixal", "Ombrixal Mivo"); }
    juce::File sources() const   { return ombrixal::Folders::getSourcesFolder ("Ombrixal", "Ombrixal Mivo"); }
    juce::File settings() const  { return ombrixal::Folders::getSettingsFolder ("Ombrixal", "Ombrixal Mivo")
                                             .getChildFile ("Ombrixal Mivo.settings"); }

private:
    juce::File root;
    ombrixal::Folders::ScopedRoot redirect;
};

} // namespace test
