#pragma once
// Components by type across the loaded scenes, the kept objects included.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

// In creation order; only active and enabled ones unless includeInactive.
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return out;
    for (Component* c : runtime->components())
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->isActiveAndEnabled()) out.push_back(t);
    return out;
}

template <class T>
T* findObjectOfType(bool includeInactive = false) {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
