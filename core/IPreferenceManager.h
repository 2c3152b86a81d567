// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace ombrixal
{

class IPreferenceManagerListener
{
public:
    virtual ~IPreferenceManagerListener() = default;

    /** [message thread] A setting of this instance changed. */
    virtual void preferencesChanged() = 0;
};

/** Per-user settings, read afresh from the settings file on every get. */
class IPreferenceManager
{
public:
    virtual ~IPreferenceManager() = default;

    virtual double getDouble (const juce::String& key, double fallback) = 0;
    virtual juce::String getString (const juce::String& key, const juce::String& fallback) = 0;
    virtual void setDouble (const juce::String& key, double value) = 0;
    virtual void setString (const juce::String& key, const juce::String& value) = 0;
    virtual void addListener (IPreferenceManagerListener* listener) = 0;
    virtual void removeListener (IPreferenceManagerListener* listener) = 0;
};

} // namespace ombrixal
