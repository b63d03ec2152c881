/*
 * Fills the runtime's two lookup tables before the first scene is loaded. One holds object
 * templates, added by a registrar from each area of the game; the other holds scenes, each with a
 * name, a build index and a builder function. The names and indices come from kGameScenes, the
 * builders from a local map, and the two are joined by scene name.
 */
#include "app/GameScenes.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

#include "app/layouts/LoadingScene.h"
#include "battle/lobby/layouts/BattleScene.h"
#include "battle/match/layouts/MainBattleScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/GameScene.h"
#include "framework/popups/layouts/PopupLayouts.h"
#include "game/course/layouts/SelectLevelScene.h"
#include "game/menus/character/layouts/CharacterCell.h"
#include "game/menus/layouts/CustomWordScene.h"
#include "game/menus/layouts/MenuPopups.h"
#include "game/menus/layouts/ShopScene.h"
#include "game/menus/layouts/StickerScene.h"
#include "game/menus/layouts/StageSectionScene.h"
#include "game/menus/layouts/UpgradeScene.h"
#include "game/menus/layouts/WordListPopup.h"
#include "game/play/layouts/MainScene.h"
#include "game/speech/layouts/PrepareMainScene.h"
#include "game/story/layouts/StoryScenes.h"
#include "game/study/layouts/StudyPopups.h"
#include "game/question/layouts/QuestionBoardLayout.h"
#include "game/world/layouts/RunnerWorldLayout.h"

// main calls this between runtime.open() and the request for "Loading", so both tables are
// complete by the time a builder runs.
void registerGameScenes(engine::Runtime& runtime) {
    registerPopupTemplates(runtime.templates());
    registerLoadingTemplates(runtime.templates());
    registerQuestionTemplates(runtime.templates());
    registerPlayTemplates(runtime.templates());
    registerRunnerWorldTemplates(runtime.templates());
    registerStageSectionTemplates(runtime.templates());
    registerWordListTemplates(runtime.templates());
    registerStudyTemplates(runtime.templates());
    registerMenuPopupTemplates(runtime.templates());
    registerCharacterTemplates(runtime.templates());
    registerStickerTemplates(runtime.templates());
    registerBattleLobbyTemplates(runtime.templates());
    battle::registerBattleMatchTemplates(runtime.templates());
    // The keys must match the sceneName text in kGameScenes exactly, since that text is the lookup
    // key. They are views of string literals, so they stay valid without copies.
    const std::map<std::string_view, engine::SceneManager::Builder> built = {
        {"Loading", buildLoadingScene},           {"Prologue", buildPrologueScene},
        {"StageSection", buildStageSectionScene}, {"PrepareMain", buildPrepareMainScene},
        {"Main", buildMainScene},                 {"Ending", buildEndingScene},
        {"SelectLevel", buildSelectLevelScene},    {"CustomWord", buildCustomWordScene},
        {"Shop", buildShopScene},                 {"Sticker", buildStickerScene},
        {"Upgrade", buildUpgradeScene},
        {"Battle", buildBattleScene},
        {"MainBattle", battle::buildMainBattleScene},
    };
    // kGameScenes drives the loop, so it decides which scenes exist and which index each one gets.
    // An entry added to the map alone has no effect until kGameScenes lists the same name.
    for (const GameSceneInfo& info : kGameScenes) {
        // A scene without a builder stays unregistered, so loading it fails where it is asked for.
        auto it = built.find(info.sceneName);
        if (it == built.end()) {
            engine::Log::error(fmt::format("Scene {} has no builder", info.sceneName));
            continue;
        }
        // The view is turned into an owned string here.
        runtime.scenes().registerScene(std::string(info.sceneName), info.buildIndex, it->second);
    }
}
