#pragma once
// The message framework's entry point: a component that owns one connection through a client
// component of a kind chosen at run time, and a list of server objects. Dormant: nothing in the
// game makes one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/netmsg/NetClient.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/events/ComponentFramework.h"
#include "framework/threads/Timer.h"

class EventBase;

namespace battle::netmsg {

// A client kind: its name and how to add one to a scene object.
struct NetClientKind {
    std::string name;
    std::function<engine::Component*(engine::SceneObject&)> add;

    template <class T>
    static NetClientKind of(std::string name) {
        return {std::move(name), [](engine::SceneObject& object) -> engine::Component* { return object.addComponent<T>(); }};
    }
    static const NetClientKind& tcp();
    bool operator==(const NetClientKind& other) const { return name == other.name; }
};

// The bus's quit handler takes the event; the engine's own quit notice beside it stays as it is.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
class NetServer : public ComponentFramework {
public:
    static constexpr std::int32_t kConnectTimeoutMs = 3000;

    static NetServer* Instance();
    static engine::SceneObject* InstanceObject();
    static NetServer* createNewNotManagedNetServer(const std::string& name);
    static void DestoryAll();
    static NetServer* OnePoint(const std::string& name);

    const HandlerTable* eventHandlerTable() const override { return &handlerTable(); }
    static const HandlerTable& handlerTable();

    NetServer() : m_timer(10) {}
    ~NetServer() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit(EventBase* e);

    virtual void Connect(const NetClientKind& clientType, const std::string& clientName, NetSession* session);
    virtual void Disconnect(NetSession* session);
    virtual void SwitchSession(NetSession* session);
    virtual void Pause();
    virtual void Resume();
    virtual void SendNetMessage(NetMessageObject message);
    virtual void SendNetMessage(std::uint8_t msgType, std::uint8_t channelId, std::uint8_t machineId,
                                std::shared_ptr<NetMessageData> msgData);
    virtual void SendNetMessageImmediately(NetMessageObject& message);
    virtual void SendNetMessageImmediately(std::uint8_t msgType, std::uint8_t channelId, std::uint8_t machineId,
                                           std::shared_ptr<NetMessageData> msgData);

    void RedirectEventConnect(NetSession* session, std::int32_t code);
    bool IsConnected() const;
    const NetClientKind* GetClientType() const;
    void SetDogKickTimer() {}
    void SendDogkickMessage() {}

    // The client while its component lives, else none.
    NetClient* netClient() const { return m_netClient.get(); }
    NetSession* LocalSession() const { return m_localSession; }
    const Timer& timer() const { return m_timer; }

private:
    static NetMessageObject makeMessage(std::uint8_t msgType, std::uint8_t channelId, std::uint8_t machineId,
                                        std::shared_ptr<NetMessageData> msgData);

    engine::Handle<NetClient> m_netClient;
    NetClientKind m_clientKind;
    Timer m_timer;
    NetSession* m_localSession = nullptr;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}  // namespace battle::netmsg
