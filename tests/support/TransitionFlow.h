#pragma once
// One scene change through the popup canvas's cover, with a screenshot while the cover is on
// and one after it has lifted; shared by the headless test and the window probe. Scene
// "FlowA" is red; "FlowB" is blue with a white box in the middle.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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
    int colours = 0;      // distinct colours among the sampled pixels, up to 16
};

struct Result {
    bool reachedB = false;
    bool coverLifted = false;
    Shot mid, after;
};

inline void analyse(Shot& shot) {
    SDL_Surface* loaded = IMG_Load(shot.path.c_str());
    if (!loaded) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return;
    std::vector<Uint32> seen;
    long dark = 0, blue = 0, total = 0;
    for (int y = 0; y < s->h; y += 4)
        for (int x = 0; x < s->w; x += 4) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            ++total;
            if (p[0] < 40 && p[1] < 40 && p[2] < 40) ++dark;
            if (p[2] > 150 && p[0] < 80 && p[1] < 80) ++blue;
            const Uint32 c = (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | p[2];
            if (seen.size() < 16 && std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    SDL_FreeSurface(s);
    shot.dark = total ? static_cast<double>(dark) / total : 0;
    shot.blue = total ? static_cast<double>(blue) / total : 0;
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

inline Result run(engine::Runtime& runtime, const std::filesystem::path& dir) {
    Result result;
    registerScenes(runtime);
    EventManager::checkInstance();
    // As the loading scene does: the popup layers start hidden.
    WindowManager::Instance()->Ready();
    runtime.scenes().loadScene("FlowA");
    runtime.frame();
    runtime.frame();
    std::vector<Shot*> shots{&result.mid, &result.after};
    EventManager::Instance()->registerEventProcessor(
        nullptr, EVENT_SYSTEM::EVENT_APPLICATION_SCREEN_SHOT_SAVED, 2, [shots](EventBase& e) {
            const std::string& path = dynamic_cast<Event_CommonEventArg&>(e).arg1;
            for (Shot* s : shots)
                if (s->path == path) {
                    s->noticed = true;
                    s->existedAtNotice = std::filesystem::exists(path);
                }
        });
    bool worksDone = false;
    SceneTransition::FadeInOutPanelInstance("FlowB", 0.4f, 0.4f, [&]() -> engine::Task {
        // The cover is fully on; the new scene is behind it.
        result.mid.path = CommonUtility::makeScreenShot(dir.string(), "mid.png");
        co_await engine::seconds(0.3);
        worksDone = true;
    });
    auto* canvas = PanelInstantManager::GetInstant();
    engine::SceneObject* cover = canvas ? canvas->objGlobalConcentrate.get() : nullptr;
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
