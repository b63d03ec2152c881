/*
 * Keeps the game's shared state in one instance that the static functions reach through
 * Instance(). Scaled time comes from DeltaTime, which multiplies the engine's frame time by
 * TimeFactor and so drops to 0 while freezeCount is positive. ChangeScene clears the player and
 * control type, then hands SceneChangeWork to the transition, which waits for a new player and
 * gives control back.
 */
#include "framework/legacy/GameHandler.h"

#include <fmt/format.h>

#include <exception>

#include "data/legacy/LanguageData.h"
#include "data/legacy/LevelData.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/fading/SceneTransition.h"
#include "framework/legacy/LevelHandler.h"
#include "framework/legacy/StringTable.h"
#include "framework/popups/PanelInstantManager.h"
#include "framework/logging/Debug.h"

GameHandler::GameHandler() = default;
GameHandler::~GameHandler() = default;

void GameHandler::onCreate() {
    if (setInstance()) ClearData();
}

namespace {
// Builds one legacy object; a failure while it reads its resource must not stop the reset.
template <class T, class Empty>
std::unique_ptr<T> build(const char* what, Empty makeEmpty) {
    // Catching here lets ClearData go on to the next object, so one unreadable resource doesn't
    // leave the later members unbuilt.
    try {
        return std::make_unique<T>();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("GameHandler: {0} failed to load ({1}); it starts empty", what, e.what()));
    }
    return makeEmpty();
}
}  // namespace

void GameHandler::ClearData() {
    variables.clear();
    numberVariables.clear();
    costume.clear();
    gameSettings = std::make_unique<GameSettingsData>();
    // The language list logs what it cannot read and never fails; the others get an empty
    // stand-in should their load fail.
    languages = std::make_unique<LanguageData>();
    // The Unloaded tag picks a different constructor from the default one that build tries first.
    stringTableData =
        build<StringTable>("the string table", [] { return std::make_unique<StringTable>(StringTable::Unloaded{}); });
    levelData = build<LevelData>("the level tables", [] { return std::make_unique<LevelData>(); });
}

void GameHandler::ChangeScene(const std::string& sceneName, float fadeInTime, float fadeOutTime) {
    // The old player has to go before the change, or the wait in SceneChangeWork would find it and
    // end at once.
    SetPlayer(nullptr);
    SetControlType(ControlType::NONE);
    LevelHandler* level = LevelHandler::Instance();
    const engine::Scene* active = engine::Runtime::current().scenes().activeScene();
    // The name is taken before the transition starts, while the scene being left is still the
    // active one.
    level->prevLevelName = active ? active->name() : std::string();
    Debug::Log(fmt::format("Change scene from '{0}' to '{1}'", level->prevLevelName, sceneName));
    // The transition's task owns its own copy; this one may go at once.
    SceneTransition::FadeInOutPanelInstance(sceneName, fadeInTime, fadeOutTime, [] { return SceneChangeWork(); });
}

engine::Task GameHandler::SceneChangeWork() {
    PanelInstantManager::GetInstant();
    // Real time is used so that the wait also ends while game time is frozen or paused.
    const double deadline = engine::Time::realtimeSinceStartup() + kPlayerWaitSeconds;
    while (!GetPlayer()) {
        if (engine::Time::realtimeSinceStartup() >= deadline) {
            Debug::LogWarning("GameHandler: no player was registered after the scene change; going on without one");
            break;
        }
        co_await engine::nextFrame();
    }
    // An event may have taken control during the wait, and it keeps it.
    if (!IsControlEvent()) SetControlType(ControlType::FIELD);
}

std::string GameHandler::Language(int index) {
    LanguageData* list = Languages();
    return list ? list->GetName(index) : std::string();
}

float GameHandler::TimeFactor() {
    GameHandler* h = Instance();
    // Zero and negative counts both let time run, so surplus unfreezes don't stop it. They do have
    // to be made up for: from -1, one freeze gives 0 and time still runs.
    return h->freezeCount <= 0 ? h->timeFactor : 0.0f;
}

float GameHandler::DeltaTime() { return engine::Time::deltaTime() * TimeFactor(); }

void GameHandler::FreezeTime(bool b) {
    GameHandler* h = Instance();
    // Wrapping is out of reach in practice; the count stays defined all the same.
    h->freezeCount = static_cast<int>(static_cast<unsigned>(h->freezeCount) + (b ? 1u : ~0u));
}

// The flag is simply set, but the freeze is counted, so calls must come in pairs. After two calls
// with true and one with false, pauseGame is false while freezeCount is 1 and TimeFactor is still
// 0.
void GameHandler::PauseGame(bool pause) {
    Instance()->pauseGame = pause;
    FreezeTime(pause);
}

void GameHandler::SetPlayer(engine::SceneObject* obj) {
    GameHandler* h = Instance();
    // Passing nullptr destroys the stored player and leaves the handle empty.
    engine::SceneObject* stored = h->playerObject.get();
    // Setting the player it already holds must not destroy that player.
    if (stored && stored != obj) stored->destroyImmediate();
    h->playerObject = obj;
}

std::optional<std::string> GameHandler::GetVariable(const std::string& key) {
    auto& table = Instance()->variables;
    auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

void GameHandler::SetVariable(const std::string& key, const std::string& value) {
    Instance()->variables.insert_or_assign(key, value);
}

bool GameHandler::CheckVariable(const std::string& key, const std::string& value) {
    auto stored = GetVariable(key);
    // A missing key matches nothing, not even an empty value.
    return stored && *stored == value;
}

float GameHandler::GetNumberVariable(const std::string& key) {
    auto& table = Instance()->numberVariables;
    auto found = table.find(key);
    // A missing key reads as 0, the same as a stored 0; CheckNumberVariable can tell them apart.
    return found == table.end() ? 0.0f : found->second;
}

void GameHandler::SetNumberVariable(const std::string& key, float value) {
    Instance()->numberVariables.insert_or_assign(key, value);
}

bool GameHandler::CheckNumberVariable(const std::string& key, float value, ValueCheck type) {
    auto& table = Instance()->numberVariables;
    auto found = table.find(key);
    // A missing variable fails every comparison: LESS than 5 is false here, although
    // GetNumberVariable would return 0 for that key.
    if (found == table.end()) return false;
    switch (type) {
    // Exact float comparison, so a value built up by arithmetic may miss its target by a rounding
    // error.
    case ValueCheck::EQUALS: return found->second == value;
    case ValueCheck::LESS: return found->second < value;
    case ValueCheck::GREATER: return found->second > value;
    }
    return false;
}

int GameHandler::GetValue(int id, const IntTable& table) {
    auto found = table.find(id);
    // 0 may also be a stored value; HasValue tells whether the id is present.
    return found == table.end() ? 0 : found->second;
}
