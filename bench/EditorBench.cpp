// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's opening time (against a 300 ms budget), a full repaint at 200 % and the repaint of
// one meter tick (both against one 16 ms meter period), each reported as the fraction of its
// budget in the counter "budget". With --render=<folder> it first writes both pages at every
// size given by --sizes (UI size indices, default 5 and 10) as PNG files there.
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

std::unique_ptr<OmbrixalMivoAudioProcessorEditor> openEditor (OmbrixalMivoAudioProcessor& processor, int sizeIndex, bool advancePage)
{
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> editor (
        dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (processor.createEditor()));
    editor->getPanel().getEditorInfo().setUISizeIndex (sizeIndex);
    editor->updateScale();
    editor->getPanel().getPageToggle().setToggleState (advancePage, juce::sendNotificationSync);
    return editor;
}

void BM_EditorFullRepaint (benchmark::State& state)
{
    OmbrixalMivoAudioProcessor processor;
    auto editor = openEditor (processor, (int) state.range (0), state.range (1) != 0);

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

// One meter tick: the timer sets both levels, and the window repaints what that invalidated,
// the two meters' areas, as the window's peer would (clipped to them, over the painted window).
void BM_EditorMeterTick (benchmark::State& state)
{
    OmbrixalMivoAudioProcessor processor;
    auto editor = openEditor (processor, (int) state.range (0), false);
    auto& panel = editor->getPanel();

    juce::RectangleList<int> dirty;
    for (auto* meter : { &panel.getUpperMeter(), &panel.getLowerMeter() })
        dirty.add (editor->getLocalArea (meter, meter->getLocalBounds()));

    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    float level = 0.0f;

    for (auto _ : state)
    {
        level = level >= 1.0f ? 0.0f : level + 0.05f;
        panel.getUpperMeter().setLevel (level);
        panel.getLowerMeter().setLevel (1.0f - level);

        juce::Graphics g (image);
        g.reduceClipRegion (dirty);
        editor->paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }

    state.counters["budget"] = benchmark::Counter ((double) state.iterations() * 0.016,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_EditorMeterTick)->Arg (10)->Arg (5)->Unit (benchmark::kMicrosecond)->UseRealTime();

void renderPages (const juce::File& folder, const juce::StringArray& sizes)
{
    folder.createDirectory();
    OmbrixalMivoAudioProcessor processor;

    for (const auto& size : sizes)
    {
        for (const bool advance : { false, true })
        {
            auto editor = openEditor (processor, size.getIntValue(), advance);
            juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
            {
                juce::Graphics g (image);
                editor->paintEntireComponent (g, true);
            }

            const auto file = folder.getChildFile ("editor-" + size + (advance ? "-advance" : "-main") + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
    }
}

} // namespace

// Our own main: the framework and a throw-away folder root must live exactly as long as the run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto root = juce::File::createTempFile ("mivo-bench");
    root.createDirectory();

    {
        ombrixal::Folders::ScopedRoot redirect (root);
        juce::StringArray sizes { "5", "10" };

        for (int i = 1; i < argc; ++i)
            if (juce::String (argv[i]).startsWith ("--sizes="))
                sizes = juce::StringArray::fromTokens (juce::String (argv[i]).fromFirstOccurrenceOf ("=", false, false), ",", {});

        for (int i = 1; i < argc; ++i)
            if (juce::String (argv[i]).startsWith ("--render="))
                renderPages (juce::File (juce::String (argv[i]).fromFirstOccurrenceOf ("=", false, false)), sizes);

        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    root.deleteRecursively();
    return 0;
}
