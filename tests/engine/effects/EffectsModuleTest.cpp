// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/EffectsTestSupport.h"
#include "engine/effects/mivo_EQModule.h"
#include "engine/effects/mivo_EffectsModule.h"
#include "engine/effects/mivo_MovementModule.h"
#include "engine/effects/mivo_PeakMeterModule.h"

#include <gtest/gtest.h>

namespace
{

// Builds a module as its interface and hands ownership to the caller. An identifier that matches
// none of the four names yields the peak meter.
std::unique_ptr<ombrixal::IModule> makeModule (const juce::String& id)
{
    if (id == "Effects1") return std::make_unique<mivo::mivo_EffectsModule> ("Effects1", "Effects A");
    if (id == "Effects2") return std::make_unique<mivo::mivo_EffectsModule> ("Effects2", "Effects B");
    if (id == "Movement") return std::make_unique<mivo::mivo_MovementModule> ("Movement", "Movement");
    if (id == "EQ")       return std::make_unique<mivo::mivo_EQModule> ("EQ", "EQ");
    return std::make_unique<mivo::mivo_PeakMeterModule> ("PeakMeter", "PeakMeter");
}

/** Identifier, name, range and default as its text. A float's default is shown through its own
    text at the exact value: the host's normalised round trip of a fifth-power range lands a hair
    below it (149.99998 for 150). */
juce::String describe (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    juce::String text = parameter.getText (parameter.getDefaultValue(), 100);

    if (auto* floatParameter = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
    {
        // The value is the default only while nothing has set the parameter, so describe expects
        // freshly created ones.
        const float exact = floatParameter->get();
        const float position = parameter.convertTo0to1 (exact);
        // If the way back from the normalised position lands below the exact value, the position
        // moves up by one float step. Without this, a text that drops decimals would show 149 Hz
        // for 150. Aiming at 2 makes the step go upwards even from position 1.
        text = parameter.getText (parameter.convertFrom0to1 (position) < exact ? std::nextafter (position, 2.0f) : position, 100);
    }

    return parameter.getParameterID() + " " + parameter.getName (100) + " " + juce::String (range.start) + ".."
         + juce::String (range.end) + " default " + text;
}

} // namespace

//==============================================================================
TEST (EffectModules, DeclareTheirParameterGroupsInOrder)
{
    // identifier, name, range, and the default shown as text
    const std::map<juce::String, juce::StringArray> expected {
        { "Effects1", { "Effects1Active Active 0..1 default Off", "Effects1Mode Mode 0..2 default Effect - Chorus",
                        "Effects1Amount Amount 0..100 default 25 %", "Effects1Rate Rate 0..1 default 50 %",
                        "Effects1Stereo Stereo 0..1 default Stereo" } },
        { "Effects2", { "Effects2Active Active 0..1 default Off", "Effects2Mode Mode 0..2 default Effect - Chorus",
                        "Effects2Amount Amount 0..100 default 25 %", "Effects2Rate Rate 0..1 default 50 %",
                        "Effects2Stereo Stereo 0..1 default Stereo" } },
        { "Movement", { "MovementActive Active 0..1 default Off", "MovementMode Mode 0..1 default Random",
                        "MovementDepth Depth 0..1 default 0 %", "MovementRate Rate 0.5..1.5 default 100 %" } },
        { "EQ",       { "EQActive Active 0..1 default Off",
                        "EQFrequency1 Low Freq 20..20000 default 150 Hz", "EQGain1 Low Gain -20..20 default 0.0 dB",
                        "EQFrequency2 Mid Freq 20..20000 default 1000 Hz", "EQGain2 Mid Gain -20..20 default 0.0 dB",
                        "EQFrequency3 High Freq 20..20000 default 3000 Hz", "EQGain3 High Gain -20..20 default 0.0 dB" } },
        { "PeakMeter", {} } };

    // The order of the map does not matter, as each module is checked alone; the order of the
    // lines does, since other code addresses parameters by index.
    for (const auto& [id, lines] : expected)
    {
        auto module = makeModule (id);
        EXPECT_EQ (module->getModuleInfo().id, id);
        EXPECT_EQ (module->getModuleInfo().latencySamples, 0);

        const auto parameters = module->createParameters();
        juce::StringArray actual;

        for (const auto& parameter : parameters)
            actual.add (describe (*parameter));

        // One joined string per module checks count, order and content together. The peak meter
        // must give an empty one, so it may declare no parameters.
        EXPECT_EQ (actual.joinIntoString ("\n"), lines.joinIntoString ("\n")) << id;
    }

    mivo::mivo_EffectsModule effects ("Effects1", "Effects A");
    const auto parameters = effects.createParameters();
    // The list holds base class pointers, and the choices are only reachable through the derived
    // type. Index 1 is the mode.
    auto* mode = dynamic_cast<juce::AudioParameterChoice*> (parameters[1].get());
    ASSERT_NE (mode, nullptr);
    EXPECT_EQ (mode->choices.joinIntoString ("|"), "Effect - Chorus|Effect - Vibe|Effect - Tremolo");
    // The amount text drops decimals instead of rounding: 24.9 reads as 24 %.
    EXPECT_EQ (parameters[2]->getText (parameters[2]->convertTo0to1 (24.9f), 100), "24 %");

    mivo::mivo_EQModule eq ("EQ", "EQ");
    const auto eqParameters = eq.createParameters();
    EXPECT_EQ (eqParameters[2]->getText (eqParameters[2]->convertTo0to1 (-6.0f), 100), "-6.0 dB");
    // Halfway along the control, 0.5^5 = 1/32 of the 19980 Hz span is added to 20 Hz, which gives
    // about 644.4 Hz.
    EXPECT_NEAR (eqParameters[1]->convertFrom0to1 (0.5f), 20.0f + 19980.0f / 32.0f, 0.01f);   // fifth power
}

//==============================================================================
struct EffectsFixture : ::testing::Test
{
    // Must stand before parameters, which keeps a reference to it and fills its list of value
    // pointers on construction.
    mivo::mivo_EffectsModule module { "Effects1", "Effects A" };
    test::ModuleParameters parameters { module };

    // Stores raw values, not normalised ones: the mode as its index, the amount in percent, rate
    // and stereo as 0..1. Active stays at its default Off, and the tests still expect process to
    // apply the effect.
    void configure (int mode, float amount, float rate, float stereo)
    {
        parameters.set (mivo::mivo_EffectsModule::mode, (float) mode);
        parameters.set (mivo::mivo_EffectsModule::amount, amount);
        parameters.set (mivo::mivo_EffectsModule::rate, rate);
        parameters.set (mivo::mivo_EffectsModule::stereo, stereo);
    }
};

TEST_F (EffectsFixture, ChorusAtAmountZeroIsTheInputRaisedBy1dB)
{
    configure (mivo::mivo_EffectsModule::chorusMode, 0.0f, 0.7f, 1.0f);
    test::prepare (module, 44100.0, 256);

    // Noise differs from sample to sample, so even a little of the delayed signal in the output
    // would break the match.
    const auto input = test::noise (2, 4096);
    auto buffer = input;
    test::render (module, buffer, 256);

    // 1 dB as a factor, about 1.122.
    const float gain = std::pow (10.0f, 1.0f / 20.0f);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4096; ++i)
            ASSERT_NEAR (buffer.getSample (c, i), input.getSample (c, i) * gain, 1e-6f) << c << " " << i;
}

TEST_F (EffectsFixture, TremoloAtFullDepthPulsesInAntiPhaseInStereoAndEquallyInMono)
{
    for (const float stereo : { 1.0f, 0.0f })
    {
        // A new module for each stereo setting, so the second run does not start from the
        // oscillator phase of the first.
        mivo::mivo_EffectsModule tremolo ("Effects2", "Effects B");
        test::ModuleParameters values (tremolo);
        values.set (mivo::mivo_EffectsModule::mode, (float) mivo::mivo_EffectsModule::tremoloMode);
        values.set (mivo::mivo_EffectsModule::amount, 100.0f);
        values.set (mivo::mivo_EffectsModule::rate, 0.3f);
        values.set (mivo::mivo_EffectsModule::stereo, stereo);
        test::prepare (tremolo, 44100.0, 512);

        juce::AudioBuffer<float> buffer (2, 44100);
        // With a constant input of 1 the output is the tremolo gain itself, so its range and
        // symmetry can be read directly.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0f, 44100);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 1.0f, 44100);
        test::render (tremolo, buffer, 512);

        const auto left = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (0), 44100);
        // Full depth must sweep the gain from silence to unity, and one second at this rate has to
        // be long enough to reach both ends.
        EXPECT_NEAR (left.getStart(), 0.0f, 1e-3f);
        EXPECT_NEAR (left.getEnd(), 1.0f, 1e-3f);

        for (int i = 0; i < 44100; ++i)
        {
            // In anti-phase the two gains add up to 1 at each sample, for example 0.8 on the left
            // and 0.2 on the right. In mono both channels share one gain, so they must be exactly
            // equal.
            if (stereo > 0.5f)
                ASSERT_NEAR (buffer.getSample (0, i) + buffer.getSample (1, i), 1.0f, 1e-6f) << i;
            else
                ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;
        }
    }
}

TEST_F (EffectsFixture, VibeGivesTheSameBitsForOne32SampleCallAndTwo16SampleCalls)
{
    // Same identifier and settings as the fixture's module, so the block length is the only
    // difference between the two runs.
    mivo::mivo_EffectsModule twin ("Effects1", "Effects A");
    test::ModuleParameters twinParameters (twin);

    for (auto* values : { &parameters, &twinParameters })
    {
        values->set (mivo::mivo_EffectsModule::mode, (float) mivo::mivo_EffectsModule::vibeMode);
        values->set (mivo::mivo_EffectsModule::amount, 80.0f);
        values->set (mivo::mivo_EffectsModule::rate, 0.4f);
    }

    test::prepare (module, 48000.0, 32);
    test::prepare (twin, 48000.0, 32);

    // 6400 samples: 200 calls of 32 for one module and 400 calls of 16 for the other, both
    // prepared for 32.
    const auto input = test::noise (2, 32 * 200);
    auto whole = input;
    auto halves = input;
    test::render (module, whole, 32);
    test::render (twin, halves, 16);

    // Compares bits rather than values within a tolerance, so state has to be carried over a call
    // boundary without any rounding difference.
    EXPECT_TRUE (test::identical (whole, halves));
    // Rules out that both runs agree merely because the effect left the input unchanged.
    EXPECT_FALSE (test::identical (whole, input));
}

TEST_F (EffectsFixture, MonoBuffersUseTheFirstChannelOnlyAndMatchTheStereoLeft)
{
    struct Case { int mode; float stereo; };

    // Modes 0, 1 and 2 are chorus, vibe and tremolo. The tremolo runs with both stereo settings
    // because that switch changes how its channels relate.
    for (const auto [mode, stereo] : { Case { 0, 1.0f }, Case { 1, 1.0f }, Case { 2, 1.0f }, Case { 2, 0.0f } })
    {
        mivo::mivo_EffectsModule monoModule ("Effects1", "Effects A"), stereoModule ("Effects1", "Effects A");
        test::ModuleParameters monoValues (monoModule), stereoValues (stereoModule);

        for (auto* values : { &monoValues, &stereoValues })
        {
            values->set (mivo::mivo_EffectsModule::mode, (float) mode);
            values->set (mivo::mivo_EffectsModule::amount, 60.0f);
            values->set (mivo::mivo_EffectsModule::stereo, stereo);
        }

        // Both modules are prepared for two channels; the mono case arises only from the
        // one-channel buffer passed to process.
        test::prepare (monoModule, 44100.0, 128);
        test::prepare (stereoModule, 44100.0, 128);

        const auto input = test::noise (2, 4096);
        auto stereoBuffer = input;
        juce::AudioBuffer<float> monoBuffer (1, 4096);
        // The mono input is the left channel of the stereo input, so the outputs can be compared
        // sample by sample.
        monoBuffer.copyFrom (0, 0, input, 0, 0, 4096);

        test::render (monoModule, monoBuffer, 128);
        test::render (stereoModule, stereoBuffer, 128);

        // Also covers the chorus, which the exact comparison below leaves out.
        ASSERT_TRUE (test::allFinite (monoBuffer, 4096)) << mode;

        // The chorus's delay-time smoother steps once per channel, so only the others match exactly.
        if (mode != 0)
        {
            for (int i = 0; i < 4096; ++i)
                ASSERT_EQ (monoBuffer.getSample (0, i), stereoBuffer.getSample (0, i)) << mode << " " << i;
        }
    }
}

TEST_F (EffectsFixture, BlocksLongerThanPreparedAreProcessedInPieces)
{
    for (const int mode : { 0, 1, 2 })
    {
        mivo::mivo_EffectsModule longBlocks ("Effects1", "Effects A"), shortBlocks ("Effects1", "Effects A");
        test::ModuleParameters longValues (longBlocks), shortValues (shortBlocks);

        for (auto* values : { &longValues, &shortValues })
        {
            values->set (mivo::mivo_EffectsModule::mode, (float) mode);
            values->set (mivo::mivo_EffectsModule::amount, 70.0f);
        }

        // Both are prepared for 64 samples, so each 1024-sample call below exceeds the announced
        // maximum 16 times over and has to be split inside the module.
        test::prepare (longBlocks, 44100.0, 64);
        test::prepare (shortBlocks, 44100.0, 64);

        // 1024 keeps the vibe's 16-sample control blocks aligned in both runs.
        const auto input = test::noise (2, 3072);
        auto longBuffer = input;
        auto shortBuffer = input;
        test::render (longBlocks, longBuffer, 1024);
        test::render (shortBlocks, shortBuffer, 64);

        // Exact equality requires the internal pieces to behave like separate calls, with no state
        // reset or parameter step at the outer boundaries.
        EXPECT_TRUE (test::identical (longBuffer, shortBuffer)) << mode;
    }
}

TEST (VibeEngine, TransportTakesPreRollPositionsAndTemposOfZeroOrLessSafely)
{
    ombrixal::VibeEngine vibe;   // default division: 8 beats per cycle
    ASSERT_DOUBLE_EQ (vibe.getBeatsPerCycle(), 8.0);

    vibe.setTransport (-3.5, 0.0, true);                 // -0.4375 cycles: fraction 0.5625
    // The phase is a 32-bit fraction of a cycle: 0.5625 is 9/16, hence 0x9 in the top digit. The
    // negative position wraps upwards, as -0.4375 + 1.
    EXPECT_EQ (vibe.getSyncPhase(), 0x90000000u);
    EXPECT_EQ (vibe.getSyncIncrement(), 0u);

    // 4 of 8 beats are half a cycle, 0x80000000. The negative tempo stops the advance instead of
    // running the phase backwards.
    vibe.setTransport (4.0, -30.0, true);
    EXPECT_EQ (vibe.getSyncPhase(), 0x80000000u);
    EXPECT_EQ (vibe.getSyncIncrement(), 0u);

    // A stopped transport leaves the phase alone; position 1.0 would otherwise have given 1/8 of a
    // cycle, 0x20000000. The tempo that is not a number must end as an increment of 0.
    vibe.setTransport (1.0, std::numeric_limits<double>::quiet_NaN(), false);   // stopped: phase kept
    EXPECT_EQ (vibe.getSyncPhase(), 0x80000000u);
    EXPECT_EQ (vibe.getSyncIncrement(), 0u);

    vibe.setTransport (0.0, 120.0, true);                // 2^32 x 2 beats/s / 8 beats / 44100 Hz
    // The exact result is about 24347.9, so the increment is cut to a whole number, not rounded.
    EXPECT_EQ (vibe.getSyncIncrement(), 24347u);

    // This tempo asks for about 47000 cycles per sample, far beyond 32 bits. A wrapped result
    // could be smaller than the previous increment, which the comparison would then notice in such
    // a case.
    vibe.setTransport (0.0, 1.0e12, true);               // limited, never wrapped
    EXPECT_GT (vibe.getSyncIncrement(), 24347u);

    // Sync makes the processing below run on the limited increment just set.
    vibe.setParameter (ombrixal::VibeEngine::sync, 1.0f);
    vibe.setParameter (ombrixal::VibeEngine::shape, 4.0f);
    float block[64] {};
    block[0] = 1.0f;
    // Input and output are the same array, so this also exercises in-place processing of a single
    // click.
    vibe.processMono (block, block, 64);

    for (const float sample : block)
        EXPECT_TRUE (std::isfinite (sample));
}

TEST (VibeEngine, DepthZeroHoldsTheLightAtManualAndRightPhaseWraps)
{
    ombrixal::VibeEngine vibe;
    vibe.setSampleRate (96000.0f);
    vibe.setParameter (ombrixal::VibeEngine::depth, 0.0f);
    vibe.setSampleRate (96000.0f);   // smoothed values jump to their targets

    // The input is silent because the coefficient, not the sound, is under test; 16 samples are
    // one control block of the vibe.
    float block[16] {};
    vibe.processMono (block, block, 16);

    // light 0.5 gives e = 0.0905 at 96 kHz
    const float e = (std::pow (101.0f, 0.5f) * 0.01f - 0.01f);
    EXPECT_NEAR (vibe.getStageCoefficient (3), std::pow (0.1324159f, e) * 0.9817554f, 1e-6f);

    vibe.setParameter (ombrixal::VibeEngine::rightPhase, 180.0f);
    // Degrees become a 32-bit fraction of a turn: 180 is half of 2^32, and 360 would be 2^32
    // itself, which wraps to 0.
    EXPECT_EQ (vibe.getRightOffset(), 0x80000000u);
    vibe.setParameter (ombrixal::VibeEngine::rightPhase, 360.0f);
    EXPECT_EQ (vibe.getRightOffset(), 0u);
}
