#include "framework/app/GameApplication.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Browser.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ResourceStore.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"

namespace {
struct AppState {
    std::shared_ptr<Event_RequestLoadLevel> levelEvent;
    bool runInBackground = false;
    int targetFrameRate = -1;
    int backgroundLoadingPriority = 2;
};
AppState& appState() {
    static engine::RunScoped<AppState> state;
    return state.get();
}
}  // namespace

std::shared_ptr<Event_RequestLoadLevel>& GameApplication::levelEventHolder() { return appState().levelEvent; }

Event_RequestLoadLevel& GameApplication::levelEvent() {
    auto& holder = levelEventHolder();
    if (!holder) holder = std::make_shared<Event_RequestLoadLevel>();
    return *holder;
}

bool GameApplication::noticeChangeLevel(bool additive, bool async, int index, std::optional<std::string> name) {
    levelEvent();
    auto& event = levelEventHolder();
    event->unCancel();
    event->sceneName = std::move(name);
    event->sceneIndex = index;
    event->additive = additive;
    event->async = async;
    EventManager::Instance()->performEvent(event);
    return !event->isCanceled();
}

void GameApplication::LoadLevel(int index) {
    if (noticeChangeLevel(false, false, index, std::nullopt)) engine::Runtime::current().scenes().loadScene(index);
}

void GameApplication::LoadLevel(const std::string& name) {
    if (noticeChangeLevel(false, false, -1, name)) engine::Runtime::current().scenes().loadScene(name);
}

void GameApplication::LoadLevelAdditive(int index) {
    if (noticeChangeLevel(true, false, index, std::nullopt)) engine::Runtime::current().scenes().loadScene(index, true);
}

void GameApplication::LoadLevelAdditive(const std::string& name) {
    if (noticeChangeLevel(true, false, -1, name)) engine::Runtime::current().scenes().loadScene(name, true);
}

std::shared_ptr<engine::SceneLoadOperation> GameApplication::LoadLevelAsync(int index) {
    if (!noticeChangeLevel(false, true, index, std::nullopt)) return nullptr;
    return engine::Runtime::current().scenes().loadSceneAsync(index);
}

std::shared_ptr<engine::SceneLoadOperation> GameApplication::LoadLevelAsync(const std::string& levelName) {
    if (!noticeChangeLevel(false, true, -1, levelName)) return nullptr;
    return engine::Runtime::current().scenes().loadSceneAsync(levelName);
}

std::shared_ptr<engine::SceneLoadOperation> GameApplication::LoadLevelAdditiveAsync(int index) {
    if (!noticeChangeLevel(true, true, index, std::nullopt)) return nullptr;
    return engine::Runtime::current().scenes().loadSceneAsync(index, true);
}

std::shared_ptr<engine::SceneLoadOperation> GameApplication::LoadLevelAdditiveAsync(const std::string& levelName) {
    if (!noticeChangeLevel(true, true, -1, levelName)) return nullptr;
    return engine::Runtime::current().scenes().loadSceneAsync(levelName, true);
}

void GameApplication::Quit() { engine::Runtime::current().requestQuit(); }
void GameApplication::CancelQuit() { engine::Runtime::current().cancelQuit(); }

std::string GameApplication::dataPath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string();
}

std::string GameApplication::persistentDataPath() {
    return engine::Runtime::current().dataFolder().root().string();
}

std::string GameApplication::platform() { return "LinuxPlayer"; }

int GameApplication::loadedLevel() {
    auto* scene = engine::Runtime::current().scenes().activeScene();
    return scene ? scene->buildIndex() : -1;
}

std::string GameApplication::loadedLevelName() {
    auto* scene = engine::Runtime::current().scenes().activeScene();
    return scene ? scene->name() : std::string();
}

std::string GameApplication::streamingAssetsPath() {
    return engine::Runtime::current().resources().root().string();
}

std::string GameApplication::temporaryCachePath() {
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec).string();
}

bool GameApplication::CaptureScreenshot(const std::string& filename, int superSize) {
    return CaptureScreenshot(filename, {}, superSize);
}

bool GameApplication::CaptureScreenshot(const std::string& filename, std::function<void(bool)> written, int) {
    if (filename.empty()) {
        Debug::LogError("CaptureScreenshot : no file name");
        return false;
    }
    return engine::Runtime::current().backend().captureFrame(filename, std::move(written));
}

bool GameApplication::runInBackground() { return appState().runInBackground; }
void GameApplication::runInBackground(bool value) { appState().runInBackground = value; }
int GameApplication::targetFrameRate() { return appState().targetFrameRate; }
void GameApplication::targetFrameRate(int value) { appState().targetFrameRate = value; }

std::string GameApplication::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "C";
}

std::string GameApplication::velkinVersion() { return "lexidash-engine 1.0"; }

bool GameApplication::CanStreamedLevelBeLoaded(int index) {
    return engine::Runtime::current().scenes().sceneName(index).has_value();
}
bool GameApplication::CanStreamedLevelBeLoaded(const std::string& name) {
    return engine::Runtime::current().scenes().hasScene(name);
}
float GameApplication::GetStreamProgressForLevel(int index) { return CanStreamedLevelBeLoaded(index) ? 1.0f : 0.0f; }
float GameApplication::GetStreamProgressForLevel(const std::string& name) {
    return CanStreamedLevelBeLoaded(name) ? 1.0f : 0.0f;
}

int GameApplication::backgroundLoadingPriority() { return appState().backgroundLoadingPriority; }
void GameApplication::backgroundLoadingPriority(int value) { appState().backgroundLoadingPriority = value; }

int GameApplication::RegisterLogCallback(std::function<void(const std::string&, engine::LogLevel)> listener) {
    if (!listener) return 0;
    return engine::Log::addSink(
        [listener = std::move(listener)](engine::LogLevel level, std::string_view text) { listener(std::string(text), level); });
}

void GameApplication::UnregisterLogCallback(int id) { engine::Log::removeSink(id); }

bool GameApplication::OpenURL(const std::string& url) { return engine::openUrl(url); }
