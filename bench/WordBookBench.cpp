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

// The rebuild after an edit and, in turn within each iteration, 160 bare copies of the row
// template under the same content (made and removed again, so the list keeps its own rows).
void BM_FinalListRebuild160(benchmark::State& state) {
    FinalList f;
    std::string why;
    if (!f.open(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto words = QVTableManager::Instance()->GetChallengeWord();
    engine::SceneObject* content = f.list->m_goScrollView_Content.get();
    auto& templates = f.game.runtime().templates();
    std::vector<engine::SceneObject*> rows;
    rows.reserve(kWords);
    runPaired(
        state,
        [&] {
            // The edit popup changes the record in place; the list then rebuilds its rows.
            (*words)[80]->mean += "x";
            f.list->UpdateWordList();
            benchmark::DoNotOptimize(f.list->m_listContentWord.data());
        },
        [&] {
            for (int i = 0; i < kWords; ++i) rows.push_back(templates.instantiate(f.list->m_goContentWord, content));
            benchmark::DoNotOptimize(rows.data());
            for (engine::SceneObject* row : rows) row->destroyImmediate();
            rows.clear();
        });
}

const bool g_group = addBenchGroup(
    {{"BM_FinalListRebuild160", BM_FinalListRebuild160, [](auto* b) { b->Unit(benchmark::kMillisecond); }}}, 3);

const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    printPairedRatio(reporter, "final-list-rebuild/160-row-copies", "BM_FinalListRebuild160", 2.0);
    double rebuild = 0.0;
    if (reporter.pairMeasuredSeconds("BM_FinalListRebuild160", rebuild))
        std::printf("FINAL list rebuild at 160 words: %.0f%% of a 60 Hz frame (cpu time)\n", rebuild * 60.0 * 100.0);
});

}  // namespace
