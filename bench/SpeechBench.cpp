// Offline speech of 20 words as a real-time factor: synthesis time over the length of the
// speech it produced, both from the same run.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/BenchReport.h"
#include "engine/platform/SpeechSynthesizer.h"

namespace {

constexpr const char* kWords[] = {"apple",   "student", "library", "mountain", "journey", "breakfast", "whisper",
                                  "umbrella", "engineer", "festival", "harbor",  "kitchen",  "laughter", "orchestra",
                                  "pyramid", "quarrel",  "rainbow",  "sandwich", "tomorrow", "volcano"};

double g_speechSeconds = 0.0;  // length of one pass's speech

void BM_SpeechSynthesis20(benchmark::State& state) {
    for (auto _ : state) {
        double seconds = 0.0;
        for (const char* word : kWords) {
            const engine::SynthesisResult result = engine::SpeechSynthesizer::synthesizeMp3(word);
            if (!result.ok()) {
                state.SkipWithError(result.error.c_str());
                return;
            }
            seconds += result.seconds;
            benchmark::DoNotOptimize(result.mp3.data());
        }
        g_speechSeconds = seconds;
    }
}
BENCHMARK(BM_SpeechSynthesis20)->Unit(benchmark::kMillisecond);

const bool registered = addBenchReport([](const RatioReporter& reporter) {
    double synthesis = 0.0;
    if (!reporter.seconds("BM_SpeechSynthesis20", synthesis) || g_speechSeconds <= 0.0) {
        std::printf("ratio speech-synthesis/speech-length: n/a (target <= 0.1)\n");
        return;
    }
    std::printf("ratio speech-synthesis/speech-length: %.3f (target <= 0.1)\n", synthesis / g_speechSeconds);
});

}  // namespace
