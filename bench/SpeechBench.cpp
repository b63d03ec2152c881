// Offline speech of 20 words as a real-time factor: synthesis CPU time over the length of the
// speech it produced, both from the same run; and the longest frame of a "PrepareMain" that
// prepares 20 words (each synthesised in its own frame, which blocks it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "engine/platform/SpeechSynthesizer.h"
#include "game/speech/SpeechManager.h"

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
// Synthesis is CPU work on this thread. Its length is no time measured beside it, so nothing
// cancels a slower moment of the machine: more passes, and the fastest of them (a busy machine
// only adds time; the median of passes run back to back moved by a sixth between runs).
const bool g_group =
    addBenchGroup({{"BM_SpeechSynthesis20", BM_SpeechSynthesis20, [](auto* b) { b->Unit(benchmark::kMillisecond); }}}, 3);

double g_longestPrepareFrame = 0.0;

void BM_PrepareMain20(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game(std::make_unique<engine::HeadlessBackend>(1.0 / 60.0), "prepare");
        std::string why;
        if (!game.load(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        SpeechManager* speech = SpeechManager::Instance();
        if (!speech) {
            state.SkipWithError("no pronunciation manager");
            return;
        }
        speech->ResetPrepareAlphabetList();
        for (const char* word : kWords) speech->AddPrepareAlphabetList(word);
        game.runtime().scenes().loadScene("PrepareMain");
        double longest = 0.0;
        for (int i = 0; i < 600 && game.scene() != "Main"; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game.runtime().frame();
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        g_longestPrepareFrame = longest;
    }
}
BENCHMARK(BM_PrepareMain20)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool registered = addBenchReport([](const RatioReporter& reporter) {
    // The speech's length is the same in every repetition; the fastest synthesis is over it.
    double synthesis = 0.0;
    int passes = 0;
    for (int rep = 0; rep < repetitionsOf("BM_SpeechSynthesis20"); ++rep) {
        double s = 0.0;
        if (!reporter.seconds(repName("BM_SpeechSynthesis20", rep), BenchClock::Cpu, s)) continue;
        synthesis = passes++ ? std::min(synthesis, s) : s;
    }
    if (passes == 0 || g_speechSeconds <= 0.0) {
        std::printf("ratio speech-synthesis/speech-length: n/a (target <= 0.1)\n");
        return;
    }
    std::printf("ratio speech-synthesis/speech-length: %.4f (target <= 0.1; fastest of %d, cpu time)\n",
                synthesis / g_speechSeconds, passes);
    if (g_longestPrepareFrame > 0.0)
        std::printf("longest PrepareMain frame: %.0f%% of a 60 Hz frame\n", g_longestPrepareFrame * 60.0 * 100.0);
});

}  // namespace
