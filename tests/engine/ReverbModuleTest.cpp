// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_ReverbModule.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using mivo::mivo_ReverbModule;

namespace
{

constexpr double rate = 44100.0;
constexpr float inputGain = 0.5011872f;   // -6 dB before the engine

/** A reverb module with its four raw values held here (Active, Mode, Decay, Mix). */
struct ReverbFixture
{
    // The defaults of full decay and full mix make the output the plain response times the input
    // gain. The block size is what prepare is told; render may use other sizes.
    explicit ReverbFixture (float mode = 0.0f, float decay = 1.0f, float mix = 1.0f, int block = 512)
        : module ("Reverb", "Reverb"), values { { 0.0f, mode, decay, mix } }, blockSize (block)
    {
        for (auto& v : values)
            module.getModuleInfo().parameterValues.push_back (&v);
    }

    /** Prepares and waits for the worker to load the staged response. */
    bool prepareAndLoad (double sampleRate = rate, int channels = 2)
    {
        // Read before prepare, because the worker may finish loading before prepare returns. A
        // count taken afterwards could include that load, and the wait would run to its limit.
        const int before = module.getReverb().getLoadCount();
        module.prepare ({ sampleRate, channels, blockSize });
        return waitForLoad (before);
    }

    // Polls every 10 ms for about 4 s at most. The caller must take the count before it triggers
    // the load. The result is read afresh, so a load that arrives during the last sleep still
    // counts.
    bool waitForLoad (int before)
    {
        for (int i = 0; i < 400 && module.getReverb().getLoadCount() == before; ++i)
            juce::Thread::sleep (10);
        return module.getReverb().getLoadCount() != before;
    }

    /** Processes a signal in place in the given block sizes (cycled). */
    void render (juce::AudioBuffer<float>& signal, const std::vector<int>& blocks)
    {
        // The list must not be empty and its sizes must be above zero, or the loop would not
        // advance. The last block is cut to fit: 8000 frames in blocks of 256 and 100 end with one
        // of 168.
        size_t which = 0;
        for (int start = 0; start < signal.getNumSamples();)
        {
            const int n = std::min (blocks[which++ % blocks.size()], signal.getNumSamples() - start);
            juce::AudioBuffer<float> view (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, n);
            ombrixal::ProcessContext context;
            context.numSamples = n;
            module.process (view, context);
            start += n;
        }
    }

    mivo_ReverbModule module;
    std::array<std::atomic<float>, 4> values;
    int blockSize;
};

// Decodes a response at its own sample rate without resampling. Frame by frame comparison with the
// module's output therefore needs a module prepared at that same rate.
juce::AudioBuffer<float> readResponse (int mode)
{
    const auto source = mivo_ReverbModule::getImpulseResponse (mode);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (source.data, source.size, false)));
    juce::AudioBuffer<float> response ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&response, 0, response.getNumSamples(), 0, true, true);
    return response;
}

// A one at frame 0 of each channel, so the output of a linear effect is its impulse response.
juce::AudioBuffer<float> impulse (int length, int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, length);
    buffer.clear();
    for (int c = 0; c < channels; ++c)
        buffer.setSample (c, 0, 1.0f);
    return buffer;
}

} // namespace

TEST (ReverbModule, HallAtFullDecayAndMixIsTheScaledResponseFromFrameZero)
{
    const auto response = readResponse (0);

    // The second list mixes single samples, odd sizes and the full prepared size. The same output
    // is expected from both lists, so the result must not depend on how the host cuts its blocks.
    for (const auto& blocks : { std::vector<int> { 64 }, std::vector<int> { 1, 64, 17, 512, 200, 3, 511 } })
    {
        ReverbFixture fixture (0.0f, 1.0f, 1.0f, 512);
        ASSERT_TRUE (fixture.prepareAndLoad());

        auto signal = impulse (40000);
        fixture.render (signal, blocks);

        float worst = 0.0f;
        // Both signals are read at the same index, so even one frame of latency would show as an
        // error.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < signal.getNumSamples(); ++i)
                worst = std::max (worst, std::abs (signal.getSample (c, i) - inputGain * response.getSample (c, i)));

        EXPECT_LT (worst, 1e-5f) << "blocks starting " << blocks[0];
    }
}

TEST (ReverbModule, HalfDecayLevelsTheResponseOffAtAnEighthFromTheFadeEnd)
{
    const auto response = readResponse (0);
    const int length = response.getNumSamples();
    // The fade end moves linearly with decay between 22050 frames and the whole response. For
    // 217423 frames and a decay of 0.5 that is 97686.5 + 22050, truncated to 119736.
    const int fadeLength = (int) ((length - 22050) * 0.5 + 22050);   // 119736 for the hall

    ReverbFixture fixture (0.0f, 0.5f, 1.0f, 512);
    ASSERT_TRUE (fixture.prepareAndLoad());
    // The extra 20000 frames reach past the fade end, where the gain has to hold at 0.125 instead
    // of falling to silence.
    auto signal = impulse (fadeLength + 20000);
    fixture.render (signal, { 512 });

    // Dividing the output by the scaled response leaves only the fade gain. The quotient is
    // meaningless where the response is close to zero.
    auto gainAt = [&] (int frame)
    {
        return signal.getSample (0, frame) / (inputGain * response.getSample (0, frame));
    };
    // Falls from 1 to 0.125 along an exponential that is steep at first: halfway through the fade
    // the gain is already about 0.191.
    auto expected = [&] (int t)
    {
        return t >= fadeLength ? 0.125 : 1.0 + (0.125 - 1.0) * (1.0 - std::exp (-5.0 * t / fadeLength)) / (1.0 - std::exp (-5.0));
    };

    for (int frame : { 5000, 30000, 80000, fadeLength - 2000, fadeLength, fadeLength + 100, fadeLength + 15000 })
    {
        if (std::abs (response.getSample (0, frame)) < 1e-3f)
            ++frame;   // stay clear of near-zero samples
        EXPECT_NEAR (gainAt (frame), expected (frame), 2e-3) << frame;
    }
}

TEST (ReverbModule, MixZeroPassesTheInputExactly)
{
    ReverbFixture fixture (0.0f, 1.0f, 0.0f, 256);
    ASSERT_TRUE (fixture.prepareAndLoad());

    // The fixed seed gives the same noise in each run.
    juce::Random random (7);
    juce::AudioBuffer<float> signal (2, 8000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            signal.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

    auto output = signal;
    fixture.render (output, { 256, 100 });

    // Exact equality means that neither the -6 dB input gain nor any delay may reach the dry path.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), signal.getSample (c, i)) << i;
}

TEST (ReverbModule, EachModeLoadsItsOwnResponse)
{
    // Response lengths in frames, in mode order. They all differ, so the length alone tells which
    // response was loaded.
    const int frames[] = { 217423, 132300, 68552, 218618, 219395, 143156 };   // Hall ... Spring1
    ReverbFixture fixture (0.0f, 1.0f, 1.0f, 256);
    ASSERT_TRUE (fixture.prepareAndLoad());

    for (int mode = 0; mode < mivo_ReverbModule::numModes; ++mode)
    {
        const int before = fixture.module.getReverb().getLoadCount();
        // The stored value is changed before the callback, so the module sees the new mode whether
        // it reads the value or the argument. The first pass sets mode 0 again and still has to
        // load, so repeating a mode is not skipped.
        fixture.values[1] = (float) mode;
        fixture.module.parameterChanged ("ReverbMode", (float) mode);
        ASSERT_TRUE (fixture.waitForLoad (before)) << mode;
        EXPECT_EQ (fixture.module.getReverb().getLoadedResponseLength(), frames[mode]) << mode;
        EXPECT_EQ (readResponse (mode).getNumSamples(), frames[mode]) << mivo_ReverbModule::getImpulseResponseName (mode);
    }

    // a mode outside the list loads nothing and keeps the response
    const int before = fixture.module.getReverb().getLoadCount();
    fixture.module.parameterChanged ("ReverbMode", 6.0f);
    // A load that must not happen cannot be waited for, so the worker gets 150 ms in which a wrong
    // one would show.
    juce::Thread::sleep (150);
    EXPECT_EQ (fixture.module.getReverb().getLoadCount(), before);
    EXPECT_EQ (fixture.module.getReverb().getLoadedResponseLength(), frames[5]);
}

TEST (ReverbModule, MonoOutputMatchesTheLeftChannelOfStereo)
{
    // Both modules are prepared for two channels, and only the buffers differ. The second one must
    // therefore cope with fewer channels than it was prepared for.
    ReverbFixture stereo (1.0f, 1.0f, 1.0f, 128), mono (1.0f, 1.0f, 1.0f, 128);
    ASSERT_TRUE (stereo.prepareAndLoad());
    ASSERT_TRUE (mono.prepareAndLoad());

    auto stereoSignal = impulse (20000, 2);
    auto monoSignal = impulse (20000, 1);
    stereo.render (stereoSignal, { 128 });
    mono.render (monoSignal, { 128 });

    for (int i = 0; i < 20000; ++i)
        ASSERT_NEAR (monoSignal.getSample (0, i), stereoSignal.getSample (0, i), 1e-7f) << i;
}

TEST (ReverbModule, AFailedEngineLeavesTheBlockUntouched)
{
    ombrixal::ConvolutionReverb reverb;
    reverb.prepare ({ 500.0, 2, 64 });   // no engine runs at 500 Hz
    EXPECT_FALSE (reverb.isReady());

    auto signal = impulse (64);
    ombrixal::ProcessContext context;
    context.numSamples = 64;
    reverb.process (signal, context);
    // The ones must survive in both channels: without an engine the input passes, where clearing
    // the block or scaling it would change them.
    EXPECT_EQ (signal.getSample (0, 0), 1.0f);
    EXPECT_EQ (signal.getSample (1, 0), 1.0f);
}

TEST (ReverbModule, BlocksLongerThanPreparedAreProcessedInChunks)
{
    const auto response = readResponse (2);
    ReverbFixture fixture (2.0f, 1.0f, 1.0f, 64);
    ASSERT_TRUE (fixture.prepareAndLoad());

    auto signal = impulse (3000);
    // Each block of 1000 frames is far longer than the prepared 64 and takes at least 16 chunks. A
    // chunk that started at the wrong offset would shift or repeat part of the response.
    fixture.render (signal, { 1000 });

    for (int i = 0; i < 3000; ++i)
        ASSERT_NEAR (signal.getSample (1, i), inputGain * response.getSample (1, i), 1e-5f) << i;
}
