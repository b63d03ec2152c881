// Scene A to scene B through the popup canvas's cover in a real window: prints what the two
// screenshots show and whether each notice came after its file; "flow ok" when all holds.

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
    std::printf("reached B: %s, cover lifted: %s\n", yes(r.reachedB), yes(r.coverLifted));
    for (const auto* s : {&r.mid, &r.after})
        std::printf("%s: dark %.2f blue %.2f colours %d noticed %s after the file %s\n", s->path.c_str(), s->dark, s->blue,
                    s->colours, yes(s->noticed), yes(s->existedAtNotice));
    const bool ok = r.reachedB && r.coverLifted && r.mid.noticed && r.mid.existedAtNotice && r.after.noticed &&
                    r.after.existedAtNotice && r.mid.dark > 0.9 && r.after.blue > 0.5 && r.after.colours >= 2;
    std::printf("%s\n", ok ? "flow ok" : "flow failed");
    return ok ? 0 : 1;
}
