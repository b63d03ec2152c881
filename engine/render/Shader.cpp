/*
 * Keeps one program-wide list of shaders behind a single mutex; add looks up and inserts under the
 * same lock, so two threads adding one name get the same shader.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

// A deque keeps every element where it is as the list grows.
std::deque<Shader>& registry() {
    static std::deque<Shader> shaders;
    return shaders;
}

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

// The caller must already hold the mutex, which is not recursive.
const Shader* findLocked(std::string_view name) {
    for (const Shader& s : registry())
        if (s.name() == name) return &s;
    return nullptr;
}

}  // namespace

const Shader* Shader::find(std::string_view name) {
    std::lock_guard lock(registryMutex());
    return findLocked(name);
}

const Shader* Shader::add(std::string_view name) {
    std::lock_guard lock(registryMutex());
    if (const Shader* existing = findLocked(name)) return existing;
    return &registry().emplace_back(std::string(name));
}

}  // namespace engine
