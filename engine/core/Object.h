#pragma once
// Base of everything that lives in a scene and can be referred to by handle.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;

    HandleId handleId() const { return m_id; }
    // False from the moment the object is destroyed, even while its memory is still held.
    bool isAlive() const { return m_alive; }
    // The object's text form, as log lines show it.
    virtual std::string toString() const = 0;

protected:
    // Assigning copies a derived class's fields (a component's copy); the object keeps its
    // own identity.
    Object& operator=(const Object&) { return *this; }
    // Every handle to this object reads as none from now on.
    void markDestroyed();

private:
    HandleId m_id;
    bool m_alive = true;
};

}  // namespace engine
