/*
 * Sets up a whole match for a test and lets it play the server's part. The harness starts the
 * runtime, Managers loads the game data on it, and SetUp adds templates, agent and battle
 * managers. A test then calls startMatch, which connects, reports the two sides and builds the
 * scene, in that order; until then match and board are null. After that, records are handed
 * straight to the agent's receivers or pushed through the loopback server, and what the player
 * sends is read back from the server.
 */
#pragma once
// A headless "MainBattle" over the shipped content (word table, characters, runner models):
// the data managers, the runner and stage managers, the connection agent on the loopback
// battle server, the match state, and the scene built by its layout. Records reach the match
// through the agent's receivers, as the dispatcher hands them on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "battle/connection/Network_Agent.h"
#include "battle/match/BattleAwardManager.h"
#include "battle/match/BattleGameControlMgr.h"
#include "battle/match/BattleManager.h"
#include "battle/match/BattleWordControlMgr.h"
#include "battle/match/layouts/MainBattleScene.h"
#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "data/characters/CharacterDataManager.h"
#include "data/courses/SelectLevelManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/options/GameOptionManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/testing/Harness.h"
#include "framework/events/EventManager.h"
#include "game/play/layouts/MainScene.h"
#include "game/question/layouts/QuestionBoardLayout.h"
#include "game/runner/RunnerManager.h"
#include "game/world/StageManager.h"
#include "game/world/layouts/RunnerWorldLayout.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/BattleTestServer.h"

namespace matchtest {

using namespace battle;
using namespace battle::net;
using engine::SceneObject;
using lexitest::BattleTestServer;

// ready() puts the enemy in as User1 and the own side as User2, so the match has to find its own
// side by socket id and not by position.
constexpr int kOwnId = 7;
constexpr int kEnemyId = 9;
// A character type no character has: that side gets no runner.
constexpr int kNoCharacter = 200;

// The process id keeps test programs that run side by side apart. Tests in one process share the
// path, so the folder is emptied each time and no saved data passes from one test to the next.
inline std::filesystem::path freshFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "lexidash-tests" / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// LEXI_RESOURCES has to be defined by the build. The fixed seed gives each run the same start.
inline engine::testing::HarnessOptions shippedContent(const char* name) {
    engine::testing::HarnessOptions o;
    o.resources = LEXI_RESOURCES;
    o.dataDir = freshFolder(name);
    o.seed = 11;
    return o;
}

using lexitest::rec;

// The data and world managers the match reads, as "Loading" places them.
struct Managers {
    // Plain pointers to components that live on their scene objects; this struct deletes none of
    // them.
    QVTableManager* tables = nullptr;
    QVMoneyManager* money = nullptr;
    CharacterDataManager* characters = nullptr;

    explicit Managers(engine::testing::Harness& h) {
        // The language is set before the tables are created and loaded, so that strings and words
        // are read with it in place.
        engine::Settings::shared().set("language", "en");
        EventManager::checkInstance();
        SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>();
        SceneObject::create("GameOptionManager")->addComponent<GameOptionManager>();
        money = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
        SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
        tables = SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        characters = SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
        characters->LoadSpriteArrayFromResources();
        tables->LoadWordData();
        // Gives the new components a few frames to run before the fixture builds on them.
        h.frame(4);
    }
    // The shared settings outlive this struct, so the language is reset here and does not carry
    // over into the next test.
    ~Managers() { engine::Settings::shared().set("language", ""); }
};

struct MatchFixture : ::testing::Test {
    engine::testing::Harness h{shippedContent("battle-match")};
    // The order of these members matters. Managers creates scene objects and runs frames, so the
    // harness must exist first; destruction goes backwards, so the server goes first and the
    // harness last.
    Managers managers{h};
    BattleTestServer server;
    Network_Agent* agent = nullptr;
    BattleManager* state = nullptr;
    // Both stay null until startMatch. countObjects with one argument goes through match, so it
    // must not be called earlier.
    BattleGameControlMgr* match = nullptr;
    BattleWordControlMgr* board = nullptr;

    void SetUp() override {
        // The queue is static and may still hold work from an earlier test, which would run
        // against objects that are gone.
        engine::MainThreadQueue::clear();
        auto& templates = h.runtime().templates();
        // The templates must be known before startMatch builds the scene and before panels, signs
        // or runners are made from them.
        registerRunnerWorldTemplates(templates);
        registerQuestionTemplates(templates);
        registerPlayTemplates(templates);
        registerBattleMatchTemplates(templates);
        SceneObject::create("RunnerManager")->addComponent<RunnerManager>();
        SceneObject::create("StageManager")->addComponent<StageManager>();

        agent = SceneObject::create("Network_Agent")->addComponent<Network_Agent>();
        engine::Settings settings;
        settings.set(Network_Agent::kSettingLoginHost, "127.0.0.1");
        agent->ApplySettings(settings);
        // Set after ApplySettings, so that nothing applied there can replace the port the loopback
        // server listens on.
        agent->m_nPort = server.port();
        state = SceneObject::create("BattleManager")->addComponent<BattleManager>();
        SceneObject::create("BattleAwardManager")->addComponent<BattleAwardManager>();
        h.frame();
    }
    // Runs before the members are destroyed, so queued work is dropped while the objects it may
    // refer to still exist.
    void TearDown() override { engine::MainThreadQueue::clear(); }

    void connect() {
        agent->Connect();
        ASSERT_TRUE(battletest::framesUntil(h, [&] { return agent->IsConnect(); }));
    }

    // The server's battle-ready report, as the dispatcher hands it on.
    void ready(int ownType = 0, int enemyType = 1) {
        // The own id must be in place before SetBattleInfo, as the record lists two users and does
        // not say which of them is this player.
        agent->m_nSocketID = kOwnId;
        auto r = rec<ST_BATTLE_READY>(SC_BATTLE_READY);
        r.nTotalQuestionCount = 10;
        r.nSocketID_User1 = kEnemyId;
        r.nCharType_User1 = static_cast<std::uint8_t>(enemyType);
        r.nSocketID_User2 = kOwnId;
        r.nCharType_User2 = static_cast<std::uint8_t>(ownType);
        agent->receivers().matchState()->SetBattleInfo(r);
    }

    // "MainBattle" built and started, connected, the sides set up.
    void startMatch(int ownType = 0, int enemyType = 1) {
        // The sides are reported before the scene is built, so the match finds both players' data
        // when it starts.
        connect();
        ready(ownType, enemyType);
        battle::buildMainBattleScene(*h.runtime().scenes().activeScene());
        h.frame(2);
        // The two controllers come with the scene, so their instances are fetched after it is
        // built and has run two frames.
        match = BattleGameControlMgr::Instance();
        board = BattleWordControlMgr::Instance();
        ASSERT_NE(match, nullptr);
        ASSERT_NE(board, nullptr);
    }

    // Asked from the agent at each call and not stored, as the scene's receiver has nothing to
    // serve before startMatch.
    BattleMatchSceneReceiver* scene() { return agent->receivers().matchScene(); }
    BattleMatchStateReceiver* matchState() { return agent->receivers().matchState(); }

    // Numbers are narrowed to bytes: 250 arrives as 250, but 300 would arrive as 44. With choices
    // left out, the four examples are all 0/0/0.
    void question(int number, int type, int stage, int section, int word, const std::string& letters = {},
                  std::array<std::array<int, 3>, 4> choices = {}) {
        auto q = rec<ST_BATTLE_QUESTION>(SC_BATTLE_QUESTION);
        q.nQuestionNumber = static_cast<std::uint8_t>(number);
        q.nTotalQuestionCount = 10;
        q.nQuestionType = static_cast<std::uint8_t>(type);
        q.nStageIndex_question = static_cast<std::uint8_t>(stage);
        q.nSectionIndex_question = static_cast<std::uint8_t>(section);
        q.nWordIndex_question = static_cast<std::uint8_t>(word);
        // Lets the loop below reach the twelve separately named fields by index. Choice {7, 200,
        // 99} at index 1 goes to the stage, section and word fields of example 2.
        std::uint8_t* triples[4][3] = {
            {&q.nStageIndex_example_1, &q.nSectionIndex_example_1, &q.nWordIndex_example_1},
            {&q.nStageIndex_example_2, &q.nSectionIndex_example_2, &q.nWordIndex_example_2},
            {&q.nStageIndex_example_3, &q.nSectionIndex_example_3, &q.nWordIndex_example_3},
            {&q.nStageIndex_example_4, &q.nSectionIndex_example_4, &q.nWordIndex_example_4},
        };
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) *triples[i][k] = static_cast<std::uint8_t>(choices[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]);
        ConvertingData::SetText(q.szCombineAlphabetExample, letters);
        q.nTotalSeconds = 10;
        // The scene's call carries no record, so the state must hold the new question first; the
        // other way round the board would be laid out from the previous one.
        matchState()->SetBattleQuestion(q);
        scene()->OnReceive_BattleQuestion();
    }

    // May give null for an index the table lacks, so tests check the result before using it.
    std::shared_ptr<Tbl_Word_Data> word(int stage, int section, int index) {
        return managers.tables->GetWordData(stage, section, index);
    }

    // The hp is what the side that was hit has left, not the damage: ack(kOwnId, kEnemyId, 60)
    // leaves the enemy at 60.
    static ST_BATTLE_ANSWER_ACK ack(int attack, int shotBy, int hp) {
        auto a = rec<ST_BATTLE_ANSWER_ACK>(SC_BATTLE_ANSWER);
        a.nSocketID_Attack = attack;
        a.nSocketID_ShotBy = shotBy;
        a.nShotByHP = hp;
        return a;
    }

    // The answers the server has received so far.
    std::vector<std::string> answers() {
        // Keeps the order of arrival and formats each answer as number, colon and word, such as
        // "3:" and the letters. Other records are passed over, and so is an answer that cannot be
        // decoded.
        std::vector<std::string> out;
        for (const auto& r : server.received()) {
            if (r.id != CS_BATTLE_ANSWER) continue;
            auto answer = ConvertingData::RawDeserializeEx<ST_BATTLE_ANSWER>(r.record);
            if (answer) out.push_back(std::to_string(answer->nQuestionNumber) + ":" + ConvertingData::GetText(answer->szAnswer, true));
        }
        return out;
    }

    int countObjects(const std::string& name) { return countObjects(name, match->m_goParentResult.get()); }
    // Counts the root itself and everything below it; a null root gives 0. Objects already
    // destroyed but still in the tree are left out through isAlive, so a closed panel is not
    // counted.
    static int countObjects(const std::string& name, SceneObject* root) {
        int n = 0;
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            if (o->name() == name && o->isAlive()) ++n;
            for (std::size_t i = 0; i < o->childCount(); ++i) walk(o->child(i));
        };
        if (root) walk(root);
        return n;
    }
};

}  // namespace matchtest
