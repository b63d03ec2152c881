#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Main thread only, like every scene operation.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<std::uint32_t> freeList;

    HandleId acquire(Object* object) {
        std::uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        return HandleId{index, slots[index].generation};
    }

    void release(HandleId id) {
        if (id.index == 0 || id.index >= slots.size()) return;
        Slot& slot = slots[id.index];
        if (slot.generation != id.generation) return;
        slot.object = nullptr;
        ++slot.generation;
        freeList.push_back(id.index);
    }
};

// Never destroyed: objects held by other statics may still be looked up while the process
// ends, after a static registry would already be gone.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

namespace detail {
Object* lookupHandle(HandleId id) {
    auto& r = registry();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}
HandleId handleIdOf(const Object* object) { return object->handleId(); }
}  // namespace detail

Object::Object() : m_id(registry().acquire(this)) {}

Object::~Object() { markDestroyed(); }

void Object::markDestroyed() {
    if (!m_alive) return;
    m_alive = false;
    registry().release(m_id);
}

}  // namespace engine
