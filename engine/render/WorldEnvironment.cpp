/*
 * Environments enter themselves in a shared component list when built, and current() searches it
 * afresh on each call.
 */
#include "engine/render/WorldEnvironment.h"

#include "engine/render/ComponentList.h"

namespace engine {

WorldEnvironment::WorldEnvironment() { ComponentList<WorldEnvironment>::add(this); }

WorldEnvironment* WorldEnvironment::current() {
    for (WorldEnvironment* e : ComponentList<WorldEnvironment>::live())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

}  // namespace engine
