#pragma once
// The controller of the stage screen "StageSection": captions, the stage caption with its
// previous and next buttons, the run's one game-services sign-in, the menu music, the notice
// of a newly opened section, and the handlers of the screen's buttons.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"
#include "game/menus/Stage.h"

class PopupEase;

class StageControlMgr : public ComponentBase {
public:
    static StageControlMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    // The stage caption (counted from 1) and the arrows of the current stage.
    void ApplyStageInfo();
    // The row first, then the caption.
    void ApplyStage();

    void OnCustomButtonClicked();
    void OnShopButtonClicked();
    void OnStickerButtonClicked();
    void OnUpgradeButtonClicked();
    void OnGameExplainButtonClicked() {}
    void OnOptionClicked();
    void OnQuestClicked();
    void OnStageClicked();
    void OnViewBoardClicked();
    void OnPrevStageClicked();
    void OnNextStageClicked();

    static inline engine::Handle<StageControlMgr> m_instatnce;
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textCustom;
    engine::Handle<engine::Text> textShop;
    engine::Handle<engine::Text> textUpgrade;
    engine::Handle<engine::Text> textGameExplain;
    engine::Handle<engine::Text> textStage;
    engine::Handle<engine::SceneObject> m_btnPrevStage;
    engine::Handle<engine::SceneObject> m_btnNextStage;
    engine::Handle<Stage> m_stage;
    // Further captions of the screen (menu bar, popups' buttons), registered like the others.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_extraCaptions;

private:
    void afterStageChange();
    engine::Handle<PopupEase> m_stageEase;
};
