// The word data: a 2,000-word table read, built into records and turned into progress records,
// against a bare pugixml parse of the same bytes; the progress file's save against bare durable
// writes of the same bytes; and the data work of a first pass through the loading scene.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "bench/BenchReport.h"
#include "data/courses/SelectLevelManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/words/Tbl_Word.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "framework/events/EventManager.h"

namespace fs = std::filesystem;

namespace {

fs::path benchFolder() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("lexidash-bench-" + std::to_string(::getpid()));
        fs::create_directories(d / "res" / "Table");
        // 10 stages x 8 sections x 25 words = 2,000 words.
        std::ofstream out(d / "res" / "Table" / "WordTable_en.xml");
        out << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wordtable>\n";
        int n = 0;
        for (int s = 0; s < 10; ++s) {
            out << "  <stage index=\"" << s << "\">\n";
            for (int c = 0; c < 8; ++c) {
                out << "    <section index=\"" << c << "\">\n";
                for (int w = 0; w < 25; ++w, ++n)
                    out << "      <word>\n        <alphabet>word" << n << "</alphabet>\n        <mean>meaning of word "
                        << n << "</mean>\n      </word>\n";
                out << "    </section>\n";
            }
            out << "  </stage>\n";
        }
        out << "</wordtable>\n";
        return d;
    }();
    return dir;
}

std::unique_ptr<engine::Runtime> runtimeWithTables() {
    engine::Log::setStderr(false);
    engine::RuntimeConfig config;
    config.dataDir = benchFolder() / "data";
    config.resourcesDir = benchFolder() / "res";
    auto rt = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(), config);
    rt->open();
    engine::SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>();
    engine::SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
    // As the word load does: the progress is read before records are generated and saved.
    StageSectionManager::Instance()->LoadData();
    for (int i = 0; i < 3; ++i) rt->frame();
    return rt;
}

// The word load against a bare pugixml parse of the same bytes, in turn within each iteration.
void BM_WordTableLoad(benchmark::State& state) {
    auto rt = runtimeWithTables();
    std::ifstream in(benchFolder() / "res" / "Table" / "WordTable_en.xml", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The records the word load generates, without the file save (measured on its own below).
    StageSectionManager* progress = StageSectionManager::Instance();
    runPaired(
        state,
        [&] {
            Tbl_Word table("Table/WordTable_en");
            for (const auto& stage : table.GetTblWordDataStage_All()) {
                progress->AddStageNotExist(stage->nStageIndex);
                for (const auto& section : stage->listWordSection)
                    progress->AddSectionNotExist(stage->nStageIndex, section->nSectionIndex);
                progress->AddSectionNotExist(stage->nStageIndex, static_cast<int>(stage->listWordSection.size()));
            }
            benchmark::DoNotOptimize(table.GetTblWordDataStage_All().size());
        },
        [&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(bytes.data(), bytes.size()));
        });
}

void BM_ProgressSave(benchmark::State& state) {
    auto rt = runtimeWithTables();
    Tbl_Word table("Table/WordTable_en");
    table.GenerateStageSectionInfo();
    for (auto _ : state)
        if (!StageSectionManager::Instance()->Save()) {
            state.SkipWithError("the progress save failed");
            return;
        }
}

// The same bytes through the same durable steps as the data folder's atomic replace: a new
// temporary file written and synced, renamed over the target, the folder synced. What the save
// costs beyond this is the records' own work.
void BM_BareDurableSave(benchmark::State& state) {
    auto rt = runtimeWithTables();
    Tbl_Word table("Table/WordTable_en");
    table.GenerateStageSectionInfo();
    StageSectionManager::Instance()->Save();
    std::ifstream in(benchFolder() / "data" / "StageSectionInfo.xml", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const fs::path folder = benchFolder() / "bare";
    fs::create_directories(folder);
    const fs::path target = folder / "StageSectionInfo.xml";
    const fs::path temp = folder / "StageSectionInfo.xml.tmp";
    fs::remove(temp);
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0 ||
            ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("bare durable write failed");
            return;
        }
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0) {
            state.SkipWithError("folder sync failed");
            return;
        }
        ::close(dir);
    }
}

// The frames of a first pass through the loading scene with the shipped resources, until it
// leaves: everything the data load does, measured in real time (the bar's own 5.0 s is game time).
void BM_FirstLoadingPass(benchmark::State& state) {
    engine::Log::setStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        fs::path data = benchFolder() / ("pass-" + std::to_string(state.iterations()));
        fs::remove_all(data);
        engine::RuntimeConfig config;
        config.dataDir = data;
        config.resourcesDir = defaultResourcesDir();
        auto rt = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(1.0 / 60.0), config);
        rt->open();
        registerGameScenes(*rt);
        state.ResumeTiming();
        EventManager::checkInstance();
        rt->scenes().loadScene("Loading");
        for (int i = 0; i < 1200 && rt->scenes().activeScene()->name() != "Prologue"; ++i) rt->frame();
        state.PauseTiming();
        rt.reset();
        fs::remove_all(data);
        state.ResumeTiming();
    }
}

// Reading and parsing are CPU work; a durable save waits for the disk, whose delays come and
// go with other writers, so the saves alternate every few iterations.
const bool g_groups =
    addBenchGroup({{"BM_WordTableLoad", BM_WordTableLoad, [](auto* b) { b->Unit(benchmark::kMillisecond); }}}, 3) &&
    addBenchGroup(
        {{"BM_ProgressSave", BM_ProgressSave, [](auto* b) { b->Unit(benchmark::kMicrosecond)->Iterations(8)->UseRealTime(); }},
         {"BM_BareDurableSave", BM_BareDurableSave,
          [](auto* b) { b->Unit(benchmark::kMicrosecond)->Iterations(8)->UseRealTime(); }}},
        3) &&
    addBenchGroup({{"BM_FirstLoadingPass", BM_FirstLoadingPass,
                    [](auto* b) { b->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime(); }}});

const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    printPairedRatio(reporter, "word-table/bare-parse", "BM_WordTableLoad", 3.0);
    printRatio(reporter, "progress-save/bare-durable-save", "BM_ProgressSave", "BM_BareDurableSave", 1.5,
               BenchClock::Wall);
    double pass = 0.0;
    if (reporter.medianSeconds("BM_FirstLoadingPass", BenchClock::Wall, pass))
        std::printf("first loading pass: %.1f%% of the 5.0 s bar (wall time)\n", pass / 5.0 * 100.0);
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
});

}  // namespace
