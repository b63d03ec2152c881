#pragma once
// A component of which one instance per class exists: created on first request as a new
// scene object "[New T Instance]", kept across scene loads. A later copy (one a scene carries,
// say) logs the duplicate and removes its component; its scene object stays.

#include <fmt/format.h>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/ComponentBase.h"
#include "framework/logging/Debug.h"

template <class T>
class UniqueComponent : public ComponentBase {
public:
    // Never null after the call.
    static T* Instance() {
        checkInstance();
        return instance.get();
    }

    static void checkInstance() {
        if (instance.get()) return;
        auto& runtime = engine::Runtime::current();
        // The instance must exist when this returns, even inside a scene or template build.
        engine::Runtime::ImmediateCreation now(runtime);
        engine::SceneObject* object = engine::SceneObject::create(fmt::format("[New {0} Instance]", engine::typeName<T>()));
        Debug::Log(fmt::format("UniqueComponent <{0}> created", engine::typeName<T>()));
        T* component = object->addComponent<T>();
        if (!instance.get() && component) instance = component;
    }

    // The instance if one lives; never creates one.
    static T* existing() { return instance.get(); }

protected:
    // Called by every subclass at its creation; false for a duplicate, which is removed.
    bool setInstance() {
        T* self = static_cast<T*>(this);
        T* current = instance.get();
        if (current && current != self) {
            Debug::Log(fmt::format("Duplicated UniqueComponent <{0}>.", toString()));
            destroyImmediate();
            return false;
        }
        instance = self;
        sceneObject()->dontDestroyOnLoad();
        return true;
    }

    static inline engine::Handle<T> instance;
};
