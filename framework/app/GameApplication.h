#pragma once
// Class-level access to the application: scene loads announced first as a cancelable request
// event, quitting, and the platform's folders and facts.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/events/CommonEvents.h"

class GameApplication {
public:
    static void LoadLevel(int index);
    static void LoadLevel(const std::string& name);
    static void LoadLevelAdditive(int index);
    static void LoadLevelAdditive(const std::string& name);
    // None when the announcement was canceled.
    static std::shared_ptr<engine::SceneLoadOperation> LoadLevelAsync(int index);
    static std::shared_ptr<engine::SceneLoadOperation> LoadLevelAsync(const std::string& levelName);
    static std::shared_ptr<engine::SceneLoadOperation> LoadLevelAdditiveAsync(int index);
    static std::shared_ptr<engine::SceneLoadOperation> LoadLevelAdditiveAsync(const std::string& levelName);
    // The announcement; true when the load may go ahead. A load by name passes index -1.
    static bool noticeChangeLevel(bool additive, bool async, int index, std::optional<std::string> name);

    static void Quit();
    static void CancelQuit();

    // The folder the program runs from.
    static std::string dataPath();
    static std::string persistentDataPath();
    static std::string platform();
    static int loadedLevel();
    static std::string loadedLevelName();
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();
    // The PNG is written at the end of the current frame, windowed or headless; `written` runs
    // once the file exists (or with false after a logged failure).
    static bool CaptureScreenshot(const std::string& filename, int superSize = 1);
    static bool CaptureScreenshot(const std::string& filename, std::function<void(bool written)> written,
                                  int superSize = 1);

    static bool isEditor() { return false; }
    static bool isPlaying() { return true; }
    static bool runInBackground();
    static void runInBackground(bool value);
    static int targetFrameRate();
    static void targetFrameRate(int value);
    static std::string systemLanguage();
    static std::string velkinVersion();
    static bool CanStreamedLevelBeLoaded(int index);
    static bool CanStreamedLevelBeLoaded(const std::string& name);
    static float GetStreamProgressForLevel(int index);
    static float GetStreamProgressForLevel(const std::string& name);

    // Opens an http or https address in the browser (started directly, without a shell).
    static bool OpenURL(const std::string& url);
    // No web page hosts the game: there is no address it came from and no script to call.
    static std::string absoluteURL() { return ""; }
    static void ExternalCall(const std::string&) {}
    static void ExternalEval(const std::string&) {}
    static int backgroundLoadingPriority();
    static void backgroundLoadingPriority(int value);
    static int streamedBytes() { return 0; }
    // Log listeners receive every line of the engine log; the threaded form is the same here,
    // since the engine log accepts lines from any thread. Returns an id for removing it.
    static int RegisterLogCallback(std::function<void(const std::string&, engine::LogLevel)> listener);
    static int RegisterLogCallbackThreaded(std::function<void(const std::string&, engine::LogLevel)> listener) {
        return RegisterLogCallback(std::move(listener));
    }
    static void UnregisterLogCallback(int id);
    // The desktop asks for no camera or microphone rights.
    static bool HasUserAuthorization(int) { return false; }
    static bool RequestUserAuthorization(int) { return false; }

    // The one request event of all scene loads, built on first use.
    static Event_RequestLoadLevel& levelEvent();

private:
    static std::shared_ptr<Event_RequestLoadLevel>& levelEventHolder();
};
