/*
 * Keeps one registered component per T behind a handle that can be filled from two sides. A
 * request through Instance() looks at the handle, then the loaded scenes, then builds a new scene
 * object. A component created by other means registers itself in onCreate if the handle is still
 * empty. Because onCreate is final, subclasses put their own setup in Init, which onCreate calls
 * after registering.
 */
#pragma once
// A persistent single-instance component that finds or creates its instance on first request.
// T is the subclass itself. A later copy keeps the registered instance and removes its own
// scene object.

#include <fmt/format.h>

#include "engine/core/Handle.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Device.h"
#include "framework/core/ComponentBase.h"
#include "framework/logging/Debug.h"

namespace Tenvara {

template <class T>
class MonoSingleton : public ComponentBase {
public:
    static T* instance() { return Instance(); }
    // Registers a component of type T found in the loaded scenes, or makes one.
    static T* Instance() {
        if (T* registered = m_Instance.get()) return registered;
        if (T* found = findInScenes()) {
            // Storing the result spares later requests the walk over the components.
            m_Instance = found;
            return found;
        }
        const std::string name = engine::typeName<T>();
        Debug::LogWarning(fmt::format("Tenvara.MonoSingleton of {0}, a temporary one is created.", name));
        // Stays in scope until the function returns, so it covers both the new scene object and
        // its component.
        engine::Runtime::ImmediateCreation now(engine::Runtime::current());
        engine::SceneObject* object = engine::SceneObject::create(fmt::format("Temp Instance of {0}", name));
        T* made = object->addComponent<T>();
        if (!made) {
            Debug::LogError(fmt::format("Problem during the creation of {0}", name));
            return nullptr;
        }
        m_Instance = made;
        object->dontDestroyOnLoad();
        return made;
    }
    static bool IsALive() { return m_Instance.get() != nullptr; }
    static bool InPlaying() { return *m_bInPlaying; }
    static void setInPlaying(bool playing) { *m_bInPlaying = playing; }

    engine::SceneObject* cachedObject() const { return m_pCashedObject.get(); }
    void setCachedObject(engine::SceneObject* object) { m_pCashedObject = object; }
    static int getScreenWidth() { return engine::Runtime::current().device().screenWidth(); }
    static int getScreenHeight() { return engine::Runtime::current().device().screenHeight(); }

    void DestroyMonoSingleten() {
        // Only the registered instance may clear the handle; a copy being disposed must leave the
        // kept one registered. The whole scene object goes, along with other components on it.
        if (m_Instance.get() == static_cast<T*>(this)) m_Instance.reset();
        if (engine::SceneObject* object = sceneObject()) object->destroy();
    }
    virtual void Dispose() { DestroyMonoSingleten(); }
    // Runs once, when the first instance registers.
    virtual void Init() {}

    void onCreate() final {
        m_pCashedObject = sceneObject();
        *m_bInPlaying = true;
        T* registered = m_Instance.get();
        if (!registered) {
            m_Instance = static_cast<T*>(this);
            sceneObject()->dontDestroyOnLoad();
            Init();
            return;
        }
        // Instance() may have registered this very component from the scene scan before its
        // onCreate ran. Without this test it would take itself for a copy and destroy its own
        // object.
        if (registered == static_cast<T*>(this)) return;
        registered->sceneObject()->dontDestroyOnLoad();
        sceneObject()->setActive(false);
        sceneObject()->destroy();
    }
    void onApplicationQuit() override { m_Instance.reset(); }

private:
    static T* findInScenes() {
        // dynamic_cast also matches classes derived from T. The first living match in the
        // runtime's order wins.
        for (engine::Component* c : engine::Runtime::current().components())
            if (auto* found = dynamic_cast<T*>(c); found && found->isAlive()) return found;
        return nullptr;
    }

    // A static member of a template exists once per T, so different singleton classes don't share
    // a handle.
    static inline engine::Handle<T> m_Instance;
    static inline engine::RunScoped<bool> m_bInPlaying;
    engine::Handle<engine::SceneObject> m_pCashedObject;
};

}  // namespace Tenvara
