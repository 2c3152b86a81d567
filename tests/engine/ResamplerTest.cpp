// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_ResamplerModule.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{

constexpr double hostRate = 44100.0;

// Runs the resampler module on its own. The module is given the addresses of the atomics in
// values, so the fixture has to stay in place for as long as the module is used.
struct ResamplerFixture
{
    ResamplerFixture (float targetHz, float pre, float post) : module ("Resampler", "Resampler"), values { { 0.0f, targetHz, pre, post } }
    {
        for (auto& v : values)
            module.getModuleInfo().parameterValues.push_back (&v);
        // The pointers are registered before this call because the first design must already see
        // the real target rate, which FirstPrepareDesignsTheRealCutoff checks.
        module.prepare ({ hostRate, 2, 256 });
    }

    // Feeds a sine of amplitude 0.5, the same in both channels, through the module in blocks no
    // longer than the prepared 256. A length of 44100 gives 172 full blocks and a last one of 68.
    juce::AudioBuffer<float> renderSine (double hz, int length)
    {
        juce::AudioBuffer<float> signal (2, length);
        for (int i = 0; i < length; ++i)
            signal.setSample (0, i, (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * hz * i / hostRate)));
        signal.copyFrom (1, 0, signal, 0, 0, length);

        for (int start = 0; start < length; start += 256)
        {
            // The view points into the memory of signal and copies nothing, so the module
            // overwrites the sine in place.
            juce::AudioBuffer<float> view (signal.getArrayOfWritePointers(), 2, start, std::min (256, length - start));
            ombrixal::ProcessContext context;
            context.numSamples = view.getNumSamples();
            module.process (view, context);
        }
        return signal;
    }

    mivo::mivo_ResamplerModule module;
    std::array<std::atomic<float>, 4> values;
};

/** Amplitude of one frequency over the second half of a channel (a single DFT bin, Hann window). */
double amplitudeAt (const juce::AudioBuffer<float>& signal, double hz)
{
    // Starting halfway leaves out the latency and the settling of the filters.
    const int start = signal.getNumSamples() / 2, n = signal.getNumSamples() - start;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / n);
        const double phase = juce::MathConstants<double>::twoPi * hz * (start + i) / hostRate;
        re += w * signal.getSample (0, start + i) * std::cos (phase);
        im += w * signal.getSample (0, start + i) * std::sin (phase);
        windowSum += w;
    }
    // A real sine puts half its amplitude into the positive frequency, hence the factor 2.
    // Dividing by the window sum removes the gain of the window, so a sine of amplitude 0.5 reads
    // as 0.5.
    return 2.0 * std::sqrt (re * re + im * im) / windowSum;
}

} // namespace

TEST (Resampler, DefaultReportsItsLatencyAndPassesOneKilohertz)
{
    ResamplerFixture fixture (44100.0f, 1.0f, 1.0f);
    const auto out = fixture.renderSine (1000.0, 44100);

    EXPECT_GT (fixture.module.getModuleInfo().latencySamples, 0);
    EXPECT_EQ (fixture.module.getModuleInfo().latencySamples, fixture.module.getEngine().getLatency());
    // Divided by the input amplitude of 0.5, so 0 dB means unchanged.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (amplitudeAt (out, 1000.0) / 0.5), 0.0, 0.1);
}

TEST (Resampler, TenKilohertzAtAQuarterRateAliasesUnlessPreFiltered)
{
    // At 11025 Hz a 10 kHz tone lies above the Nyquist frequency of 5512.5 Hz and folds down to
    // 11025 - 10000 = 1025 Hz, the frequency measured below. The two fixtures differ only in the
    // pre value.
    ResamplerFixture unfiltered (11025.0f, 0.0f, 1.0f);
    ResamplerFixture filtered (11025.0f, 1.0f, 1.0f);
    const auto aliased = unfiltered.renderSine (10000.0, 44100);
    const auto clean = filtered.renderSine (10000.0, 44100);

    const double aliasDb = juce::Decibels::gainToDecibels (amplitudeAt (aliased, 1025.0) / 0.5, -200.0);
    const double suppressedDb = juce::Decibels::gainToDecibels (amplitudeAt (clean, 1025.0) / 0.5, -200.0);

    EXPECT_GT (aliasDb, -12.0);
    EXPECT_LT (suppressedDb, -80.0);
}

TEST (IIRFilterDesign, ChebyshevTwoSectionCountsFollowTheCutoff)
{
    struct Case { double rate; float cutoff; int sections; };
    // At one sample rate the count falls as the cutoff nears Nyquist. The last two rows have the
    // same cutoff and show that its relation to the sample rate decides.
    const Case cases[] = {
        { 44100.0, 22.0f, 4 },        // the lowest target, 44 Hz
        { 44100.0, 5512.5f, 4 },      // 11025 Hz target
        { 44100.0, 11025.0f, 3 },     // 22050 Hz target
        { 44100.0, 14000.0f, 2 },     // close to the limit: fewer sections
        { 44100.0, 22050.0f, 0 },     // the default at 44.1 kHz: stop edge beyond Nyquist
        { 96000.0, 22050.0f, 3 },     // the default at 96 kHz
    };

    for (const auto& c : cases)
    {
        const auto design = ombrixal::IIRFilter::design ({ 2, c.cutoff, 1.0f, -0.1f, -90.0f }, c.rate);
        // An empty design still counts as accepted: zero sections means the signal passes, which
        // is a different outcome from a rejection.
        EXPECT_TRUE (design.accepted);
        EXPECT_EQ (design.sections.size(), c.sections) << c.cutoff << " Hz at " << c.rate;
    }
}

TEST (IIRFilterDesign, RejectsUnreachableSettingsWithoutCallingTheFramework)
{
    // far too narrow a transition: more than eight sections, rejected
    EXPECT_FALSE (ombrixal::IIRFilter::design ({ 0, 1000.0f, 0.0001f, -0.1f, -90.0f }, 44100.0).accepted);
    // out of range: empty, accepted (the filter passes the signal)
    EXPECT_TRUE (ombrixal::IIRFilter::design ({ 2, 30000.0f, 1.0f, -0.1f, -90.0f }, 44100.0).sections.isEmpty());
    // A cutoff of 0 Hz is as unusable as the 30 kHz above, which exceeds the Nyquist frequency of
    // 22050 Hz. The next case has a usable cutoff but 5 as its first setting, which selects no
    // design.
    EXPECT_TRUE (ombrixal::IIRFilter::design ({ 2, 0.0f, 1.0f, -0.1f, -90.0f }, 44100.0).sections.isEmpty());
    EXPECT_TRUE (ombrixal::IIRFilter::design ({ 5, 1000.0f, 1.0f, -0.1f, -90.0f }, 44100.0).sections.isEmpty());
}

TEST (IIRFilter, FirstPrepareDesignsTheRealCutoff)
{
    // the first blocks after prepare must already be low-passed at half the target rate
    ResamplerFixture fixture (2750.0f, 1.0f, 1.0f);
    // Half of 2750 Hz. It is read before any audio is processed, so the value can only come from
    // the constructor and prepare.
    EXPECT_EQ (fixture.module.getEngine().getPreIIRFilter().getPendingSettings().cutoffHz, 1375.0f);
    const auto out = fixture.renderSine (1000.0, 512);
    // The pending settings alone would not show that the filter runs with them. After 512 frames,
    // two blocks, the designed sections must be in use.
    EXPECT_EQ (fixture.module.getEngine().getPreIIRFilter().getActiveSectionCount (1), 4);
    (void) out;
}
