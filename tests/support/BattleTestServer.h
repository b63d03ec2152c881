#pragma once
// A scriptable battle login-and-game server on 127.0.0.1 for tests, speaking the battle
// frames and records. One server thread accepts connections (one at a time is served; a new
// one replaces the old), cuts what arrives into frames, records every received record, and
// plays scripted steps: on connect, on a received id, or pushed by the test at any moment.
// A step sends a record or raw bytes (so a test can cut a frame anywhere), waits, closes or
// resets the connection, or repeats bytes until the client goes. Never shipped.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "battle/net/ConvertingData.h"
#include "battle/net/FrameCodec.h"
#include "battle/net/FrameCutter.h"
#include "battle/net/Network_Constants.h"
#include "tests/support/LoopbackTcp.h"

namespace lexitest {

// An empty record of a kind, its id set.
template <class T>
T rec(battle::net::PROTOCOL id) {
    T r{};
    r.nProtoclType = id;
    return r;
}

class BattleTestServer {
public:
    struct Step {
        enum class Kind { Bytes, Delay, Close, Reset, Flood };
        Kind kind = Kind::Bytes;
        std::vector<std::uint8_t> bytes;
        std::chrono::milliseconds delay{0};
    };
    using Script = std::vector<Step>;

    struct Received {
        int connection = 0;  // 1 for the first accepted connection
        std::uint8_t id = 0;
        std::vector<std::uint8_t> record;
    };

    // A record framed as the servers frame it (id = the record's nProtoclType).
    template <class T>
    static Step record(const T& r) {
        const auto bytes = battle::net::ConvertingData::RawSerializeEx(r);
        return Step{Step::Kind::Bytes, *battle::net::BuildFrame(r.nProtoclType, bytes.data(), bytes.size()), {}};
    }
    // A record that is only its id byte (the version answers).
    static Step bare(std::uint8_t id) {
        const std::uint8_t one[1] = {id};
        return Step{Step::Kind::Bytes, *battle::net::BuildFrame(id, one, 1), {}};
    }
    static Step bytes(std::vector<std::uint8_t> raw) { return Step{Step::Kind::Bytes, std::move(raw), {}}; }
    static Step delay(std::chrono::milliseconds d) { return Step{Step::Kind::Delay, {}, d}; }
    static Step close() { return Step{Step::Kind::Close, {}, {}}; }
    // The bytes again and again, `every` apart, until the client closes the connection (the
    // server reads nothing meanwhile).
    static Step flood(std::vector<std::uint8_t> raw, std::chrono::milliseconds every) {
        return Step{Step::Kind::Flood, std::move(raw), every};
    }
    static Step reset() { return Step{Step::Kind::Reset, {}, {}}; }

    BattleTestServer() : m_thread([this] { serve(); }) {}
    ~BattleTestServer() {
        m_stop = true;
        m_thread.join();
    }
    BattleTestServer(const BattleTestServer&) = delete;
    BattleTestServer& operator=(const BattleTestServer&) = delete;

    int port() const { return m_listener.port(); }

    // Played when a connection is accepted.
    void onConnect(Script script) {
        std::lock_guard lock(m_mutex);
        m_onConnect = std::move(script);
    }
    // Played after each received record with this id.
    void on(std::uint8_t id, Script script) {
        std::lock_guard lock(m_mutex);
        m_rules[id] = std::move(script);
    }
    // Played on the current connection as soon as the server thread gets to it.
    void push(Script script) {
        std::lock_guard lock(m_mutex);
        m_pushed.push_back(std::move(script));
    }

    std::vector<Received> received() const {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    std::size_t countReceived(std::uint8_t id) const {
        std::lock_guard lock(m_mutex);
        std::size_t n = 0;
        for (const auto& r : m_received) n += r.id == id ? 1 : 0;
        return n;
    }
    int connections() const { return m_connections.load(); }
    // Whether the current connection has been closed by the client.
    bool clientClosed() const { return m_clientClosed.load(); }

private:
    void play(const Script& script) {
        for (const auto& step : script) {
            switch (step.kind) {
                case Step::Kind::Bytes:
                    if (m_peer) m_peer->send(step.bytes);
                    break;
                case Step::Kind::Delay:
                    std::this_thread::sleep_for(step.delay);
                    break;
                case Step::Kind::Close:
                    if (m_peer) m_peer->close();
                    m_peer.reset();
                    break;
                case Step::Kind::Reset:
                    if (m_peer) m_peer->reset();
                    m_peer.reset();
                    break;
                case Step::Kind::Flood:
                    while (m_peer && !m_stop && m_peer->send(step.bytes)) std::this_thread::sleep_for(step.delay);
                    m_peer.reset();
                    break;
            }
        }
    }

    void serve() {
        std::vector<std::uint8_t> buffer(4096);
        battle::net::FrameCutter cutter;
        while (!m_stop) {
            if (auto next = m_listener.accept(std::chrono::milliseconds(5))) {
                m_peer = std::move(next);
                cutter.Clear();
                m_clientClosed = false;
                ++m_connections;
                Script script;
                {
                    std::lock_guard lock(m_mutex);
                    script = m_onConnect;
                }
                play(script);
            }
            std::deque<Script> pushed;
            {
                std::lock_guard lock(m_mutex);
                pushed.swap(m_pushed);
            }
            for (const auto& s : pushed) play(s);
            if (!m_peer) continue;

            const auto got = m_peer->readSome(buffer, std::chrono::milliseconds(5));
            if (got < 0) {
                m_clientClosed = true;
                m_peer.reset();
                continue;
            }
            if (got == 0) continue;
            cutter.MakePacket(buffer.data(), static_cast<std::size_t>(got));
            while (auto frame = cutter.GetRecvPacket()) {
                auto record = battle::net::ReadFrame(frame->data(), frame->size(), nullptr);
                if (!record) continue;
                const std::uint8_t id = (*frame)[4];
                Script answer;
                {
                    std::lock_guard lock(m_mutex);
                    m_received.push_back(Received{m_connections.load(), id, *record});
                    if (auto it = m_rules.find(id); it != m_rules.end()) answer = it->second;
                }
                play(answer);
            }
        }
    }

    LoopbackListener m_listener;
    std::unique_ptr<LoopbackPeer> m_peer;  // server thread only
    mutable std::mutex m_mutex;
    Script m_onConnect;
    std::map<std::uint8_t, Script> m_rules;
    std::deque<Script> m_pushed;
    std::vector<Received> m_received;
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_clientClosed{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;  // last: starts once everything above exists
};

}  // namespace lexitest
