#pragma once
// The real game on a backend for benchmarks: a fresh data folder, the registered scenes, and
// "Loading" played out as the game does.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/platform/Backend.h"
#include "framework/events/EventManager.h"

class BenchGame {
public:
    BenchGame(std::unique_ptr<engine::Backend> backend, const std::string& folder) {
        engine::Settings::shared().set("language", "en");
        m_dir = std::filesystem::temp_directory_path() / "lexidash-bench" / (folder + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::RuntimeConfig config;
        config.dataDir = m_dir;
        config.resourcesDir = defaultResourcesDir();
        config.seed = 7;
        m_runtime = std::make_unique<engine::Runtime>(std::move(backend), config);
        m_runtime->open();
        registerGameScenes(*m_runtime);
        EventManager::checkInstance();
    }
    ~BenchGame() {
        m_runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        engine::Settings::shared().set("language", "");
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Runtime& runtime() { return *m_runtime; }
    std::string scene() const { return m_runtime->scenes().activeScene()->name(); }

    // Plays "Loading" until the game moves on; false (with the reason) when it does not.
    bool load(std::string& why) {
        m_runtime->scenes().loadScene("Loading");
        m_runtime->frame();
        for (int i = 0; i < 60 * 30 && scene() == "Loading"; ++i) m_runtime->frame();
        if (scene() == "Loading") {
            why = "\"Loading\" did not finish";
            return false;
        }
        return true;
    }

protected:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::Runtime> m_runtime;
};
