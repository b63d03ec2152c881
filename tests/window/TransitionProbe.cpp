// Scene A to scene B through the popup canvas's cover in a real window: prints what the two
// screenshots show (the first mid-fade, under a partial cover) and whether each notice came
// after its file; "flow ok" when all holds.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlBackend.h"
#include "tests/support/TransitionFlow.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: transition_probe DATA_DIR SHOT_DIR\n");
        return 2;
    }
    engine::RuntimeConfig config;
    config.dataDir = argv[1];
    config.resourcesDir = defaultResourcesDir();
    engine::Log::setStderr(false);
    engine::Runtime runtime(std::make_unique<engine::SdlBackend>(450, 800, "Lexidash transition probe"), config);
    runtime.open();
    if (runtime.backend().headless()) {
        std::printf("no window\n");
        return 3;
    }
    const auto r = transitionflow::run(runtime, argv[2]);
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    std::printf("reached B: %s, cover lifted: %s, full cover at the swap: %s\n", yes(r.reachedB),
                yes(r.coverLifted), yes(r.fullAtSwap));
    for (const auto* s : {&r.mid, &r.after})
        std::printf("%s: cover alpha %.2f dark %.2f blue %.2f red %.2f colours %d noticed %s after the file %s\n",
                    s->path.c_str(), s->coverAlpha, s->dark, s->blue, s->red, s->colours, yes(s->noticed),
                    yes(s->existedAtNotice));
    std::printf("mid shot under a partial cover: %s\n", yes(transitionflow::partialCover(r.mid)));
    const bool ok = r.reachedB && r.coverLifted && r.fullAtSwap && r.mid.noticed && r.mid.existedAtNotice &&
                    r.after.noticed && r.after.existedAtNotice && transitionflow::partialCover(r.mid) &&
                    r.after.blue > 0.5 && r.after.colours >= 2;
    std::printf("%s\n", ok ? "flow ok" : "flow failed");
    return ok ? 0 : 1;
}
