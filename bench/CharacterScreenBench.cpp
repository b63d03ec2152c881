// A frame of the character screen ("Upgrade": the grid, the panels and the runner preview drawn
// after its canvas) against a frame of the stage screen, both drawn with SDL's software
// renderer at the window's 450 x 800.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "engine/core/Log.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "game/menus/character/CharacterControlManager.h"

namespace {

// Times frames of two real game screens under the same conditions and reports how much dearer one
// is than the other. Each benchmark starts its own game through openScene(), which plays it past
// "Loading", switches scene and lets it settle, all before the timed loop. A failure on the way
// marks the run as skipped, and the reporter leaves such runs out of the ratio.
constexpr int kWidth = 450, kHeight = 800, kFrames = 120;

// Draws into a memory surface with the software renderer; a fixed 60 Hz clock.
class SoftwareSurface final : public engine::Backend {
public:
    // Each step copes with the failure of the one before: without a surface no renderer is made,
    // and open() then reports false.
    SoftwareSurface()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          m_sdl(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr),
          m_renderer(m_sdl) {}
    ~SoftwareSurface() override {
        // The renderer goes first because it draws into the surface.
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    const char* name() const override { return "surface"; }
    bool headless() const override { return true; }
    bool open(engine::Runtime&) override { return m_sdl != nullptr; }
    double advanceClock() override { return m_now += 1.0 / 60.0; }
    void pollEvents(engine::Runtime&) override {}
    void beginDraw() override { m_renderer.clear(engine::Color::black()); }
    engine::Renderer& renderer() override { return m_renderer; }

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_sdl;
    engine::SdlRenderer m_renderer;
    double m_now = 0;
};

// The game after "Loading", moved to `sceneName` and settled for a second.
std::unique_ptr<BenchGame> openScene(benchmark::State& state, const char* sceneName) {
    // Returns null after marking the state as skipped, so a caller must return at once without
    // entering its timing loop.
    engine::Log::setStderr(false);
    auto game = std::make_unique<BenchGame>(std::make_unique<SoftwareSurface>(), std::string("screen-") + sceneName);
    std::string why;
    if (!game->load(why)) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    game->runtime().scenes().loadScene(sceneName);
    // Sixty frames at a sixtieth of a second each make one second on the backend's clock, whatever
    // the real time taken.
    for (int i = 0; i < 60; ++i) game->runtime().frame();
    // Checked after settling, so a scene that has moved on elsewhere by then is caught as well.
    if (game->scene() != sceneName) {
        state.SkipWithError("the scene did not open");
        return nullptr;
    }
    return game;
}

void BM_CharacterScreenFrame(benchmark::State& state) {
    auto game = openScene(state, "Upgrade");
    if (!game) return;
    auto* screen = CharacterControlManager::Instance();
    // Without the model a frame would leave out part of the work being compared, so the run is
    // skipped instead of giving a flattering time.
    if (!screen || !screen->m_nowModel.get()) {
        state.SkipWithError("no model preview on the character screen");
        return;
    }
    for (auto _ : state) game->runtime().frame();
}

void BM_StageScreenFrame(benchmark::State& state) {
    auto game = openScene(state, "StageSection");
    if (!game) return;
    for (auto _ : state) game->runtime().frame();
}

// A fixed 120 iterations cover two seconds of game time on both sides, so each repetition times
// the same stretch of the screen however fast the machine is. With no factor given, the common
// repetition count applies.
const bool g_group = addBenchGroup(
    {{"BM_CharacterScreenFrame", BM_CharacterScreenFrame,
      [](auto* b) { b->Iterations(kFrames)->Unit(benchmark::kMillisecond); }},
     {"BM_StageScreenFrame", BM_StageScreenFrame, [](auto* b) { b->Iterations(kFrames)->Unit(benchmark::kMillisecond); }}});

// Both figures use CPU time. A median frame of 0.005 s prints as 30.0%; with no successful run
// that line is omitted.
const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    printRatio(reporter, "character-screen-frame/stage-screen-frame", "BM_CharacterScreenFrame", "BM_StageScreenFrame",
               1.5, BenchClock::Cpu);
    double frame = 0.0;
    if (reporter.medianSeconds("BM_CharacterScreenFrame", BenchClock::Cpu, frame))
        std::printf("character screen frame (software renderer): %.1f%% of a 60 Hz frame (cpu time)\n",
                    frame * 60.0 * 100.0);
});

}  // namespace
