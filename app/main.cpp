// lexidash: the vocabulary runner game.

#include <cstdio>
#include <iostream>
#include <random>

#include <fmt/format.h>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessSignals.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/platform/SdlBackend.h"
#include "framework/events/EventManager.h"

// The exit code is 2 for wrong arguments, 1 for a settings file that cannot be read, and 0 after
// the help text or a normal quit.
int main(int argc, char** argv) {
    // Before anything is written: a quit signal from here on goes through the normal quit.
    engine::installProcessSignals();
    // argv[0], the program's own name, is left out, so the parser sees options alone.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::cerr << "lexidash: " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (options->dataDir.empty()) options->dataDir = defaultDataDir();
    // The command line wins over the "resources" setting, and the setting wins over the default
    // folder.
    if (options->resourcesDir.empty()) {
        if (auto env = engine::Settings::shared().get("resources")) options->resourcesDir = *env;
        else options->resourcesDir = defaultResourcesDir();
    }

    // The log lives in the data folder, so it cannot be opened before that folder is settled;
    // earlier errors go to stderr.
    engine::Log::openFile(options->dataDir, "lexidash.log");
    engine::Log::info(fmt::format("lexidash starting (data folder {}, resources {})", options->dataDir.string(),
                                  options->resourcesDir.string()));
    // From here on the log is open, so an early return has to close it.
    if (!options->settingsFile.empty() && !engine::Settings::shared().loadFile(options->settingsFile)) {
        std::cerr << "lexidash: cannot read the settings file " << options->settingsFile.string() << "\n";
        engine::Log::closeFile();
        return 1;
    }

    std::unique_ptr<engine::Backend> backend;
    if (options->headless) backend = std::make_unique<engine::HeadlessBackend>();
    else backend = std::make_unique<engine::SdlBackend>();

    engine::RuntimeConfig config;
    config.dataDir = options->dataDir;
    config.resourcesDir = options->resourcesDir;
    // A fresh seed for each run, so two runs do not repeat the same random choices.
    config.seed = static_cast<std::uint64_t>(std::random_device{}());
    int exitCode = 0;
    {
        // The runtime takes over the backend. The inner block ends its life before the log is
        // closed, so messages written while it shuts down still reach the file.
        engine::Runtime runtime(std::move(backend), config);
        runtime.open();
        // Headless too: the software renderer draws the frames into memory.
        if (!options->screenshot.empty()) runtime.backend().setScreenshotPath(options->screenshot);
        registerGameScenes(runtime);
        // The platform's first request for the bus: it numbers the events and starts the application.
        EventManager::checkInstance();
        runtime.scenes().loadScene("Loading");

        // Counts finished frames. With --frames 3 the limit is reached when this is 2, since 2 + 1
        // >= 3, and that third frame still runs. A limit of 0 means none, for frames and seconds
        // alike.
        std::uint64_t frames = 0;
        while (!runtime.hasQuit()) {
            // The limit's last frame is the one that quits.
            bool limitReached = (options->frames && frames + 1 >= options->frames) ||
                                (options->seconds > 0.0 && runtime.realTime() >= options->seconds);
            // The request comes before frame(), so the same pass of the loop can carry out the
            // quit. A signal is noticed here, once per frame.
            if (engine::quitSignalled() || limitReached) runtime.requestQuit();
            runtime.frame();
            ++frames;
        }
        engine::Log::info(fmt::format("lexidash quit after {} frames", frames));
    }
    engine::Log::closeFile();
    return exitCode;
}
