#pragma once
// Weak references by slot and generation. A destroyed object fails every later lookup, so a
// handle to it reads as none everywhere (popup stacks, event handlers, single instances).

#include <cstdint>

namespace engine {

class Object;

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

namespace detail {
Object* lookupHandle(HandleId id);
HandleId handleIdOf(const Object* object);

// Set on its own thread while SceneObject::clone copies fields: a handle copied then to an
// object of the original's tree becomes a handle to that object's copy.
struct CopyRemap;
inline thread_local const CopyRemap* t_copyRemap = nullptr;
HandleId remapForCopy(const CopyRemap& remap, HandleId id);
}  // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object)  // NOLINT: making a handle from a live pointer is the common case
        : m_id(object ? detail::handleIdOf(object) : HandleId{}) {}
    Handle(const Handle& other) : m_id(copied(other.m_id)) {}
    Handle& operator=(const Handle& other) {
        m_id = copied(other.m_id);
        return *this;
    }

    // The object, or null once it has been destroyed.
    T* get() const { return static_cast<T*>(detail::lookupHandle(m_id)); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { m_id = {}; }
    HandleId id() const { return m_id; }
    // Two handles name the same object; a dead handle still compares by identity.
    bool operator==(const Handle& other) const { return m_id == other.m_id; }
    bool refersTo(const T* object) const { return object && get() == object; }

private:
    static HandleId copied(HandleId id) {
        return detail::t_copyRemap ? detail::remapForCopy(*detail::t_copyRemap, id) : id;
    }

    HandleId m_id;
};

}  // namespace engine

