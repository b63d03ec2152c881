/*
 * Builds the first scene of the game: one object for each long-lived manager, then a small screen
 * with a progress bar and a tip, and last the controller that runs the loading. Five further
 * managers are not created here but registered as templates under fixed paths. The controller gets
 * each of those paths with a test that tells whether the manager already exists, so it can copy
 * just the missing ones. The managers are created in a deliberate order, because some read others
 * as they start.
 */
#include "app/layouts/LoadingScene.h"

#include "battle/connection/Network_Agent.h"
#include "battle/local/LocalServerAgent.h"
#include "battle/match/BattleAwardManager.h"
#include "battle/match/BattleManager.h"
#include "data/characters/CharacterDataManager.h"
#include "data/courses/SelectLevelManager.h"
#include "data/loading/LoadingCheckManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/options/GameOptionManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/app/SceneControlManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/runner/RunnerManager.h"
#include "game/speech/SpeechManager.h"
#include "game/speech/WWWExampleManager.h"
#include "services/ads/AdCoolTimeManager.h"
#include "services/images/WWWTextureManager.h"
#include "services/images/WWWURLLinkPathManager.h"
#include "services/review/GameReviewManager.h"
#include "services/sharing/KakaoLinkManager.h"
#include "services/sharing/MarketManager.h"
#include "services/sharing/SnsManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/network/InternetReachabilityChecker.h"
#include "services/notify/PushAlarmManager.h"
#include "services/timers/FreeMedalTimeManager.h"
#include "game/world/StageManager.h"
#include "services/ads/Admob_Controller.h"
#include "services/gameservices/PlayGameMgr.h"

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// Each path is used twice, as the key a template is registered under and as the key the controller
// is given. Sharing the constant keeps the two equal; a path spelled differently in one place
// would name a template that does not exist.
constexpr const char* kRunnerManager = "Prefabs/Manager/RunnerManager";
constexpr const char* kAdmob = "Prefabs/Manager/Admob_Controller";
constexpr const char* kStageManager = "Prefabs/Manager/StageManager";
constexpr const char* kQuestDataManager = "Prefabs/Manager/QuestDataManager";
constexpr const char* kPlayGameMgr = "Prefabs/Manager/PlayGameMgr";

// Creates a new object that carries just the manager T. The component itself is not returned, so a
// manager that needs a further call during the build has to be created by hand, as
// CharacterDataManager is.
template <class T>
void managerObject(const char* name) {
    SceneObject::create(name)->addComponent<T>();
}

}  // namespace

// Each function receives the root object of a new copy and adds the manager to it. Nothing is
// created at registration; the managers come into being when a template is copied, so this must
// run before the loading controller asks for one.
void registerLoadingTemplates(engine::Templates& templates) {
    templates.add(kRunnerManager, [](SceneObject& root) { root.addComponent<RunnerManager>(); });
    templates.add(kAdmob, [](SceneObject& root) { root.addComponent<Admob_Controller>(); });
    templates.add(kStageManager, [](SceneObject& root) { root.addComponent<StageManager>(); });
    templates.add(kQuestDataManager, [](SceneObject& root) { root.addComponent<QuestDataManager>(); });
    templates.add(kPlayGameMgr, [](SceneObject& root) { root.addComponent<PlayGameMgr>(); });
}

// The scene parameter is unnamed because the objects are made through SceneObject::create and the
// canvas helper, which do not take it. The builder runs each time "Loading" is entered, so
// managers that survived from an earlier visit get a second copy here.
void buildLoadingScene(engine::Scene&) {
    // The course holder comes before the managers that read the course.
    managerObject<SceneControlManager>("SceneControlManager");
    managerObject<SelectLevelManager>("SelectLevelManager");
    managerObject<GameOptionManager>("GameOptionManager");
    managerObject<QVMoneyManager>("QVMoneyManager");
    managerObject<StageSectionManager>("StageSectionManager");
    managerObject<CustomSectionManager>("CustomSectionManager");
    managerObject<QVTableManager>("QVTableManager");
    SceneObject* characters = SceneObject::create("CharacterDataManager");
    // The sprites are loaded while the scene is being built, before the loading controller below
    // is created.
    characters->addComponent<CharacterDataManager>()->LoadSpriteArrayFromResources();
    managerObject<GameSoundManager>("GameSoundManager");
    managerObject<SpeechManager>("SpeechManager");
    // The platform services; their later copies, when "Loading" is entered again, stay inert.
    managerObject<FirebaseManager>("FirebaseManager");
    managerObject<AdCoolTimeManager>("AdCoolTimeManager");
    managerObject<FreeMedalTimeManager>("FreeMedalTimeManager");
    managerObject<PushAlarmManager>("PushAlarmManager");
    managerObject<InternetReachabilityChecker>("InternetReachabilityChecker");
    // The store this build is for comes first: the sharing manager reads it when it registers.
    managerObject<MarketManager>("MarketManager");
    managerObject<SnsManager>("SnsManager");
    managerObject<KakaoLinkManager>("KakaoLinkManager");
    managerObject<GameReviewManager>("GameReviewManager");
    managerObject<WWWURLLinkPathManager>("WWWURLLinkPathManager");
    managerObject<WWWTextureManager>("WWWTextureManager");
    managerObject<WWWExampleManager>("WWWExampleManager");
    // The battle: the connection, the persistent match state and award bag, the local server.
    managerObject<battle::Network_Agent>("Network_Agent");
    managerObject<battle::BattleManager>("BattleManager");
    managerObject<battle::BattleAwardManager>("BattleAwardManager");
    // Network_Agent looks this agent up through LocalServerAgent::Instance() at each use and not
    // while it is being created, so it can be made after it.
    managerObject<battle::LocalServerAgent>("LocalServerAgent");

    // The screen comes after the managers, and the controller after the screen, because the
    // controller is handed the slider and the text made here.
    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/loading_title");
    SceneObject* bar = ui::rect(canvas, "Slider", {0, 220}, {560, 36}, {0.5f, 0.0f});
    ui::image(bar, "Sprites/UI/progress_frame");
    SceneObject* fill = ui::stretched(bar, "Fill");
    ui::image(fill, "Sprites/UI/progress_fill_green");
    auto* slider = bar->addComponent<engine::Slider>();
    // The slider has to be told which rectangle is its fill; without this link the green image
    // would not be tied to the slider's value.
    slider->fillRect = fill->getComponent<engine::RectTransform>();
    // The bar only shows progress, so the player must not be able to drag it.
    slider->setInteractable(false);
    // The tip sits on a light panel so that it reads over the picture.
    SceneObject* tipPanel = ui::rect(canvas, "TipPanel", {0, 130}, {660, 110}, {0.5f, 0.0f});
    ui::image(tipPanel, {}, engine::Color{1.0f, 0.97f, 0.9f, 0.88f});
    SceneObject* tip = ui::stretched(tipPanel, "Tip");
    // The text starts empty; the controller receives it as m_textDesc.
    auto* tipText = ui::text(tip, "", 28, engine::Color::rgba8(60, 44, 30));

    // The controller's fields are set after addComponent returns, so code that runs while the
    // component is being added cannot rely on them.
    auto* controller = SceneObject::create("LoadingCheckManager")->addComponent<LoadingCheckManager>();
    controller->m_slider = slider;
    controller->m_textDesc = tipText;
    // Each entry pairs a template path with a test for a live instance. The test is a function and
    // not a stored result, so it gives the state at the moment the controller asks. On a second
    // visit to "Loading" a surviving manager answers true.
    controller->m_goRunnerManager = {kRunnerManager, [] { return RunnerManager::Instance() != nullptr; }};
    controller->m_goAdmob_Controller = {kAdmob, [] { return Admob_Controller::Instance() != nullptr; }};
    controller->m_goStageManager = {kStageManager, [] { return StageManager::Instance() != nullptr; }};
    // This manager is tested through its static handle, where the other four use Instance().
    controller->m_goQuestDataManager = {kQuestDataManager, [] { return QuestDataManager::m_instatnce.get() != nullptr; }};
    controller->m_goPlayGameManager = {kPlayGameMgr, [] { return PlayGameMgr::Instance() != nullptr; }};
}
