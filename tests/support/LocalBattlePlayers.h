#pragma once
// Whole local battles against the computer, played headless by a scripted player: it answers
// every question right once a fixed share of the question's seconds has passed (a share above
// 1 never answers in time), or after fixed seconds, as one reading at their own pace. The
// real LocalServerAgent runs its battles frame by frame on the runtime's clock, the answers
// reach it through the connection agent as the board's do, and the match is a recorder of
// what the agent sends. Shared by the local battle benchmark and its test, so both measure
// the same player.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "battle/connection/Network_Agent.h"
#include "battle/local/LocalServerAgent.h"
#include "data/courses/SelectLevelManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "tests/battle/BattleTestSupport.h"

namespace localplay {

enum Kind { kChoice = 0, kLetters = 1 };

// When the player answers, from the question's arrival: fraction x its seconds + seconds.
struct Player {
    double fraction = 0.0;
    double seconds = 0.0;
};

struct Hits {
    int questions = 0;
    int user = 0;
    int computer = 0;
};

struct Match {
    bool victory = false;
    int userHits = 0;
    int computerHits = 0;
    std::array<Hits, 2> byKind{};  // by Kind
    std::string problem;           // set when the battle did not reach its award
};

// The course's words loaded, the connection agent in local mode and the local server, on one
// runtime that plays match after match.
class Arena {
public:
    Arena(LevelType course, const std::filesystem::path& resources) : m_course(course), m_h(options(resources)) {
        engine::Settings::shared().set("language", "en");
        engine::SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>()->SetLevelType(course);
        engine::SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
        engine::SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
        m_table = engine::SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        m_table->LoadWordData();
        m_agent = engine::SceneObject::create("Network_Agent")->addComponent<battle::Network_Agent>();
        m_local = engine::SceneObject::create("LocalServerAgent")->addComponent<battle::LocalServerAgent>();
        m_h.frame(3);
        // No server configured: the lobby's local path, as on a fresh install.
        m_agent->ApplySettings(engine::Settings{});
        m_agent->m_isNowLocalServerAgent = true;
        m_agent->currentQuestionNumber = [this] { return m_questionNumber; };
        m_agent->SetReceivers({[]() -> battle::BattleLobbyReceiver* { return nullptr; },
                               [this]() -> battle::BattleMatchStateReceiver* { return &m_match; },
                               [this]() -> battle::BattleMatchSceneReceiver* { return &m_match; }});
    }
    ~Arena() { engine::Settings::shared().set("language", ""); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    bool ready() const { return m_table->isGenerateStageSectionInfo(); }

    // One battle, the run's random source seeded by `seed`, on the course's stages in turn by
    // seed (their words differ in length, and so do their letters questions' seconds), the
    // player answering right as `player` says.
    Match play(std::uint64_t seed, const Player& player) {
        Match result;
        m_match = battletest::MatchRecorder{};
        engine::Random::shared().seed(seed);
        m_agent->m_isWaitingBattle = true;
        const auto stages = std::max<std::size_t>(1, m_table->GetTblWordDataStage_All().size());
        m_local->SetLocalRoomInfo(static_cast<int>(m_course), static_cast<int>(seed % stages), 0);
        constexpr double kNever = std::numeric_limits<double>::infinity();
        double answerAt = kNever;
        std::string answer;
        std::size_t seen = 0;
        // 30 questions of 50 letters in Kids time (48 s) with their pauses, and the road to the
        // first question (at most 15.5 s): more than any battle takes.
        const double bound = engine::Time::time() + 30 * 50.0 + 20.0;
        while (m_local->state() != battle::LocalServerAgent::StateLocalServer::battle_end) {
            if (engine::Time::time() > bound) {
                result.problem = "no award";
                return result;
            }
            if (m_match.questions.size() > seen) {
                seen = m_match.questions.size();
                const auto& q = m_match.questions.back();
                m_questionNumber = q.nQuestionNumber;
                auto word =
                    m_table->GetWordData(q.nStageIndex_question, q.nSectionIndex_question, q.nWordIndex_question);
                answer = word ? word->alphabet : std::string();
                answerAt = engine::Time::time() + player.fraction * q.nTotalSeconds + player.seconds;
            }
            if (engine::Time::time() >= answerAt) {
                m_agent->BattleAnswer(answer);
                answerAt = kNever;
            }
            m_h.frame();
        }
        tally(result);
        return result;
    }

private:
    static engine::testing::HarnessOptions options(const std::filesystem::path& resources) {
        engine::testing::HarnessOptions o;
        o.resources = resources;
        return o;
    }

    // The hits in the order the agent reported them, each under the question it came in.
    void tally(Match& result) const {
        const int user = m_local->deviceSocketID();
        std::size_t question = 0, ack = 0;
        Hits* current = nullptr;
        for (const auto& call : m_match.calls) {
            if (call.text.rfind("SetBattleQuestion:", 0) == 0) {
                current = &result.byKind[m_match.questions[question++].nQuestionType == 0 ? kLetters : kChoice];
                ++current->questions;
            } else if (call.text.rfind("Ack:", 0) == 0) {
                const auto& a = m_match.acks[ack++];
                if (a.nSocketID_Attack == 0 || !current) continue;
                (a.nSocketID_Attack == user ? current->user : current->computer) += 1;
                (a.nSocketID_Attack == user ? result.userHits : result.computerHits) += 1;
            } else if (call.text == "Award:1") {
                result.victory = true;
            }
        }
        if (m_match.count("Award:") != 1) result.problem = "not one award";
    }

    LevelType m_course;
    engine::testing::Harness m_h;
    battletest::MatchRecorder m_match;
    QVTableManager* m_table = nullptr;
    battle::Network_Agent* m_agent = nullptr;
    battle::LocalServerAgent* m_local = nullptr;
    int m_questionNumber = 0;
};

}  // namespace localplay
