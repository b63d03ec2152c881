/*
 * Keeps a registry of the scene objects that carry a NetServer, and forwards connection, session
 * and sending calls to the NetClient component attached by Connect(). Without a client the
 * forwarding calls do nothing, and update() drives the client only while it is connected.
 * Connection outcomes reach the game through the session's EventConnect and EventDisconnect, with
 * the session's alive flag and server set beforehand. The timer thread starts in start() and is
 * stopped on disconnect, application quit and destruction.
 */
#include "battle/netmsg/NetServer.h"

#include "engine/core/SceneObject.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/EventEnums.h"
#include "framework/logging/Debug.h"

namespace battle::netmsg {

namespace {

// managed is the object Instance() answers with; servers lists it along with the unmanaged ones,
// for DestoryAll and OnePoint. A handle can give null, so each use tests it.
struct Registry {
    engine::Handle<engine::SceneObject> managed;
    std::vector<engine::Handle<engine::SceneObject>> servers;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// Connect() compares its argument with this kind to decide whether to open the connection itself.
const NetClientKind& NetClientKind::tcp() {
    static const NetClientKind kind = of<NetTcpClient>("NetTcpClient");
    return kind;
}

const HandlerTable& NetServer::handlerTable() {
    static const HandlerTable table{
        "NetServer",
        {handlerMethod<&NetServer::onApplicationQuit>(
            "onApplicationQuit", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_EXIT, 4)})},
    };
    return table;
}

// Creates the object on the first call, and again whenever the managed handle gives null. The
// lookup goes by handle and not by name, so the renaming done in Connect() does not affect it.
NetServer* NetServer::Instance() {
    Registry& r = registry();
    if (engine::SceneObject* object = r.managed.get()) return object->getComponent<NetServer>();
    engine::SceneObject* object = engine::SceneObject::create("[Undefined Server]");
    r.managed = object;
    r.servers.emplace_back(object);
    return object->addComponent<NetServer>();
}

// Never creates anything, unlike Instance(): null means there is no managed object now.
engine::SceneObject* NetServer::InstanceObject() { return registry().managed.get(); }

// Leaves managed alone, so Instance() keeps its own server, but the object is listed and OnePoint
// or DestoryAll can still destroy it.
NetServer* NetServer::createNewNotManagedNetServer(const std::string& name) {
    engine::SceneObject* object = CommonUtility::createGameObject(nullptr, -1);
    object->setName(name);
    registry().servers.emplace_back(object);
    return object->addComponent<NetServer>();
}

void NetServer::DestoryAll() {
    // The handles stay in the list, and later passes skip those that give null. Nothing run by the
    // destruction may add or remove entries, as that would invalidate this loop.
    for (const auto& handle : registry().servers)
        if (engine::SceneObject* object = handle.get()) object->destroyImmediate();
}

// Reduces the listed servers to the one called name and makes it the managed one. With no match
// every listed object is destroyed and null is returned.
NetServer* NetServer::OnePoint(const std::string& name) {
    Registry& r = registry();
    engine::SceneObject* match = nullptr;
    std::vector<engine::SceneObject*> others;
    for (const auto& handle : r.servers) {
        engine::SceneObject* object = handle.get();
        if (!object) continue;
        if (object->name() == name) {
            // The last match wins: for objects named x, y, x, OnePoint("x") keeps the third and
            // destroys the other two.
            if (match) others.push_back(match);
            match = object;
        } else {
            others.push_back(object);
        }
    }
    for (engine::SceneObject* object : others) {
        if (NetServer* server = object->getComponent<NetServer>()) {
            // Disconnect() fires EventDisconnect, so it is replaced by an empty function first and
            // the game hears nothing about servers dropped here.
            if (NetSession* session = server->LocalSession()) session->EventDisconnect = [] {};
            server->Disconnect(server->LocalSession());
        }
        object->destroyImmediate();
    }
    r.servers.clear();
    if (!match) return nullptr;
    r.managed = match;
    r.servers.emplace_back(match);
    return match->getComponent<NetServer>();
}

NetServer::~NetServer() { m_timer.StopThread(); }

void NetServer::awake() {
    if (engine::SceneObject* object = sceneObject()) object->dontDestroyOnLoad();
}

void NetServer::start() { m_timer.StartThread(); }

// The timer's thread must not outlive the server: Timer's destructor joins it, and so does
// this, before the scene object's memory goes.
void NetServer::onDestroy() { m_timer.StopThread(); }

void NetServer::update() {
    if (NetClient* client = netClient(); client && client->IsConnected()) client->OnUpdate();
}

// Lighter than Disconnect(): the session's flags, m_localSession and EventDisconnect are not
// touched here.
void NetServer::onApplicationQuit(EventBase*) {
    m_timer.StopThread();
    if (NetClient* client = netClient()) client->Disconnect();
}

void NetServer::Connect(const NetClientKind& clientType, const std::string& clientName, NetSession* session) {
    engine::SceneObject* object = sceneObject();
    engine::Component* added = clientType.add ? clientType.add(*object) : nullptr;
    auto* client = dynamic_cast<NetClient*>(added);
    // Client, kind and name are stored before the check below, so when it raises, m_netClient is
    // null but the new kind and name remain.
    m_netClient = client;
    m_clientKind = clientType;
    object->setName(clientName);
    if (!client) throw NetMessageError("Specified cast is not valid: " + clientType.name + " is not a client kind");
    // Other kinds are only attached: no connection is opened here, and the session is neither
    // notified nor kept.
    if (!(clientType == NetClientKind::tcp())) return;
    const std::int32_t code = client->Connect(session, kConnectTimeoutMs);
    if (code == 0) {
        if (session) {
            session->setAlive(true);
            session->setServer(this);
        }
        Debug::Log("Connected to host");
    }
    // Called for failures too, with their non-zero code. m_localSession is set only afterwards, so
    // the handler runs while it still has its former value.
    if (session) session->EventConnect(code);
    m_localSession = session;
}

// Applies the same outcome steps as Connect() to a code obtained elsewhere, but leaves
// m_localSession unchanged.
void NetServer::RedirectEventConnect(NetSession* session, std::int32_t code) {
    if (!session) return;
    if (code == 0) {
        session->setAlive(true);
        session->setServer(this);
        Debug::Log("Connected to host");
    }
    session->EventConnect(code);
}

void NetServer::Disconnect(NetSession* session) {
    m_timer.StopThread();
    NetClient* client = netClient();
    // The timer is already stopped by now, but without a client the session gets no event and
    // m_localSession is kept.
    if (!client) return;
    client->Disconnect();
    if (session) {
        // Cleared before the event, so the handler sees a session that is no longer alive and has
        // no server.
        session->setAlive(false);
        session->setServer(nullptr);
        session->EventDisconnect();
    }
    m_localSession = nullptr;
}

void NetServer::SwitchSession(NetSession* session) {
    NetClient* client = netClient();
    if (!client) return;
    // Read before the switch, because the test below concerns the session being replaced: with
    // none before, the new one is not marked alive.
    NetSession* previous = client->Session();
    client->SwitchSession(session);
    if (session && previous) {
        session->setAlive(true);
        session->setServer(this);
    }
}

void NetServer::Pause() {
    Debug::Log("NetServer:Pause");
    if (NetClient* client = netClient()) client->Pause();
}

void NetServer::Resume() {
    Debug::Log("NetServer:Resume");
    if (NetClient* client = netClient()) client->Resume();
}

// signature and both packet ids keep their default of 0. A null msgData is allowed, since the
// message creates an empty body when it is first asked for.
NetMessageObject NetServer::makeMessage(std::uint8_t msgType, std::uint8_t channelId, std::uint8_t machineId,
                                        std::shared_ptr<NetMessageData> msgData) {
    NetMessageObject message;
    message.msgType = msgType;
    message.channelId = channelId;
    message.machineId = machineId;
    message.SetMessageData(std::move(msgData));
    return message;
}

void NetServer::SendNetMessage(NetMessageObject message) {
    if (NetClient* client = netClient()) client->SendNetMessage(std::move(message));
}

void NetServer::SendNetMessage(std::uint8_t msgType, std::uint8_t channelId, std::uint8_t machineId,
                               std::shared_ptr<NetMessageData> msgData) {
    if (NetClient* client = netClient()) client->SendNetMessage(makeMessage(msgType, channelId, machineId, std::move(msgData)));
}

// Passes on the caller's own object and not a copy, so changes the client makes to it are visible
// to the caller.
void NetServer::SendNetMessageImmediately(NetMessageObject& message) {
    if (NetClient* client = netClient()) client->SendNetMessageImmediately(message);
}

void NetServer::SendNetMessageImmediately(std::uint8_t msgType, std::uint8_t channelId, std::uint8_t machineId,
                                          std::shared_ptr<NetMessageData> msgData) {
    if (NetClient* client = netClient()) {
        NetMessageObject message = makeMessage(msgType, channelId, machineId, std::move(msgData));
        client->SendNetMessageImmediately(message);
    }
}

bool NetServer::IsConnected() const {
    const NetClient* client = netClient();
    return client && client->IsConnected();
}

// Points at a member, so the result lasts no longer than this server, and a later Connect()
// changes what it shows.
const NetClientKind* NetServer::GetClientType() const { return netClient() ? &m_clientKind : nullptr; }

}  // namespace battle::netmsg
