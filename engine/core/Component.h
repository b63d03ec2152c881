#pragma once
// A behaviour attached to a scene object. The runtime sends its notices; a component overrides
// the hooks it needs (they must stay public: the runtime only schedules the per-frame hooks a
// class actually overrides, which it finds out when the component is added).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class SceneObject;
class Runtime;
class Component;

// How SceneObject::clone copies a component of one class: a blank one first, so that every
// object and component of the copy exists before any field is copied, then the fields.
struct ComponentCopy {
    std::unique_ptr<Component> (*make)();
    void (*assign)(Component& to, const Component& from);
};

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

protected:
    // A copy takes the enabled flag and the GUI depth; it is a component of its own, not yet
    // attached, with none of the original's notices sent.
    Component& operator=(const Component& other) {
        m_enabled = other.m_enabled;
        guiDepth = other.guiDepth;
        return *this;
    }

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
    const ComponentCopy* m_copy = nullptr;  // null: the class has no copy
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

// A class copies when it can be made blank and assigned; a class that cannot (a unique_ptr or a
// const member) is left out of copies. A member that declares a copy it cannot make (a vector
// of unique_ptr) fails to compile here: delete the class's copy assignment.
template <class T>
inline constexpr ComponentCopy kComponentCopy{
    []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
    [](Component& to, const Component& from) { static_cast<T&>(to) = static_cast<const T&>(from); },
};

template <class T>
constexpr const ComponentCopy* componentCopy() {
    if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>) return &kComponentCopy<T>;
    else return nullptr;
}

}  // namespace engine
