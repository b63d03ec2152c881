#pragma once
// Components of one kind that the world systems walk every frame (meshes, cameras, colliders,
// particles). A component joins when constructed; dead entries are dropped on the next walk, so
// the walk never sees freed memory and never scans every component of the run.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RunScoped.h"

namespace engine {

template <class T>
class ComponentList {
public:
    static void add(T* component) { s_list->push_back(Handle<T>(component)); }
    // Live members in the order they were made (inactive ones too; callers test activity).
    static std::vector<T*> live() {
        std::vector<T*> out;
        auto& list = *s_list;
        out.reserve(list.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            T* t = list[i].get();
            if (!t || !t->isAlive()) continue;
            list[kept++] = list[i];
            out.push_back(t);
        }
        list.resize(kept);
        return out;
    }

private:
    static inline RunScoped<std::vector<Handle<T>>> s_list;
};

}  // namespace engine
