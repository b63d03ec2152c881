// The word book's FINAL list at 160 words (eight full sections): its rebuild after an edit,
// against 160 bare copies of the row template, and as a share of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/wordlist/GameModelWordList.h"

namespace {

constexpr int kWords = 160;

// The game after "Loading" with eight full word-book sections and the FINAL list open.
struct FinalList {
    BenchGame game{std::make_unique<engine::HeadlessBackend>(1.0 / 60.0), "wordbook"};
    GameModelWordList* list = nullptr;

    bool open(std::string& why) {
        if (!game.load(why)) return false;
        auto* tables = QVTableManager::Instance();
        if (!tables) {
            why = "no word tables";
            return false;
        }
        std::string letters = "aaa";
        for (int i = 1; i < kWords; ++i) {  // the default word makes the 160th
            letters[0] = static_cast<char>('a' + i % 26);
            letters[1] = static_cast<char>('a' + (i / 26) % 26);
            tables->AddWord_Custom(0, i / 20, "word" + letters, "meaning " + std::to_string(i));
        }
        tables->SetChallengeInfo(0, 8, true, WORD_TYPE::Custom);
        engine::SceneObject* popup = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
        game.runtime().frame();
        list = popup ? popup->getComponent<GameModelWordList>() : nullptr;
        if (!list || static_cast<int>(list->m_listContentWord.size()) != kWords) {
            why = "the FINAL list did not open with every word";
            return false;
        }
        return true;
    }
};

void BM_FinalListRebuild160(benchmark::State& state) {
    FinalList f;
    std::string why;
    if (!f.open(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto words = QVTableManager::Instance()->GetChallengeWord();
    for (auto _ : state) {
        // The edit popup changes the record in place; the list then rebuilds its rows.
        (*words)[80]->mean += "x";
        f.list->UpdateWordList();
        benchmark::DoNotOptimize(f.list->m_listContentWord.data());
    }
}

void BM_RowCopies160(benchmark::State& state) {
    FinalList f;
    std::string why;
    if (!f.open(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::SceneObject* content = f.list->m_goScrollView_Content.get();
    auto& templates = f.game.runtime().templates();
    f.list->DeleteAllContentWord();
    std::vector<engine::SceneObject*> rows;
    rows.reserve(kWords);
    for (auto _ : state) {
        for (engine::SceneObject* row : rows) row->destroyImmediate();
        rows.clear();
        for (int i = 0; i < kWords; ++i) rows.push_back(templates.instantiate(f.list->m_goContentWord, content));
        benchmark::DoNotOptimize(rows.data());
    }
}

const bool g_group =
    addBenchGroup({{"BM_FinalListRebuild160", BM_FinalListRebuild160, [](auto* b) { b->Unit(benchmark::kMillisecond); }},
                   {"BM_RowCopies160", BM_RowCopies160, [](auto* b) { b->Unit(benchmark::kMillisecond); }}});

const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    printRatio(reporter, "final-list-rebuild/160-row-copies", "BM_FinalListRebuild160", "BM_RowCopies160", 2.0,
               BenchClock::Cpu);
    double rebuild = 0.0;
    if (reporter.medianSeconds("BM_FinalListRebuild160", BenchClock::Cpu, rebuild))
        std::printf("FINAL list rebuild at 160 words: %.0f%% of a 60 Hz frame (cpu time)\n", rebuild * 60.0 * 100.0);
});

}  // namespace
