// The word data: a 2,000-word table read, built into records and turned into progress records,
// against a bare pugixml parse of the same file; the progress file's save against a bare write
// and fsync of the same bytes; and the data work of a first pass through the loading scene.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "data/progress/StageSectionManager.h"
#include "data/words/Tbl_Word.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/events/EventManager.h"
#include "game/course/SelectLevelManager.h"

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

void BM_WordTableLoad(benchmark::State& state) {
    auto rt = runtimeWithTables();
    // The records the word load generates, without the file save (measured on its own below).
    StageSectionManager* progress = StageSectionManager::Instance();
    for (auto _ : state) {
        Tbl_Word table("Table/WordTable_en");
        for (const auto& stage : table.GetTblWordDataStage_All()) {
            progress->AddStageNotExist(stage->nStageIndex);
            for (const auto& section : stage->listWordSection) progress->AddSectionNotExist(stage->nStageIndex, section->nSectionIndex);
            progress->AddSectionNotExist(stage->nStageIndex, static_cast<int>(stage->listWordSection.size()));
        }
        benchmark::DoNotOptimize(table.GetTblWordDataStage_All().size());
    }
}

void BM_BareParse(benchmark::State& state) {
    std::ifstream in(benchFolder() / "res" / "Table" / "WordTable_en.xml", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.data(), bytes.size()));
    }
}

void BM_ProgressSave(benchmark::State& state) {
    auto rt = runtimeWithTables();
    Tbl_Word table("Table/WordTable_en");
    table.GenerateStageSectionInfo();
    for (auto _ : state) benchmark::DoNotOptimize(StageSectionManager::Instance()->Save());
}

void BM_BareWriteSync(benchmark::State& state) {
    auto rt = runtimeWithTables();
    Tbl_Word table("Table/WordTable_en");
    table.GenerateStageSectionInfo();
    StageSectionManager::Instance()->Save();
    std::ifstream in(benchFolder() / "data" / "StageSectionInfo.xml", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::path target = benchFolder() / "bare.xml";
    for (auto _ : state) {
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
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

}  // namespace

BENCHMARK(BM_WordTableLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLoadingPass)->Unit(benchmark::kMillisecond)->Iterations(3);
