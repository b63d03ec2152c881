#pragma once
// A behaviour attached to a scene object. The runtime sends its notices; a component overrides
// the hooks it needs (they must stay public: the runtime only schedules the per-frame hooks a
// class actually overrides, which it finds out when the component is added).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class SceneObject;
class Runtime;

class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return m_object; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return m_started; }
    // "objectName (ClassName)".
    std::string toString() const override;
    std::string className() const;

    // Creation notice: runs inside addComponent (or when the object first becomes active, or at
    // the end of the template or scene build that created it).
    virtual void onCreate() {}
    virtual void onEnable() {}
    // Before the first per-frame notice, never inside the creating call.
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    // The immediate-mode drawing pass, after the world and the canvases (engine/render/Gui.h).
    virtual void onGUI() {}
    // Order in that pass: higher depths draw first, so lower ones are in front.
    int guiDepth = 0;
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationQuit() {}
    // After a scene load, to every live component, kept ones included.
    virtual void onSceneLoaded(int buildIndex) {}

    // Tasks belong to this component and end with it (destroyed or deactivated).
    TaskHandle startTask(Task task);
    void stopAllTasks();
    // Delayed calls by name on game time; dropped with the component.
    void invoke(std::string name, double delaySeconds, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

    // Deferred to the end of the frame's late pass; destroyImmediate acts at once.
    void destroy();
    void destroyImmediate();

private:
    friend class SceneObject;
    friend class Runtime;

    void setRunnable();

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;   // creation notice sent
    bool m_started = false;
    bool m_runnable = false;  // started, enabled, active in hierarchy, alive
    bool m_enableSent = false;
    unsigned m_hooks = 0;
    std::int32_t m_listIndex[5] = {-1, -1, -1, -1, -1};  // update, late, fixed, gui, all
    std::uint64_t m_creationOrder = 0;
};

enum ComponentHook : unsigned {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
    HookGUI = 1u << 3,
};

// Which per-frame hooks T overrides: `&T::update` names Component's own member unless T or one
// of its bases between it and Component declares one.
template <class T>
constexpr unsigned componentHooks() {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) hooks |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) hooks |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) hooks |= HookGUI;
    return hooks;
}

}  // namespace engine
