// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's opening time (against a 300 ms budget) and a full repaint at 200 % (against one
// 16 ms meter period), each reported as the fraction of its budget in the counter "budget".
#include "core/Folders.h"
#include "core/OmbrixalMivoAudioProcessor.h"
#include "ui/editor/OmbrixalMivoAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_EditorOpen (benchmark::State& state)
{
    OmbrixalMivoAudioProcessor processor;

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        benchmark::DoNotOptimize (editor.get());
    }

    state.counters["budget"] = benchmark::Counter ((double) state.iterations() * 0.3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_EditorOpen)->Unit (benchmark::kMillisecond)->UseRealTime();

void BM_EditorFullRepaint (benchmark::State& state)
{
    OmbrixalMivoAudioProcessor processor;
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> editor (
        dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (processor.createEditor()));
    const auto index = (int) state.range (0);
    editor->getPanel().getEditorInfo().setUISizeIndex (index);
    editor->updateScale();
    editor->getPanel().getPageToggle().setToggleState (state.range (1) != 0, juce::sendNotificationSync);

    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }

    state.counters["budget"] = benchmark::Counter ((double) state.iterations() * 0.016,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// UI size index (5 = 100 %, 10 = 200 %), page (0 main, 1 advance).
BENCHMARK (BM_EditorFullRepaint)->Args ({ 10, 0 })->Args ({ 10, 1 })->Args ({ 5, 0 })
    ->Unit (benchmark::kMillisecond)->UseRealTime();

} // namespace

// Our own main: the framework and a throw-away folder root must live exactly as long as the run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto root = juce::File::createTempFile ("mivo-bench");
    root.createDirectory();

    {
        ombrixal::Folders::ScopedRoot redirect (root);
        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    root.deleteRecursively();
    return 0;
}
