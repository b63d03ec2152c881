// Drawing a canvas of 300 widgets (100 images, 100 texts, 100 buttons) at 540 x 960 with SDL's
// software renderer, against the same 300 textures drawn with bare SDL_RenderCopy calls.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Images.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace {

// Measures what the engine's canvas costs over plain SDL. build() opens a runtime on an off-screen
// surface, fills one canvas with widgets and records a texture and a destination rectangle for
// each copy of the baseline. One benchmark times whole runtime frames; the other sends the
// recorded list straight to SDL. Each run builds its own scene before its timed loop, so setup
// stays out of the figures. The two static initialisers at the end register the pair as a group
// and add the report that compares their CPU times.
constexpr int kWidth = 540, kHeight = 960, kPerKind = 100;

// Draws into a memory surface with the software renderer; a fixed clock.
class SurfaceBackend final : public engine::Backend {
public:
    // Members are initialised in declaration order, and each needs the one before it: surface,
    // then the SDL renderer on it, then the engine's wrapper. Reordering the fields would hand
    // over an unset pointer.
    SurfaceBackend()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          m_sdl(SDL_CreateSoftwareRenderer(m_surface)),
          m_renderer(m_sdl) {}
    // The renderer draws into the surface, so it has to go before the surface does.
    ~SurfaceBackend() override {
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }
    const char* name() const override { return "surface"; }
    bool headless() const override { return true; }
    // A renderer that could not be created shows up here, as a failed open.
    bool open(engine::Runtime&) override { return m_sdl != nullptr; }
    // Each call moves time on by a sixtieth of a second however long the frame really took, so
    // animation steps do not depend on the machine's speed.
    double advanceClock() override { return m_now += 1.0 / 60.0; }
    void pollEvents(engine::Runtime&) override {}
    void beginDraw() override { m_renderer.clear(engine::Color::black()); }
    engine::Renderer& renderer() override { return m_renderer; }
    // The raw renderer under m_renderer, which lets the baseline draw to the same surface without
    // passing through the engine.
    SDL_Renderer* sdl() const { return m_sdl; }

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_sdl;
    engine::SdlRenderer m_renderer;
    double m_now = 0;
};

// Fills a 48 x 48 tile with a colour derived from the index. The casts wrap at 256: for i = 7, red
// is 259, stored as 3. Every call makes a separate texture, so widgets share none.
std::shared_ptr<engine::Texture> makeTexture(int i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(i * 37), static_cast<Uint8>(i * 91), 200, 255));
    return std::make_shared<engine::Texture>(s, "tile" + std::to_string(i));
}

struct Scene {
    std::unique_ptr<engine::Runtime> runtime;
    SurfaceBackend* backend = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> textures;  // the widgets' own, for the baseline
    std::vector<engine::Rect> rects;                          // where the canvas draws each
    // Runs parallel to the start of `textures`: entry i here is the object showing textures[i].
    std::vector<engine::SceneObject*> sized;                  // objects whose rectangle sets the size
};

Scene build() {
    engine::Log::setStderr(false);
    Scene scene;
    auto backend = std::make_unique<SurfaceBackend>();
    // Taken before the move below, which leaves the local pointer empty.
    scene.backend = backend.get();
    scene.runtime = std::make_unique<engine::Runtime>(std::move(backend));
    scene.runtime->open();
    engine::SceneObject* canvas = engine::ui::canvas("Canvas", 0);
    // Twelve to a row, with the index running on across the three kinds so that they do not
    // overlap in the grid: i = 100, the first text, lands in column 4 of row 8, at (260, 444).
    auto place = [](int i) { return glm::vec2(40 + (i % 12) * 55, 60 + (i / 12) * 48); };
    for (int i = 0; i < kPerKind; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = makeTexture(i);
        engine::SceneObject* o = engine::ui::rect(canvas, "Image", place(i), {48, 48}, {0, 0});
        o->addComponent<engine::Image>()->sprite = sprite;
        scene.textures.push_back(sprite->texture);
        scene.sized.push_back(o);
    }
    for (int i = 0; i < kPerKind; ++i) {
        engine::SceneObject* o = engine::ui::rect(canvas, "Text", place(i + kPerKind), {120, 40}, {0, 0});
        engine::ui::text(o, "word " + std::to_string(i), 24);
    }
    for (int i = 0; i < kPerKind; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        // The offset keeps button tiles apart from image tiles in name: tile500 onwards against
        // tile0 to tile99.
        sprite->texture = makeTexture(i + 500);
        engine::SceneObject* o = engine::ui::rect(canvas, "Button", place(i + 2 * kPerKind), {48, 48}, {0, 0});
        auto* image = o->addComponent<engine::Image>();
        image->sprite = sprite;
        o->addComponent<engine::Button>()->targetGraphic = image;
        scene.textures.push_back(sprite->texture);
        scene.sized.push_back(o);
    }
    scene.runtime->frame();  // texts render once, here
    engine::TextStyle style;
    // Scales the widgets' size 24 by 540 / 720 and rounds to the nearest integer: 18.5 truncates
    // to 18.
    style.fontSize = static_cast<int>(24 * (kWidth / 720.0f) + 0.5f);
    for (int i = 0; i < kPerKind; ++i)
        if (auto t = scene.runtime->text().render("word " + std::to_string(i), style)) scene.textures.push_back(t);
    // The same destination rectangles as the canvas: images scaled to their rectangles, texts at their own size.
    for (std::size_t i = 0; i < scene.textures.size(); ++i) {
        // Images and buttons were pushed to both lists together, and the texts were appended only
        // afterwards, so the first 200 textures have an object to ask and the rest do not. Pushing
        // texts earlier would break this pairing.
        if (i < scene.sized.size()) {
            scene.rects.push_back(scene.runtime->ui().screenRectOf(scene.sized[i]));
        } else {
            scene.rects.push_back(engine::Rect{static_cast<float>((i % 12) * 45), static_cast<float>((i / 12) * 36),
                                               static_cast<float>(scene.textures[i]->width()),
                                               static_cast<float>(scene.textures[i]->height())});
        }
    }
    return scene;
}

void BM_CanvasFrame(benchmark::State& state) {
    Scene scene = build();
    for (auto _ : state) scene.runtime->frame();
    // Taken from the recorded list, not counted while drawing: 300 when every text rendered.
    state.counters["draws"] = static_cast<double>(scene.textures.size());
}

void BM_BareCopies(benchmark::State& state) {
    Scene scene = build();
    SDL_Renderer* sdl = scene.backend->sdl();
    std::vector<SDL_Texture*> gpu;
    // Handles are fetched before timing starts, so the loop holds nothing but SDL calls. The scene
    // keeps the textures alive meanwhile.
    for (auto& t : scene.textures) gpu.push_back(t->gpuTexture(sdl));
    for (auto _ : state) {
        // Matches the black clear that the backend does in beginDraw, so both sides pay for it.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (std::size_t i = 0; i < gpu.size(); ++i) {
            SDL_FRect d{scene.rects[i].x, scene.rects[i].y, scene.rects[i].w, scene.rects[i].h};
            SDL_RenderCopyF(sdl, gpu[i], nullptr, &d);
        }
        benchmark::ClobberMemory();
    }
}

// The factor 3 multiplies the common repetitions: with the default 7, each benchmark runs 21
// times, alternating with the other.
const bool g_group = addBenchGroup({{"BM_CanvasFrame", BM_CanvasFrame, [](auto* b) { b->Unit(benchmark::kMicrosecond); }},
                                    {"BM_BareCopies", BM_BareCopies, [](auto* b) { b->Unit(benchmark::kMicrosecond); }}},
                                   3);

// Runs once results are in. If no repetition produced a time, the ratio prints as n/a and the
// second line is left out. Seconds times 60 give the share of a frame: 0.002 s prints as 12.0%.
const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    printRatio(reporter, "canvas/bare-copies", "BM_CanvasFrame", "BM_BareCopies", 1.5, BenchClock::Cpu);
    double frame = 0.0;
    if (reporter.medianSeconds("BM_CanvasFrame", BenchClock::Cpu, frame))
        std::printf("canvas frame: %.1f%% of a 60 Hz frame (cpu time)\n", frame * 60.0 * 100.0);
});

}  // namespace
