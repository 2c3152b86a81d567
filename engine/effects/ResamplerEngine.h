// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"
#include "engine/dsp/FIRFilter.h"
#include "engine/dsp/FixedDelay.h"
#include "engine/dsp/IIRFilter.h"

#include <atomic>

namespace ombrixal
{

/** Lowers the sample rate: eight-times oversampling, a sample-and-hold re-captured at the target
    rate with sub-sample precision, back down, with anti-alias low-passes before and after. */
class ResamplerEngine
{
public:
    ResamplerEngine();

    /** [audio thread, or before prepare] 0 target rate (Hz), 1 IIR kind, 2 pre-filter, 3 post-filter,
        4 FIR transition, 5 FIR attenuation; others are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [preparing thread] */
    void prepare (const PrepareInfo& info);
    /** [audio thread] */
    void reset() noexcept;
    /** [audio thread] In place on the first numSamples samples of at most two channels. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    /** Latency in host samples. */
    int getLatency() const noexcept;

    IIRFilter& getPreIIRFilter() noexcept { return preIIR; }
    IIRFilter& getPostIIRFilter() noexcept { return postIIR; }

private:
    void processChunk (juce::AudioBuffer<float>& block, int numSamples) noexcept;

    double hostRate = 44100.0;
    juce::AudioBuffer<float> work;
    int oversamplingOrder = 3;
    int oversamplingFactor = 8;
    juce::dsp::Oversampling<float> oversampler { 2, 3, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, true };
    std::atomic<bool> preFilterOn { false };
    std::atomic<double> targetRate { 44100.0 };
    double holdPhase = 0.0;
    std::atomic<float> cutoff { 22050.0f };
    std::atomic<bool> postFilterOn { true };
    bool firKind = false;
    FIRFilter preFIR;
    IIRFilter preIIR;
    FIRFilter postFIR;
    IIRFilter postIIR;
    double held[2] { 0.0, 0.0 };
    FixedDelay compensation { 4096 };
    int maximumBlockSize = 0;
};

} // namespace ombrixal
