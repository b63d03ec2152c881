/*
 * Shows a tip and a clock-driven bar while a coroutine does the loading work, then switches the
 * scene. The two sides meet in m_isFinishLoadData, which the task sets near its end and update
 * polls. Since the bar follows time and not the work, it can stand full while update still waits
 * for the task or the string table.
 */
#include "data/loading/LoadingCheckManager.h"

#include <algorithm>

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "framework/app/SceneControlManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"

void LoadingCheckManager::start() {
    if (SceneControlManager* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::loading;
    WindowManager::Instance()->Ready();
    fTime = 0.0f;
    SetLoadingInfo();
    invoke("LoadData", 0.5, [this] { LoadData(); });
}

void LoadingCheckManager::SetLoadingInfo() {
    if (QVTableManager* strings = QVTableManager::Instance()) {
        for (const char* key : {"STR_LOADING_INFO_MSG_1", "STR_LOADING_INFO_MSG_2", "STR_LOADING_INFO_MSG_3"})
            m_vLoadingInfo.push_back(strings->GetString(key));
    }
    // With no string table there are no tips, and the pick below needs at least one.
    if (m_vLoadingInfo.empty()) return;
    int index = engine::Random::shared().range(0, static_cast<int>(m_vLoadingInfo.size()));
    if (engine::Text* tip = m_textDesc.get()) tip->setText(m_vLoadingInfo[static_cast<std::size_t>(index)]);
}

void LoadingCheckManager::LoadData() { startTask(LoadDataTask()); }

// The steps run one after another, and a pause follows a manager only when it was missing. With
// all five missing, the pauses add up to 6 x 0.15 = 0.9 s; with none missing, just the one after
// the word load remains.
engine::Task LoadingCheckManager::LoadDataTask() {
    co_await engine::nextFrame();
    GameSoundManager* sound = GameSoundManager::Instance();
    if (sound && !sound->m_isLoadRuntimeSound) co_await sound->LoadRuntimeAtLoading();
    for (const MissingManager* manager : {&m_goRunnerManager, &m_goAdmob_Controller, &m_goStageManager, &m_goQuestDataManager})
        if (copyWhenMissing(*manager)) co_await engine::seconds(0.15);
    if (QVTableManager* tables = QVTableManager::Instance()) tables->LoadWordData();
    co_await engine::seconds(0.15);
    if (copyWhenMissing(m_goPlayGameManager)) co_await engine::seconds(0.15);
    m_isFinishLoadData = true;
    co_await engine::nextFrame();
}

bool LoadingCheckManager::copyWhenMissing(const MissingManager& manager) {
    // An unset isPresent counts as missing, which also avoids calling an empty std::function, as
    // that throws.
    if (manager.isPresent && manager.isPresent()) return false;
    if (!manager.templatePath.empty()) engine::Runtime::current().templates().instantiate(manager.templatePath);
    return true;
}

engine::Task LoadingCheckManager::LoadAsynchronously() {
    std::shared_ptr<engine::SceneLoadOperation> load = engine::Runtime::current().scenes().loadSceneAsync("StageSection");
    while (load && !load->isDone) {
        // The last tenth of a load is the swap itself, so the bar is full from 0.9 on.
        if (engine::Slider* bar = m_slider.get()) bar->setValue(std::clamp(load->progress / 0.9f, 0.0f, 1.0f), false);
        co_await engine::nextFrame();
    }
}

void LoadingCheckManager::update() {
    fLoadingTime += engine::Time::deltaTime();
    // Capping the time keeps the bar's value at 1 or below.
    if (fLoadingTime >= fLoadingMaxTime) fLoadingTime = fLoadingMaxTime;
    if (engine::Slider* bar = m_slider.get()) bar->setValue(fLoadingTime / fLoadingMaxTime, false);
    if (m_leaving || fLoadingTime < fLoadingMaxTime || !m_isFinishLoadData) return;
    QVTableManager* tables = QVTableManager::Instance();
    if (!tables || !tables->isGenerateStageSectionInfo()) return;
    // Set before the switch is requested, so a further update of this object cannot request it
    // again.
    m_leaving = true;
    QVMoneyManager* money = QVMoneyManager::Instance();
    // Without a money manager the first-run flag is unknown, and the stage screen is chosen.
    engine::Runtime::current().scenes().loadScene(money && money->isNeedPrologue() ? "Prologue" : "StageSection");
}
