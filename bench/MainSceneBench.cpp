// The solo game scene "Main" as the game reaches it (registered scenes, "Loading", then "Main"),
// played for 600 frames with answers pressed through the pointer:
//  - the headless frame (null renderer) against the frame drawn with SDL's software renderer at
//    540 x 960, so the drawing's share of a frame shows;
//  - the drawn frame against the same textures, rectangles and triangles drawn with bare SDL
//    calls;
//  - the peak resident memory of a whole 120 s game against the memory after "Loading";
//  - the drawn frame as a share of a 60 Hz frame.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "data/strings/QVTableManager.h"
#include "data/words/WORD_TYPE.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/EventManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/play/GameControlMgr.h"
#include "game/question/AnswerButton.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/question/WordControlMgr.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kFrames = 600;
constexpr int kReplays = 150;  // of one recorded frame: the same work each time
constexpr double kStep = 1.0 / 60.0;
constexpr double kWholeGameSeconds = 120.0;
constexpr int kAnswerEvery = 20;  // frames between two presses

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// What one frame asked of the renderer, in bare SDL terms, replayed into a software renderer of
// its own of the same size with its own copies of the textures, so a replay needs nothing of
// the game's and outlives it.
class FrameRecording {
public:
    enum class Kind { Clear, Fill, Copy, Geometry, Clip };
    struct Op {
        Kind kind;
        SDL_Texture* texture = nullptr;
        SDL_Color color{};
        bool hasSrc = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        bool hasClip = false;
        SDL_Rect clip{};
        std::vector<SDL_Vertex> vertices;
        bool opaque = false;  // untextured, every corner opaque: drawn without blending
    };

    FrameRecording()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          m_sdl(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr) {}
    ~FrameRecording() {
        for (auto& [_, t] : m_copies) SDL_DestroyTexture(t);
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool ready() const { return m_sdl != nullptr; }
    FrameRecording(const FrameRecording&) = delete;
    FrameRecording& operator=(const FrameRecording&) = delete;

    SDL_Texture* copyOf(engine::Texture& texture) {
        auto it = m_copies.find(&texture);
        if (it != m_copies.end()) return it->second;
        SDL_Texture* t = texture.surface() && m_sdl ? SDL_CreateTextureFromSurface(m_sdl, texture.surface()) : nullptr;
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        m_copies[&texture] = t;
        return t;
    }
    void add(Op op) { m_ops.push_back(std::move(op)); }
    std::size_t size() const { return m_ops.size(); }

    void replay() const {
        for (const Op& op : m_ops) {
            switch (op.kind) {
                case Kind::Clear:
                    SDL_SetRenderDrawColor(m_sdl, op.color.r, op.color.g, op.color.b, op.color.a);
                    SDL_RenderClear(m_sdl);
                    break;
                case Kind::Fill:
                    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(m_sdl, op.color.r, op.color.g, op.color.b, op.color.a);
                    SDL_RenderFillRectF(m_sdl, &op.dst);
                    break;
                case Kind::Copy:
                    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                    SDL_SetTextureAlphaMod(op.texture, op.color.a);
                    SDL_RenderCopyF(m_sdl, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst);
                    break;
                case Kind::Geometry:
                    if (op.texture) {
                        SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(op.texture, 255);
                    }
                    SDL_SetRenderDrawBlendMode(m_sdl, op.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_RenderGeometry(m_sdl, op.texture, op.vertices.data(), static_cast<int>(op.vertices.size()), nullptr, 0);
                    break;
                case Kind::Clip: SDL_RenderSetClipRect(m_sdl, op.hasClip ? &op.clip : nullptr); break;
            }
        }
    }

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_sdl;
    std::map<engine::Texture*, SDL_Texture*> m_copies;
    std::vector<Op> m_ops;
};

// The engine's SDL renderer, and while a recording is attached, a note of every call.
class RecordingRenderer final : public engine::Renderer {
public:
    explicit RecordingRenderer(SDL_Renderer* sdl) : m_inner(sdl) {}
    int outputWidth() const override { return m_inner.outputWidth(); }
    int outputHeight() const override { return m_inner.outputHeight(); }
    void clear(engine::Color c) override {
        if (m_rec) m_rec->add({FrameRecording::Kind::Clear, nullptr, toSdl(c)});
        m_inner.clear(c);
    }
    void fillRect(const engine::Rect& dst, engine::Color c) override {
        if (m_rec && c.a > 0.0f) {
            FrameRecording::Op op{FrameRecording::Kind::Fill, nullptr, toSdl(c)};
            op.dst = {dst.x, dst.y, dst.w, dst.h};
            m_rec->add(std::move(op));
        }
        m_inner.fillRect(dst, c);
    }
    void drawTexture(engine::Texture& texture, const engine::Rect& src, const engine::Rect& dst, engine::Color tint) override {
        if (m_rec && tint.a > 0.0f) {
            if (SDL_Texture* copy = m_rec->copyOf(texture)) {
                FrameRecording::Op op{FrameRecording::Kind::Copy, copy, toSdl(tint)};
                op.hasSrc = src.w > 0 && src.h > 0;
                op.src = {static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
                op.dst = {dst.x, dst.y, dst.w, dst.h};
                m_rec->add(std::move(op));
            }
        }
        m_inner.drawTexture(texture, src, dst, tint);
    }
    void setClip(const engine::Rect* clip) override {
        if (m_rec) {
            FrameRecording::Op op{FrameRecording::Kind::Clip};
            if (clip) {
                op.hasClip = true;
                op.clip = {static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                           static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
            }
            m_rec->add(std::move(op));
        }
        m_inner.setClip(clip);
    }
    void drawGeometry(engine::Texture* texture, const engine::Vertex2D* v, int count) override {
        if (m_rec && count >= 3) {
            FrameRecording::Op op{FrameRecording::Kind::Geometry, texture ? m_rec->copyOf(*texture) : nullptr};
            op.opaque = op.texture == nullptr;
            for (int i = 0; i < count - count % 3; ++i) {
                op.vertices.push_back({{v[i].x, v[i].y}, toSdl(v[i].color), {v[i].u, v[i].v}});
                op.opaque = op.opaque && op.vertices.back().color.a == 255;
            }
            m_rec->add(std::move(op));
        }
        m_inner.drawGeometry(texture, v, count);
    }
    void record(FrameRecording* recording) { m_rec = recording; }

private:
    static SDL_Color toSdl(engine::Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
    engine::SdlRenderer m_inner;
    FrameRecording* m_rec = nullptr;
};

// SDL's software renderer on a memory surface, a fixed 60 Hz clock.
class SurfaceBackend final : public engine::Backend {
public:
    SurfaceBackend()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          m_sdl(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr),
          m_renderer(m_sdl) {}
    ~SurfaceBackend() override {
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    const char* name() const override { return "surface"; }
    bool headless() const override { return true; }
    bool open(engine::Runtime&) override { return m_sdl != nullptr; }
    double advanceClock() override { return m_now += kStep; }
    void pollEvents(engine::Runtime&) override {}
    void beginDraw() override { m_renderer.clear(engine::Color::black()); }
    engine::Renderer& renderer() override { return m_renderer; }
    RecordingRenderer& recorder() { return m_renderer; }

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_sdl;
    RecordingRenderer m_renderer;
    double m_now = 0;
};

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream values(line.substr(prefix.size()));
            long kb = 0;
            values >> kb;
            return kb;
        }
    return 0;
}

// Starts the peak (VmHWM) afresh from the current resident size.
bool resetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

// The real game on a backend, then "Main".
class MainGame : public BenchGame {
public:
    explicit MainGame(std::unique_ptr<engine::Backend> backend) : BenchGame(std::move(backend), "main") {}

    // Enters "Main" for the first course section; false (with the reason) when "Main" comes up
    // without its game.
    bool enterMain(std::string& why) {
        if (auto* tables = QVTableManager::Instance()) tables->SetChallengeInfo(0, 0, false, WORD_TYPE::StageSection);
        m_runtime->scenes().loadScene("Main");
        m_runtime->frame();
        if (scene() != "Main") {
            why = "\"Main\" did not load";
            return false;
        }
        if (!GameControlMgr::Instance()) {
            why = "\"Main\" has no game controller yet";
            return false;
        }
        return true;
    }

    // One frame; every kAnswerEvery frames a right answer (or the next letter) is pressed where
    // a user would press it.
    void frame() {
        if (++m_frames % kAnswerEvery == 0) pressNext();
        m_runtime->frame();
    }

private:
    static AlphabetButton* tile(ButtonPointerDown* b) { return b->sceneObject()->getComponent<AlphabetButton>(); }
    static AlphabetHolder* slot(engine::Image* i) { return i->sceneObject()->getComponent<AlphabetHolder>(); }

    void press(engine::Component* button) {
        if (!button || !button->isActiveAndEnabled()) return;
        engine::Rect r = m_runtime->ui().screenRectOf(button->sceneObject());
        if (r.w <= 0 || r.h <= 0) return;
        float x = r.x + r.w / 2, y = r.y + r.h / 2;
        m_runtime->input().queuePointer(engine::Input::PointerPhase::Down, x, y);
        m_runtime->input().queuePointer(engine::Input::PointerPhase::Up, x, y);
    }

    void pressNext() {
        GameControlMgr* game = GameControlMgr::Instance();
        WordControlMgr* board = game ? game->m_wordControlMgr.get() : nullptr;
        if (!board) return;
        for (auto& handle : board->m_list_btn_answer)
            if (auto* button = handle.get())
                if (auto* answer = button->sceneObject()->getComponent<AnswerButton>(); answer && answer->isCorrect) {
                    press(button);
                    return;
                }
        for (auto& holder : board->m_list_holder) {
            engine::Image* image = holder.get();
            AlphabetHolder* s = image ? slot(image) : nullptr;
            if (!s || s->m_alphabet_button.get()) continue;
            for (auto& handle : board->m_list_button) {
                ButtonPointerDown* t = handle.get();
                if (!t || !tile(t) || tile(t)->m_alphabet != s->m_alphabet || placed(*board, t)) continue;
                press(t);
                return;
            }
            return;
        }
    }

    static bool placed(WordControlMgr& board, ButtonPointerDown* b) {
        for (auto& holder : board.m_list_holder)
            if (engine::Image* image = holder.get())
                if (AlphabetHolder* s = slot(image); s && s->m_alphabet_button.get() == b) return true;
        return false;
    }

    std::uint64_t m_frames = 0;
};

// Sets up a game in "Main" or skips the benchmark with the reason.
std::unique_ptr<MainGame> startMain(benchmark::State& state, std::unique_ptr<engine::Backend> backend) {
    auto game = std::make_unique<MainGame>(std::move(backend));
    std::string why;
    if (!game->load(why) || !game->enterMain(why)) {
        std::printf("MainSceneBench: skipped, %s\n", why.c_str());
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    return game;
}

void BM_MainHeadless(benchmark::State& state) {
    auto game = startMain(state, std::make_unique<engine::HeadlessBackend>(kStep, kWidth, kHeight));
    if (!game) return;
    for (auto _ : state) game->frame();
}

void BM_MainSoftware(benchmark::State& state) {
    auto game = startMain(state, std::make_unique<SurfaceBackend>());
    if (!game) return;
    for (auto _ : state) game->frame();
}

// One frame of the game, recorded after the same 600 frames of play, drawn again and again
// with bare SDL calls. Playing the frames takes far longer than the replays measured, so the
// first repetition records and the later ones replay the same recording.
std::unique_ptr<FrameRecording> g_recorded;

void BM_MainBareSdl(benchmark::State& state) {
    if (!g_recorded) {
        auto owned = std::make_unique<SurfaceBackend>();
        SurfaceBackend* backend = owned.get();
        auto game = startMain(state, std::move(owned));
        if (!game) return;
        for (int i = 0; i < kFrames; ++i) game->frame();
        auto recording = std::make_unique<FrameRecording>();
        if (!recording->ready()) {
            state.SkipWithError("no software renderer for the replay");
            return;
        }
        backend->recorder().record(recording.get());
        game->frame();
        backend->recorder().record(nullptr);
        g_recorded = std::move(recording);
    }
    for (auto _ : state) {
        g_recorded->replay();
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = static_cast<double>(g_recorded->size());
}

struct MemoryResult {
    bool measured = false;
    bool peakReset = false;
    long afterLoadingKb = 0;
    long peakKb = 0;
};
MemoryResult g_memory;

// A whole 120 s game, headless: resident memory right after "Loading", and the peak after it.
void BM_MainWholeGameMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto game = std::make_unique<MainGame>(std::make_unique<engine::HeadlessBackend>(kStep, kWidth, kHeight));
        std::string why;
        if (!game->load(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        g_memory.afterLoadingKb = statusKb("VmRSS");
        g_memory.peakReset = resetPeak();
        if (!game->enterMain(why)) {
            std::printf("MainSceneBench: skipped, %s\n", why.c_str());
            state.SkipWithError(why.c_str());
            return;
        }
        const double until = game->runtime().realTime() + kWholeGameSeconds;
        while (game->runtime().realTime() < until) game->frame();
        g_memory.peakKb = statusKb("VmHWM");
        g_memory.measured = true;
    }
}

// Every frame is CPU work on this thread: the game's, and SDL's software drawing. The headless
// and the drawn game cannot live side by side (the game's managers are one of a kind), so
// their 600 frames run seconds apart; a headless repetition still came out 1.0 or 1.5 ms a
// frame by the machine's moment, and only the median over more repetitions holds still.
const bool g_group = addBenchGroup(
    {{"BM_MainHeadless", BM_MainHeadless, [](auto* b) { b->Iterations(kFrames)->Unit(benchmark::kMillisecond); }},
     {"BM_MainSoftware", BM_MainSoftware, [](auto* b) { b->Iterations(kFrames)->Unit(benchmark::kMillisecond); }},
     {"BM_MainBareSdl", BM_MainBareSdl, [](auto* b) { b->Iterations(kReplays)->Unit(benchmark::kMillisecond); }}},
    3);
BENCHMARK(BM_MainWholeGameMemory)->Iterations(1)->Unit(benchmark::kSecond);

const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    g_recorded.reset();
    printRatio(reporter, "main-headless/main-drawn", "BM_MainHeadless", "BM_MainSoftware", 0.1, BenchClock::Cpu);
    printRatio(reporter, "main-drawn/bare-sdl", "BM_MainSoftware", "BM_MainBareSdl", 1.5, BenchClock::Cpu);
    if (g_memory.measured && g_memory.afterLoadingKb > 0) {
        std::printf("ratio main-peak-memory/after-loading: %.2f (target <= 1.5)%s\n",
                    static_cast<double>(g_memory.peakKb) / static_cast<double>(g_memory.afterLoadingKb),
                    g_memory.peakReset ? "" : " (peak not reset: includes the runs before)");
    } else {
        std::printf("ratio main-peak-memory/after-loading: n/a (target <= 1.5)\n");
    }
    double drawn = 0.0;
    if (reporter.medianSeconds("BM_MainSoftware", BenchClock::Cpu, drawn))
        std::printf("main drawn frame: %.1f%% of a 60 Hz frame (cpu time)\n", drawn * 60.0 * 100.0);
});

}  // namespace
