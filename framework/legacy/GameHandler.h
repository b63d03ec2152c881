#pragma once
// A framework-wide holder of game globals: a language index, a time factor with a freeze count
// and a pause flag, a control type, the player object, text and number variables and a costume
// table; it also owns the legacy data objects and offers a scene change behind a fade. No flow
// of the game uses it: it comes into being on the first call of one of its operations.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "framework/core/UniqueComponent.h"

class LanguageData;
class LevelData;
class StringTable;
class BaseLangData;

// An empty settings record of the legacy data layer.
class GameSettingsData {
public:
    void LoadData() {}
    void SaveData() {}
};

class GameHandler : public UniqueComponent<GameHandler> {
public:
    enum class ControlType : int { NONE = 0, FIELD = 1, EVENT = 2, MENU = 3 };
    enum class ValueCheck : int { EQUALS = 0, LESS = 1, GREATER = 2 };
    enum class StateType : int { STATE_INIT = 0, STATE_ENTRY = 1, STATE_LOBBY = 2, STATE_GAME = 3 };
    using IntTable = std::map<int, int>;

    GameHandler();
    ~GameHandler() override;
    // A registered instance builds its data at once; a duplicate removes itself untouched.
    void onCreate() override;

    static LanguageData* Languages() { return Instance()->languages.get(); }
    static GameSettingsData* GameSettings() { return Instance()->gameSettings.get(); }
    static StringTable* StringTableData() { return Instance()->stringTableData.get(); }
    static LevelData* LevelTableData() { return Instance()->levelData.get(); }
    // The name of the legacy language entry at index; "" (logged) outside the list.
    static std::string Language(int index);

    // The stored player is destroyed and the control type cleared; behind a fade of the given
    // seconds the scene is swapped, then the work below runs and the cover lifts.
    void ChangeScene(const std::string& sceneName, float fadeInTime, float fadeOutTime);
    // The work after the swap: the popup canvas is made sure of, then a player is waited for
    // (nothing registers one after a change, so the wait ends after kPlayerWaitSeconds of real
    // time, logged), then the control type becomes FIELD unless it is EVENT.
    static engine::Task SceneChangeWork();
    static constexpr double kPlayerWaitSeconds = 3.0;

    void Init() { ClearData(); }
    // New empty variable and costume tables and new legacy objects, each built whatever the
    // resources hold (a failing one is logged and built empty). The other state stays.
    void ClearData();

    static void SetEnableNextEventStep(bool enable) { Instance()->enableNextEventStep = enable; }
    static bool GetEnableNextEventStep() { return Instance()->enableNextEventStep; }
    // 0 while time is frozen (the freeze count above 0).
    static float TimeFactor();
    static float DeltaTime();
    // A plain counter: each freeze needs one unfreeze; it may go below 0.
    static void FreezeTime(bool b);
    static void PauseGame(bool pause);
    static bool IsGamePaused() { return Instance()->pauseGame; }
    static int FreezeCount() { return Instance()->freezeCount; }

    static ControlType GetControlType() { return Instance()->currentControl; }
    static void SetControlType(ControlType ct) { Instance()->currentControl = ct; }
    static bool IsControlNone() { return GetControlType() == ControlType::NONE; }
    static bool IsControlField() { return GetControlType() == ControlType::FIELD; }
    static bool IsControlEvent() { return GetControlType() == ControlType::EVENT; }
    static bool IsControlMenu() { return GetControlType() == ControlType::MENU; }

    static engine::SceneObject* GetPlayer() { return Instance()->playerObject.get(); }
    // The stored player is destroyed at once, unless it is obj itself.
    static void SetPlayer(engine::SceneObject* obj);

    static int GetLanguage() { return Instance()->langID; }
    static void SetLanguage(int id) { Instance()->langID = id; }

    static std::optional<std::string> GetVariable(const std::string& key);
    static void SetVariable(const std::string& key, const std::string& value);
    static void RemoveVariable(const std::string& key) { Instance()->variables.erase(key); }
    static bool CheckVariable(const std::string& key, const std::string& value);
    static float GetNumberVariable(const std::string& key);
    static void SetNumberVariable(const std::string& key, float value);
    static void RemoveNumberVariable(const std::string& key) { Instance()->numberVariables.erase(key); }
    static bool CheckNumberVariable(const std::string& key, float value, ValueCheck type);

    static IntTable& Costume() { return Instance()->costume; }
    static bool HasCostume(int id) { return HasValue(id, Costume()); }
    static int GetCostume(int id) { return GetValue(id, Costume()); }
    static void AddCostume(int id, int v) { AddValue(id, v, Costume()); }
    static void RemoveCostume(int id) { RemoveValue(id, Costume()); }
    static bool HasValue(int id, const IntTable& table) { return table.contains(id); }
    static int GetValue(int id, const IntTable& table);
    static void AddValue(int id, int v, IntTable& table) { table.insert_or_assign(id, v); }
    static void RemoveValue(int id, IntTable& table) { table.erase(id); }

    std::unique_ptr<LanguageData> languages;
    std::unique_ptr<GameSettingsData> gameSettings;
    std::unique_ptr<StringTable> stringTableData;
    std::unique_ptr<LevelData> levelData;
    int langID = 0;
    ControlType currentControl = ControlType::NONE;
    StateType stateType = StateType::STATE_INIT;
    std::map<std::string, std::string> variables;
    std::map<std::string, float> numberVariables;
    IntTable costume;
    bool pauseGame = false;
    int freezeCount = 0;
    float timeFactor = 1.0f;
    bool enableNextEventStep = false;
    engine::Handle<engine::SceneObject> playerObject;
};
