#pragma once
// The one way the game opens popups and dialogs: copies a popup's template into the popup
// canvas, keeps the open popups on a stack, eases each new one in, keeps the dim layer right
// below the topmost, closes the popups of a scene that was left, and lets the back key close
// the topmost popup or, with none open, offer the quit dialog.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "framework/core/UniqueComponent.h"

class GameModelPanelInstant;

class WindowManager : public UniqueComponent<WindowManager> {
public:
    LEXI_NESTED_ENUM(POPUP, int, EXCHANGE_GIFT, REQUEST_CHARGE, REQUEST_EXCHANGE, FAQ, NOTICE, SOUND, DESC, TAKE_MACHINE,
                     RESERVE_MACHINE, COMMING_SOON, SCREEN_SETTING, NOTICE_CONTEXT, JACKPOT_HISTORY, DIALOG_WORDLIST,
                     DIALOG_ADD_WORD, DIALOG_EDIT_WORD, DIALOG_GAME_EXPLAIN, DIALOG_GAME_OPTION, DIALOG_LANGUAGE_LIST,
                     DIALOG_QUEST_LIST, DIALOG_SELECT_CHARACTER, DIALOG_SELECT_STAGE, DIALOG_SELECT_STAGE_BATTLE,
                     DIALOG_STUDY_WORD, DIALOG_STUDY_EXAMPLE, DIALOG_BATTLE_WAIT, DIALOG_OK, DIALOG_YES_NO)

    using Action = std::function<void()>;

    void onCreate() override;
    void start() override;
    void onSceneLoaded(int buildIndex) override;

    void Ready() {}
    engine::SceneObject* Push(POPUP type, bool unique);
    engine::SceneObject* Push(const std::string& path);
    engine::SceneObject* Push(engine::SceneObject* obj);
    void AddPopupList(engine::SceneObject* obj);
    void Pop(engine::SceneObject* obj);
    void PopByButton(engine::SceneObject* obj);
    bool PopByBackButton();
    void PopAll();
    bool IsTherePopup();
    static bool IsTop(const engine::SceneObject* t);

    void ShowLoading();
    void ShowLoadingText(const std::string& s);
    void ShowLoadingTextTemplate(const std::string& key);
    void SetLoadingText(const std::string& s);
    void SetLoadingTextTemplate(const std::string&) {}
    void HideLoading();
    void setLoadingTextOn(GameModelPanelInstant* panel, const std::string& s);
    void hideLoadingOn(GameModelPanelInstant* panel);
    void setLoadingTextTemplateOn(const std::string&) {}

    void OnKeyDown(int key);
    void Init();

    // Dialogs.
    engine::SceneObject* PushOk(const std::string& title, const std::string& desc, Action actionOk);
    engine::SceneObject* PushYesNo(const std::string& title, const std::string& desc, Action actionYes, Action actionNo);
    engine::SceneObject* PushYesNo(const std::string& title, const std::string& desc, const std::string& textYes,
                                   const std::string& textNo, Action actionYes, Action actionNo);
    engine::SceneObject* PushExitGame();
    void OnClickDlgEscapeYes();
    void OnClickDlgEscapeNo();
    bool isEscapeOn() const { return dlgEscape.get() != nullptr; }
    engine::SceneObject* PushUnderConstruct();
    engine::SceneObject* PushNotAvailable();
    engine::SceneObject* DebugWindow(const std::string& desc);

    // The stack, oldest first; closed or destroyed entries are dropped as they are met.
    std::vector<engine::SceneObject*> popups();

    std::vector<engine::Handle<engine::SceneObject>> m_listPopup;
    engine::Handle<engine::SceneObject> dlgEscape;

private:
    // The dim-layer routine: at the end of the frame, the dim layer goes right below the topmost popup.
    void UpdateConcentrate();
    void updateConcentrateNow();
    void closeOtherScenes(int buildIndex);
    void prune();
};

// The template path each popup id carries (none for a value without one).
class StringEnum {
public:
    static std::optional<std::string> GetStringValue(WindowManager::POPUP value);
};
