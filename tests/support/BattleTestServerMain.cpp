// The scripted battle server as a program of its own, for driving the real game in a window:
// listens on 127.0.0.1, writes its port to PORT_FILE once listening, and answers the whole road
// (version, its own address as the game server, login, room, the battle-ready report) and a
// one-question match whose answer brings the opponent down and the award. Every received record
// is written to standard output as "received <connection> <name>" (answers also carry their
// question number and text), and every accepted connection as "connected <n>", so a driving
// script can check what the game sent and when.
// Usage: battle_test_server PORT_FILE [SECONDS [MODE]]   (ends on SIGTERM or SIGINT or after SECONDS)
// MODE "hostile" leaves the first version request unanswered (a server that accepts and never
// answers) and follows the match's question with a stream of notices, 25 a second for 40 s.
// Test only; never installed.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "battle/net/Network_Constants.h"
#include "battle/net/NetworkRecords.h"
#include "tests/support/BattleTestServer.h"

using namespace battle::net;
using lexitest::BattleTestServer;
using S = BattleTestServer;

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

using lexitest::rec;

constexpr int kPlayerSocket = 77;
constexpr int kOpponentSocket = 99;

const char* nameOf(std::uint8_t id) {
    switch (id) {
        case CS_VERSION: return "CS_VERSION";
        case CS_GAME_SERVER_INFO: return "CS_GAME_SERVER_INFO";
        case CS_LOGIN: return "CS_LOGIN";
        case CS_MAKE_ROOM: return "CS_MAKE_ROOM";
        case CS_EXIT_ROOM: return "CS_EXIT_ROOM";
        case CS_BATTLE_READY: return "CS_BATTLE_READY";
        case CS_BATTLE_ANSWER: return "CS_BATTLE_ANSWER";
        default: return nullptr;
    }
}

constexpr int kNotices = 1000;
constexpr auto kNoticeEvery = std::chrono::milliseconds(40);

void script(BattleTestServer& server, bool hostile) {
    using std::chrono::milliseconds;
    server.on(CS_VERSION, {S::bare(SC_VERSION_SUCCESS)});
    auto info = rec<ST_SERVER_INFO>(SC_GAME_SERVER_INFO);
    ConvertingData::SetText(info.szIP, "127.0.0.1");
    info.nPort = server.port();
    server.on(CS_GAME_SERVER_INFO, {S::record(info)});
    auto login = rec<ST_LOGIN_RESULT>(SC_LOGIN);
    login.nSocketID = kPlayerSocket;
    server.on(CS_LOGIN, {S::record(login)});

    // The opponent is found a moment after the room is made, so the wait shows.
    auto ready = rec<ST_BATTLE_READY>(SC_BATTLE_READY);
    ready.nTotalQuestionCount = 1;
    ready.nSocketID_User1 = kPlayerSocket;
    ready.nCharType_User1 = 0;
    ConvertingData::SetText(ready.szID_User1, "player");
    ready.nSocketID_User2 = kOpponentSocket;
    ready.nCharType_User2 = 3;
    ConvertingData::SetText(ready.szID_User2, "rival");
    server.on(CS_MAKE_ROOM, {S::record(rec<ST_MAKE_ROOM_RESULT>(SC_MAKE_ROOM)), S::delay(milliseconds(1500)),
                             S::record(ready)});

    // The scene's ready report starts the count-down and the one question: the first stage's
    // first section's word 1, asked by its meaning, is also the first choice, and there is time
    // enough for a driver to click it.
    auto count0 = rec<ST_BATTLE_COUNT>(SC_BATTLE_COUNT);
    auto count1 = rec<ST_BATTLE_COUNT>(SC_BATTLE_COUNT);
    count1.nCount = 1;
    auto question = rec<ST_BATTLE_QUESTION>(SC_BATTLE_QUESTION);
    question.nQuestionNumber = 1;
    question.nTotalQuestionCount = 1;
    question.nQuestionType = 1;
    question.nWordIndex_question = 1;
    question.nWordIndex_example_1 = 1;
    question.nWordIndex_example_2 = 3;
    question.nWordIndex_example_3 = 0;
    question.nWordIndex_example_4 = 2;
    question.nTotalSeconds = 60;
    auto time = rec<ST_BATTLE_TIME>(SC_BATTLE_TIME);
    time.nSecond = 59;
    BattleTestServer::Script match{S::delay(milliseconds(500)), S::record(count0), S::delay(milliseconds(1000)),
                                   S::record(count1), S::delay(milliseconds(500)), S::record(question),
                                   S::record(time)};
    if (hostile) {
        auto notice = rec<ST_NOTICE>(SC_NOTICE);
        for (int i = 0; i < kNotices; ++i) {
            notice.nNoticeType = static_cast<std::uint8_t>(i % 7);
            match.push_back(S::delay(kNoticeEvery));
            match.push_back(S::record(notice));
        }
    }
    server.on(CS_BATTLE_READY, match);

    // Whatever the answer, it lands on the opponent and wins.
    auto verdict = rec<ST_BATTLE_ANSWER_ACK>(SC_BATTLE_ANSWER);
    verdict.nSocketID_Answer = kPlayerSocket;
    verdict.nCorrect = 1;
    verdict.nSocketID_Attack = kPlayerSocket;
    verdict.nSocketID_ShotBy = kOpponentSocket;
    verdict.nShotByHP = 0;
    verdict.nDamage = 100;
    auto award = rec<ST_BATTLE_AWARD>(SC_BATTLE_AWARD);
    award.nVictory = 1;
    // The award comes a while after the attack, so the attack can be seen landing on its own.
    server.on(CS_BATTLE_ANSWER, {S::record(verdict), S::delay(milliseconds(2500)), S::record(award)});
}

void announce(int connection) { std::cout << "connected " << connection << std::endl; }

void report(const BattleTestServer::Received& r) {
    std::string line = "received " + std::to_string(r.connection) + " ";
    if (const char* name = nameOf(r.id))
        line += name;
    else
        line += "id " + std::to_string(r.id);
    if (r.id == CS_BATTLE_ANSWER) {
        if (auto a = ConvertingData::RawDeserializeEx<ST_BATTLE_ANSWER>(r.record))
            line += " " + std::to_string(a->nQuestionNumber) + " " + ConvertingData::GetText(a->szAnswer, true);
        else
            line += " unreadable";
    }
    std::cout << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: battle_test_server PORT_FILE [SECONDS [MODE]]\n";
        return 2;
    }
    int seconds = argc >= 3 ? std::atoi(argv[2]) : 600;
    const std::string mode = argc == 4 ? argv[3] : "";
    if (!mode.empty() && mode != "hostile") {
        std::cerr << "unknown mode " << mode << "\n";
        return 2;
    }
    const bool hostile = mode == "hostile";
    if (seconds <= 0) {
        std::cerr << "SECONDS is not a positive number; 600 is used\n";
        seconds = 600;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    BattleTestServer server;
    script(server, hostile);
    // The version rule is held back until the first request has gone unanswered.
    bool versionAnswered = !hostile;
    if (hostile) server.on(CS_VERSION, {});
    {
        // Written whole under another name first, so a reader never sees half a number.
        const std::string file = argv[1];
        const std::string part = file + ".part";
        {
            std::ofstream out(part);
            out << server.port() << "\n";
            if (!out) {
                std::cerr << "cannot write " << part << "\n";
                return 1;
            }
        }
        if (std::rename(part.c_str(), file.c_str()) != 0) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
    }
    std::cout << "listening " << server.port() << std::endl;

    std::size_t shown = 0;
    int connected = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_stop && std::chrono::steady_clock::now() < end) {
        const int connections = server.connections();
        const auto got = server.received();
        for (; shown < got.size(); ++shown) {
            for (; connected < got[shown].connection; ++connected) announce(connected + 1);
            report(got[shown]);
        }
        for (; connected < connections; ++connected) announce(connected + 1);
        if (!versionAnswered && server.countReceived(CS_VERSION) > 0) {
            server.on(CS_VERSION, {S::bare(SC_VERSION_SUCCESS)});
            versionAnswered = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto got = server.received();
    for (; shown < got.size(); ++shown) report(got[shown]);
    std::cout << "stopped" << std::endl;
    return 0;
}
