// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace test
{

/** Gives a module raw parameter values of its own (its defaults) without a processor. */
class ModuleHarness
{
public:
    explicit ModuleHarness (ombrixal::IModule& moduleToDrive)
        : module (moduleToDrive), parameters (module.createParameters()),
          values (new std::atomic<float>[parameters.size()])
    {
        auto& info = module.getModuleInfo();
        info.parameterValues.clear();

        for (size_t i = 0; i < parameters.size(); ++i)
        {
            const auto& p = *parameters[i];
            values[i] = p.convertFrom0to1 (p.getDefaultValue());
            info.parameterValues.push_back (&values[i]);
        }
    }

    ~ModuleHarness() { module.getModuleInfo().parameterValues.clear(); }

    void set (size_t index, float rawValue) { values[index] = rawValue; }
    float get (size_t index) const { return values[index]; }
    const ombrixal::ParameterList& getParameters() const { return parameters; }

    /** The parameter's own text for a raw value. */
    juce::String text (size_t index, float rawValue) const
    {
        const juce::RangedAudioParameter& p = *parameters[index];
        return static_cast<const juce::AudioProcessorParameter&> (p).getText (p.convertTo0to1 (rawValue), 100);
    }

    /** The raw value at a fraction of the host's travel. */
    float valueAt (size_t index, float travel) const { return parameters[index]->convertFrom0to1 (travel); }

private:
    ombrixal::IModule& module;
    ombrixal::ParameterList parameters;
    std::unique_ptr<std::atomic<float>[]> values;
};

/** One parameter's expected identity, range, default and text at the default. */
struct ParameterRow
{
    const char* id;
    const char* name;
    float start, end, defaultValue;
    const char* defaultText;
};

/** Checks identifiers, names, ranges, defaults and the text at the default, in list order. */
template <size_t N>
void expectParameterTable (const ModuleHarness& harness, const ParameterRow (&rows)[N])
{
    const auto& parameters = harness.getParameters();
    ASSERT_EQ (parameters.size(), N);

    for (size_t i = 0; i < N; ++i)
    {
        const auto& p = *parameters[i];
        const auto& row = rows[i];
        SCOPED_TRACE (row.id);
        EXPECT_EQ (p.getParameterID(), row.id);
        EXPECT_EQ (p.getName (100), row.name);
        EXPECT_FLOAT_EQ (p.getNormalisableRange().start, row.start);
        EXPECT_FLOAT_EQ (p.getNormalisableRange().end, row.end);
        EXPECT_NEAR (harness.get (i), row.defaultValue, 1e-4f);
        EXPECT_EQ (harness.text (i, harness.get (i)), row.defaultText);
    }
}

} // namespace test
