/*
 * Runs the client end of a framed TCP link: it connects within a time bound, sends queued messages
 * as frames and hands received ones, decoded, to the session. Connect blocks; after it, update is
 * called each frame to check the link, send, flush and then read. A refused, dropped or closed
 * link goes through Cleanup, which frees the stream and forgets the session, queue and cipher. A
 * connect's completion can come late, so it reaches the client only through a locked ConnectState
 * whose pointer is cleared to cut it off.
 */
#include "battle/netmsg/NetClient.h"

#include <arpa/inet.h>

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "framework/logging/Debug.h"

namespace battle::netmsg {

namespace {

std::mutex& keyLock() {
    static std::mutex lock;
    return lock;
}
// The setting is read once, at the first use; after that only setScrambleKey changes the key. The
// result is a reference to shared data, so callers hold keyLock while they read or write it.
ScrambleKey& sharedKey() {
    static ScrambleKey key = NetClient::scrambleKeyFrom(engine::Settings::shared());
    return key;
}

}  // namespace

// The setting is eight hex digits; anything else keeps the built-in key (the value itself is
// never logged).
ScrambleKey NetClient::scrambleKeyFrom(const engine::Settings& settings) {
    ScrambleKey key{0x5D, 0xA3, 0x1C, 0xE7};
    const std::string text = settings.get(kSettingScrambleKey, "");
    if (text.empty()) return key;
    ScrambleKey parsed{};
    bool ok = text.size() == 8;
    for (std::size_t i = 0; ok && i < parsed.size(); ++i) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
        // Each pair of digits makes one byte, so "0A1B2C3D" gives 0x0A, 0x1B, 0x2C, 0x3D. Both
        // characters must be consumed: "1G" parses as 1 but stops early, and the whole setting is
        // refused.
        ok = error == std::errc() && end == text.data() + 2 * i + 2;
        parsed[i] = static_cast<std::uint8_t>(value);
    }
    if (!ok) {
        Debug::LogError(std::string(NetClient::kSettingScrambleKey) + " is not eight hex digits; the built-in key is used");
        return key;
    }
    return parsed;
}

namespace {

// Shared by the waiting caller and the lookup thread. Either may finish first, so both hold it
// through a shared_ptr.
struct Lookup {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    engine::TcpResolveResult result;
};

// The lookup within the connect bound; none when it has not answered in time.
std::optional<engine::TcpResolveResult> resolveWithin(const std::string& host, const engine::TcpResolver& resolver,
                                                      std::chrono::milliseconds bound) {
    std::uint32_t dotted = 0;
    // A dotted address needs no lookup, so it starts no thread and cannot time out.
    if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1) return engine::TcpResolveResult{{dotted}, {}};
    auto job = std::make_shared<Lookup>();
    // The thread is detached because a lookup under way cannot be called off. It may outlive this
    // call, so it captures copies and nothing of the caller's by reference.
    std::thread([job, host, resolver] {
        engine::TcpResolveResult r;
        try {
            r = resolver ? resolver(host) : engine::resolveIPv4(host);
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the process, so it is passed on
            // as an error text with no addresses.
            r.error = e.what();
        }
        std::lock_guard guard(job->lock);
        job->result = std::move(r);
        job->done = true;
        job->changed.notify_all();
    }).detach();
    std::unique_lock guard(job->lock);
    // The test of done covers both a spurious wake-up and an answer that came before the wait
    // began.
    if (!job->changed.wait_for(guard, bound, [&] { return job->done; })) return std::nullopt;
    return job->result;
}

}  // namespace

// ---- session and routers ----

void NetSession::ReceiveMessage(const Bytes& bytes) {
    NetMessageDecoder decoder(bytes);
    NetMessageObject message;
    message.OnDecode(decoder);
    // The result is ignored; the base version does nothing with the message, so a session must
    // override it to receive any.
    ReceiveMessageType(message);
}

void NetMessageRouter::AddMessageCallback(std::uint32_t msgType, DLMessegeCallback handler) {
    // emplace leaves an existing entry alone, so the first handler stays in place when a second
    // one is refused.
    if (!callbackTable.emplace(msgType, std::move(handler)).second)
        throw NetMessageError(fmt::format("An item with the same key has already been added. Key: {0}", msgType));
}

void NetMessageRouter::ExcuteMessageCallback(NetMessageObject& message) {
    const auto it = callbackTable.find(message.msgType);
    // A type with no handler, or with an empty one, is passed over silently.
    if (it != callbackTable.end() && it->second) it->second(message);
}

// ---- client ----

ScrambleKey NetClient::defaultScrambleKey() {
    std::lock_guard guard(keyLock());
    return sharedKey();
}

void NetClient::setScrambleKey(const ScrambleKey& key) {
    std::lock_guard guard(keyLock());
    sharedKey() = key;
}

void NetClient::Disconnect() {
    Debug::Log("NetClient:Disconnect");
    // Set before Cleanup so that the next link check takes the lost link as asked for and does not
    // raise EventDisconnect.
    disconnectFlag = true;
    Cleanup();
}

void NetClient::WriteSocket() {
    while (!m_sendQueue.empty() && !m_paused) {
        // The message is moved out and popped before sending, because a failed send runs Cleanup,
        // which clears this queue. If encoding raises, the message is already gone and is not
        // tried again.
        NetMessageObject message = std::move(m_sendQueue.front());
        m_sendQueue.pop_front();
        SendNetMessageImmediately(message);
    }
}

std::int32_t NetClient::MakePublicKey(Bytes& key) {
    if (!m_eccRijndael) m_eccRijndael = std::make_unique<EccRijndael>(m_cipherFolder);
    // The library's old state goes first, since it refuses a second session on the same key pair.
    m_eccRijndael->DestroyCrypt();
    Bytes made;
    const std::int32_t result = m_eccRijndael->MakePublicKey(made);
    publicKey = made;
    key = std::move(made);
    return result;
}

void NetClient::SetSessionKey(const std::optional<Bytes>& sessionKey) {
    if (sessionKey && !sessionKey->empty()) {
        if (!m_eccRijndael) m_eccRijndael = std::make_unique<EccRijndael>(m_cipherFolder);
        m_eccRijndael->SetSessionKey(*sessionKey);
        return;
    }
    // A missing or empty key switches the cipher off: the binding is dropped, and DecryptPacket
    // then leaves its destination untouched.
    Debug::LogError("Invalid Session Key!!!!!!!!!");
    if (m_eccRijndael) m_eccRijndael->DestroyCrypt();
    m_eccRijndael.reset();
}

void NetClient::DecryptPacket(const Bytes& source, Bytes& destination, std::int32_t length) {
    if (m_eccRijndael) m_eccRijndael->DecryptPacket(source, destination, length);
}

void NetClient::printPublicKeyForDebug() const {
    if (!publicKey) {
        Debug::Log("Public Key Is Null!");
        return;
    }
    std::string line = "Public Key : ";
    for (std::uint8_t b : *publicKey) line += fmt::format("{0} ", b);
    Debug::Log(line);
}

// ---- TCP client ----

// One connect attempt as its completion sees it. Cleanup retires it, so a completion that
// comes after the time-out finds it retired and leaves the client alone.
struct NetTcpClient::ConnectState {
    std::mutex lock;
    NetTcpClient* client = nullptr;
    std::string error;
};


NetTcpClient::~NetTcpClient() {
    if (m_connect) {
        // Taking the lock waits for a completion that is already running; one that starts later
        // finds the null pointer and returns.
        std::lock_guard guard(m_connect->lock);
        m_connect->client = nullptr;
    }
}

double NetTcpClient::now() const { return m_clock ? m_clock() : engine::Time::realtimeSinceStartup(); }

const std::string& NetTcpClient::SocketException() const {
    static const std::string none;
    // Cleanup keeps m_connect, so the error text can still be read after a failed connect.
    return m_connect ? m_connect->error : none;
}

bool NetTcpClient::IsConnected() const { return m_client && m_client->connected(); }

// Returns 0 when the link is up, 1 when it already was, and 2 when the lookup or the connect
// failed to finish in time or the connect was refused. A host without addresses raises instead.
std::int32_t NetTcpClient::Connect(NetSession* session, std::int32_t timeoutMSec) {
    m_paused = false;
    disconnectFlag = false;
    Debug::Log(fmt::format("NetTcpClient:Connect [host:{0}][port:{1}]", session ? session->Host() : "",
                           session ? session->Port() : 0));
    if (!m_client) {
        m_client = std::make_unique<engine::TcpStream>();
        m_client->setMaxQueued(m_sendLimits.maxBacklogBytes);
        m_session = session;
    } else if (m_client->connected()) {
        return 1;
    }
    // A signal left over from an earlier attempt would end the wait below at once.
    m_timeoutObject.reset();
    const auto bound = std::chrono::milliseconds(std::max(timeoutMSec, 0));
    const auto started = std::chrono::steady_clock::now();
    const auto found = resolveWithin(session ? session->Host() : "", m_resolver, bound);
    if (!found) {
        Cleanup();
        return 2;
    }
    if (found->addresses.empty()) throw NetMessageError(found->error.empty() ? "No such host is known" : found->error);

    if (m_connect) {
        std::lock_guard guard(m_connect->lock);
        m_connect->client = nullptr;
    }
    m_connect = std::make_shared<ConnectState>();
    m_connect->client = this;
    // Lookup and connect share one bound: of 5000 ms, a lookup that took 1200 ms leaves 3800 ms. A
    // used-up bound gives 0, not a negative wait.
    const auto left = std::max<long>(
        0, static_cast<long>(
               (bound - std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started))
                   .count()));
    // The completion holds the state weakly, so it does not keep a finished attempt alive.
    std::weak_ptr<ConnectState> state = m_connect;
    m_client->beginConnect(found->addresses, session ? session->Port() : 0, static_cast<int>(std::max(left, 1L)),
                           [state](const std::string& error) {
                               const auto s = state.lock();
                               if (!s) return;
                               std::lock_guard guard(s->lock);
                               if (!s->client) return;  // retired: the client may be gone
                               // Sends on a dead link still count the packet ids up, so they go
                               // back to 0 here, before the waiter is released.
                               s->client->m_description.Clear();
                               s->error = error;
                               s->client->m_timeoutObject.set();
                           });
    m_timeoutObject.waitFor(std::chrono::milliseconds(left));
    {
        // From here on a completion only finds a retired attempt.
        std::lock_guard guard(m_connect->lock);
        m_connect->client = nullptr;
    }
    // The stream itself is asked, not the outcome of the wait, because the event is set for a
    // failed attempt too.
    if (m_client && m_client->connected()) {
        // The connect saw the link up: an end before the first link check is a change as well.
        prevConnected = true;
        m_sentSeen = 0;
        // The stall time starts at the connect, so idle time before it does not count against the
        // peer.
        m_sendProgressAt = now();
        return 0;
    }
    Cleanup();
    return 2;
}

void NetTcpClient::setSendLimits(const SendLimits& limits) {
    m_sendLimits = limits;
    if (m_client) m_client->setMaxQueued(limits.maxBacklogBytes);
}

void NetTcpClient::Cleanup() {
    // Makes a second call do nothing, for example when an EventDisconnect handler has already
    // called Disconnect.
    if (!m_client) return;
    if (m_connect) {
        std::lock_guard guard(m_connect->lock);
        m_connect->client = nullptr;
    }
    m_paused = false;
    m_client->close();
    m_session = nullptr;
    m_client.reset();
    m_eccRijndael.reset();
    m_sendQueue.clear();
    m_description.Clear();
    // Half a frame from the old link would otherwise be joined to the first bytes of the next one.
    m_reader.clear();
}

bool NetTcpClient::isSocketConnected() const {
    if (!m_client || !m_client->connected()) return false;
    // Readable with no bytes waiting means the peer has ended the stream. A link that is merely
    // quiet is not readable and counts as up.
    if (m_client->pollReadable(1000) && m_client->available() == 0) return false;
    return true;
}

void NetTcpClient::dropLink(const std::string& why) {
    Debug::LogError(why);
    stopWork = true;
    // Cleared so that the next link check does not report the same loss again.
    prevConnected = false;
    // The event must come before Cleanup, which forgets the session.
    if (m_session) m_session->EventDisconnect();
    Cleanup();
}

void NetTcpClient::OnUpdate() {
    const double t = now();
    // With the cooldown of 3 seconds, a check at 10.0 is followed by the next at the first frame
    // from 13.0 on. Between checks, a loss is noticed by the flush or the read.
    if (t >= lastHeartbeatTime + heartbeatCooldown) {
        const bool up = isSocketConnected();
        if (up != prevConnected) {
            if (!up && !disconnectFlag) {
                stopWork = true;
                if (m_session) m_session->EventDisconnect();
                Cleanup();
            }
            prevConnected = up;
        }
        lastHeartbeatTime = t;
    }
    if (!stopWork) WriteSocket();
    flushSocket();
}

void NetTcpClient::update() {
    OnUpdate();
    ReadSocket();
}

void NetTcpClient::SendNetMessageImmediately(NetMessageObject& message) {
    message.signature = SIGNATURE;
    // The ids are those before this send: the first message after a connect carries 0 and 0, the
    // next 1 and 1. Both counters go up per message sent; receiving changes neither.
    message.sendPacketId = m_description.sendPacketId;
    message.recvPacketId = m_description.recvPacketId;
    const Bytes frame = EncodeFrame(message, m_description.encKey);  // raises: nothing is sent
    _WriteSocket(frame);
    ++m_description.sendPacketId;
    ++m_description.recvPacketId;
}

// A frame the socket cannot take goes whole into the queue; one that does not fit there ends the
// link, since dropping it and sending the next would leave the peer out of step.
void NetTcpClient::_WriteSocket(const Bytes& frame) {
    if (!IsConnected()) return;
    std::string error;
    if (!m_client->send(frame.data(), frame.size(), error)) dropLink(fmt::format("writeSocket: {0}", error));
}

void NetTcpClient::flushSocket() {
    if (!IsConnected()) return;
    std::string error;
    if (m_client->flush(error) < 0) {
        dropLink(fmt::format("writeSocket: {0}", error));
        // dropLink has freed m_client, so nothing below may run.
        return;
    }
    const double t = now();
    // An empty backlog or any byte taken restarts the stall time. With the default limit, bytes
    // waiting since 20.0 with none taken end the link at 30.0.
    if (m_client->queued() == 0 || m_client->sent() != m_sentSeen) {
        m_sentSeen = m_client->sent();
        m_sendProgressAt = t;
    } else if (t - m_sendProgressAt >= m_sendLimits.stallSeconds) {
        dropLink(fmt::format("writeSocket: the peer has taken nothing for {0} s", t - m_sendProgressAt));
    }
}

void NetTcpClient::ReadSocket() {
    if (!IsConnected() || m_paused) return;
    Bytes message;
    const auto result = m_reader.take(
        [this](std::uint8_t* data, std::size_t size) { return m_client->readNow(data, size); }, message);
    if (result == NetFrameReader::Result::Closed) {
        dropLink("readSocket: the connection has ended");
        return;
    }
    if (result == NetFrameReader::Result::BadLength) {
        dropLink(fmt::format("readSocket packetSize[{0}] out of range", m_reader.badLength()));
        return;
    }
    // No whole frame yet: the bytes so far stay in m_reader for a later call.
    if (result != NetFrameReader::Result::Frame) return;
    // The four-byte key repeats over the frame, so byte 5 is combined with encKey[1].
    for (std::size_t k = 0; k < message.size(); ++k) message[k] ^= m_description.encKey[k % m_description.encKey.size()];
    // Without a session the frame has still been taken off the stream, and is dropped.
    if (!m_session) return;
    try {
        m_session->ReceiveMessage(message);
    } catch (const NetMessageError& error) {
        // A NetMessageError raised by the session's own handling lands here too and ends the link;
        // other exceptions pass on to the caller of update.
        dropLink(fmt::format("readSocket: a frame did not decode: {0}", error.what()));
    }
}

}  // namespace battle::netmsg
