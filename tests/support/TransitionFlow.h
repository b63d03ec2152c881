#pragma once
// One scene change through the popup canvas's cover, with a screenshot half-way through the
// fade-in (the cover partly over the old scene) and one after it has lifted; shared by the
// headless test and the window probe. Scene "FlowA" is red; "FlowB" is blue with a white box
// in the middle; the cover is black.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuilder.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventManager.h"
#include "framework/fading/SceneTransition.h"
#include "framework/popups/PanelInstantManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/popups/layouts/PopupLayouts.h"

namespace transitionflow {

struct Shot {
    std::string path;
    bool noticed = false;
    bool existedAtNotice = false;
    double dark = 0;      // share of near-black pixels
    double blue = 0;      // share of blue pixels
    double red = 0;       // mean red channel of the sampled pixels, 0 to 1
    int colours = 0;      // distinct colours among the sampled pixels, up to 16
    float coverAlpha = -1;  // the cover's alpha in the frame the shot shows (-1: no cover)
};

struct Result {
    bool reachedB = false;
    bool coverLifted = false;
    bool fullAtSwap = false;  // the cover was fully on when the after-swap work began
    Shot mid, after;
};

// The mid shot shows a partial cover: its alpha then was strictly between 0 and 1, the red
// scene shows through it darkened by that much (red channel 1 − alpha, within 0.1), and it is
// neither the full cover nor the bare scene.
inline bool partialCover(const Shot& mid) {
    const float a = mid.coverAlpha;
    return a > 0.05f && a < 0.95f && mid.red > 0.05 && mid.red < 0.95 && mid.red > (1.0 - a) - 0.1 &&
           mid.red < (1.0 - a) + 0.1 && mid.dark < 0.5 && mid.blue < 0.01;
}

inline void analyse(Shot& shot) {
    SDL_Surface* loaded = IMG_Load(shot.path.c_str());
    if (!loaded) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return;
    std::vector<Uint32> seen;
    long dark = 0, blue = 0, total = 0;
    double red = 0;
    for (int y = 0; y < s->h; y += 4)
        for (int x = 0; x < s->w; x += 4) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            ++total;
            if (p[0] < 40 && p[1] < 40 && p[2] < 40) ++dark;
            if (p[2] > 150 && p[0] < 80 && p[1] < 80) ++blue;
            red += p[0] / 255.0;
            const Uint32 c = (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | p[2];
            if (seen.size() < 16 && std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    SDL_FreeSurface(s);
    shot.dark = total ? static_cast<double>(dark) / total : 0;
    shot.blue = total ? static_cast<double>(blue) / total : 0;
    shot.red = total ? red / total : 0;
    shot.colours = static_cast<int>(seen.size());
}

inline void registerScenes(engine::Runtime& runtime) {
    runtime.scenes().registerScene("FlowA", 0, [](engine::Scene&) {
        engine::SceneObject* canvas = engine::ui::canvas("Canvas", 0);
        engine::ui::image(engine::ui::stretched(canvas, "Red"), {}, engine::Color{1, 0, 0, 1});
    });
    runtime.scenes().registerScene("FlowB", 1, [](engine::Scene&) {
        engine::SceneObject* canvas = engine::ui::canvas("Canvas", 0);
        engine::ui::image(engine::ui::stretched(canvas, "Blue"), {}, engine::Color{0, 0, 1, 1});
        engine::ui::image(engine::ui::rect(canvas, "Box", {0, 0}, {200, 200}), {}, engine::Color{1, 1, 1, 1});
    });
    registerPopupTemplates(runtime.templates());
}

// Frames until `done` holds, at most `limit` frames.
template <class F>
bool frameUntil(engine::Runtime& runtime, F done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) runtime.frame();
    return done();
}

inline float alphaOf(engine::SceneObject* cover) {
    auto* image = cover ? cover->getComponent<engine::Graphic>() : nullptr;
    return image ? image->color.a : -1.0f;
}

inline Result run(engine::Runtime& runtime, const std::filesystem::path& dir) {
    Result result;
    registerScenes(runtime);
    EventManager::checkInstance();
    // As the loading scene does: the popup layers start hidden.
    WindowManager::Instance()->Ready();
    runtime.scenes().loadScene("FlowA");
    runtime.frame();
    runtime.frame();
    engine::SceneObject* cover = nullptr;
    std::vector<Shot*> shots{&result.mid, &result.after};
    // The notice comes after the frame's draw and before the next frame's update, so the
    // cover's alpha then is the one drawn in the shot.
    EventManager::Instance()->registerEventProcessor(
        nullptr, EVENT_SYSTEM::EVENT_APPLICATION_SCREEN_SHOT_SAVED, 2, [shots, &cover](EventBase& e) {
            const std::string& path = dynamic_cast<Event_CommonEventArg&>(e).arg1;
            for (Shot* s : shots)
                if (s->path == path) {
                    s->noticed = true;
                    s->existedAtNotice = std::filesystem::exists(path);
                    s->coverAlpha = cover && cover->activeInHierarchy() ? alphaOf(cover) : 0.0f;
                }
        });
    bool worksDone = false;
    // A fade-in of a second: slow frames of a real window still leave the shot mid-fade.
    SceneTransition::FadeInOutPanelInstance("FlowB", 1.0f, 0.4f, [&]() -> engine::Task {
        // The cover is fully on; the new scene is behind it.
        result.fullAtSwap = alphaOf(cover) >= 1.0f;
        co_await engine::seconds(0.3);
        worksDone = true;
    });
    auto* canvas = PanelInstantManager::GetInstant();
    cover = canvas ? canvas->objGlobalConcentrate.get() : nullptr;
    // Mid fade-in: the shot is of the next frame drawn, a step further on.
    frameUntil(runtime, [&] { return alphaOf(cover) >= 0.3f; });
    result.mid.path = CommonUtility::makeScreenShot(dir.string(), "mid.png");
    frameUntil(runtime, [&] { return worksDone; });
    auto* scene = runtime.scenes().activeScene();
    result.reachedB = scene && scene->name() == "FlowB";
    result.coverLifted = frameUntil(runtime, [&] { return cover && !cover->activeSelf(); });
    for (int i = 0; i < 5; ++i) runtime.frame();
    result.after.path = CommonUtility::makeScreenShot(dir.string(), "after.png");
    frameUntil(runtime, [&] { return result.after.noticed; }, 200);
    analyse(result.mid);
    analyse(result.after);
    return result;
}

}  // namespace transitionflow
