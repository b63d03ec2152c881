#pragma once
// The loading scene's controller: a bar that runs at least 5.0 s, one tip, the persistent
// managers no scene holds (each made from its template only when missing), the game sounds once
// per run and the word load of the current course; then the prologue on a first run, else the
// stage screen.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"

class LoadingCheckManager : public ComponentBase {
public:
    void start() override;
    void update() override;

    void SetLoadingInfo();
    void LoadData();
    void LoadingStart() {}
    // Loads "StageSection" in the background, the bar following the load's progress; nothing
    // starts it.
    engine::Task LoadAsynchronously();

    float fTime = 0.0f;
    float fLoadingTime = 0.0f;
    float fLoadingMaxTime = 5.0f;
    engine::Handle<engine::Slider> m_slider;
    engine::Handle<engine::Text> m_textDesc;
    std::vector<std::string> m_vLoadingInfo;
    bool m_isFinishLoadData = false;
    // A persistent manager's template, copied when the manager is missing. The scene's builder
    // sets both parts, so this controller needs none of the managers' classes.
    struct MissingManager {
        std::string templatePath;
        std::function<bool()> isPresent;
    };
    // Runner, ads, stage and quests are copied before the word load, game services after it.
    MissingManager m_goAdmob_Controller;
    MissingManager m_goPlayGameManager;
    MissingManager m_goRunnerManager;
    MissingManager m_goStageManager;
    MissingManager m_goQuestDataManager;

private:
    engine::Task LoadDataTask();
    // True when the manager was missing (and its template, if any, was copied).
    static bool copyWhenMissing(const MissingManager& manager);
    bool m_leaving = false;
};
