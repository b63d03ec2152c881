#pragma once
// Shared by the battle tests and the local battle benchmark: frames until something holds
// (bounded in real time, so a broken build fails instead of hanging), and a recorder standing
// in for the match (its state and its scene).

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "battle/connection/BattleReceivers.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace battletest {

inline bool framesUntil(engine::testing::Harness& h, const std::function<bool()>& done,
                        std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        h.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Frames for a while of real time, for checks that something does not happen.
inline void framesFor(engine::testing::Harness& h, std::chrono::milliseconds span) {
    framesUntil(h, [] { return false; }, span);
}

// What the match would be told, as "name" or "name:value".
struct MatchRecorder : battle::BattleMatchStateReceiver, battle::BattleMatchSceneReceiver {
    struct Call {
        std::string text;
        double at = 0.0;  // game time
    };
    std::vector<Call> calls;
    std::vector<battle::net::ST_BATTLE_QUESTION> questions;
    std::vector<battle::net::ST_BATTLE_ANSWER_ACK> acks;
    std::vector<battle::net::ST_BATTLE_FIXED_ALPHABET> fixed;
    battle::net::ST_BATTLE_READY ready{};

    void add(std::string text) { calls.push_back({std::move(text), engine::Time::time()}); }
    void SetBattleInfo(const battle::net::ST_BATTLE_READY& info) override {
        ready = info;
        add("SetBattleInfo");
    }
    void SetBattleQuestion(const battle::net::ST_BATTLE_QUESTION& q) override {
        questions.push_back(q);
        add("SetBattleQuestion:" + std::to_string(q.nQuestionNumber));
    }
    void ProcessAnswerAck(const battle::net::ST_BATTLE_ANSWER_ACK& ack) override {
        acks.push_back(ack);
        add("Ack:" + std::to_string(ack.nSocketID_Attack) + ":" + std::to_string(ack.nShotByHP));
    }
    void ShowGameMessage(int type) override { add("ShowGameMessage:" + std::to_string(type)); }
    void OnReceive_FixedAlphabet(const battle::net::ST_BATTLE_FIXED_ALPHABET& f) override {
        fixed.push_back(f);
        add("FixedAlphabet:" + std::to_string(f.nLength));
    }
    void OnReceive_SetBattleCount(int count) override { add("BattleCount:" + std::to_string(count)); }
    void OnReceive_BattleQuestion() override { add("BattleQuestion"); }
    void OnReceive_SetBattleTime(int second) override { add("BattleTime:" + std::to_string(second)); }
    void OnReceive_Battle_Award(std::uint8_t victory) override { add("Award:" + std::to_string(victory)); }

    std::size_t count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c.text.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    const Call* first(const std::string& prefix) const {
        for (const auto& c : calls)
            if (c.text.rfind(prefix, 0) == 0) return &c;
        return nullptr;
    }
};

}  // namespace battletest
