// A small program on the real engine and framework in a real window, for the window test: it
// shows the stage-screen scene, reports the quit dialog's state on standard output and writes a
// screenshot whenever the dialog opens.

#include <cstdio>
#include <string>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/app/SceneControlManager.h"
#include "engine/platform/SdlBackend.h"
#include "framework/events/EventManager.h"
#include "framework/popups/WindowManager.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_probe DATA_DIR SCREENSHOT SECONDS\n");
        return 2;
    }
    engine::RuntimeConfig config;
    config.dataDir = argv[1];
    config.resourcesDir = defaultResourcesDir();
    std::string shot = argv[2];
    double seconds = std::stod(argv[3]);
    engine::Log::setStderr(false);
    engine::Runtime runtime(std::make_unique<engine::SdlBackend>(450, 800, "Lexidash window probe"), config);
    runtime.open();
    if (runtime.backend().headless()) {
        std::printf("no window\n");
        return 3;
    }
    registerGameScenes(runtime);
    // The loading scene would have placed it.
    engine::SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
    EventManager::checkInstance();
    WindowManager::Instance()->Ready();
    runtime.scenes().loadScene("StageSection");
    bool wasOpen = false;
    int shots = 0;
    std::printf("ready\n");
    std::fflush(stdout);
    while (!runtime.hasQuit()) {
        if (runtime.realTime() >= seconds) runtime.requestQuit();
        runtime.frame();
        bool open = WindowManager::Instance()->isEscapeOn();
        if (open != wasOpen) {
            // The dialog is drawn from the frame after it opened; capture a few frames later.
            if (open) runtime.backend().captureNextFrame(shot);
            std::printf("quit dialog: %s\n", open ? "open" : "closed");
            std::fflush(stdout);
            wasOpen = open;
            ++shots;
        }
    }
    return 0;
}
