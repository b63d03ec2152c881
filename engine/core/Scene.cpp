/*
 * Keeps the root objects of each scene and the table of registered scenes, and turns load calls
 * into a single pending request. A scene owns its roots through unique pointers; adopt and release
 * move that ownership in and out. Load calls look up a definition by name or build index and only
 * record it. Nothing is built here, since the frame loop applies the request at the start of a
 * later frame.
 */
#include "engine/core/Scene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : m_name(std::move(name)), m_buildIndex(buildIndex), m_persistent(persistent) {}
Scene::~Scene() = default;

// Dead roots still in the list are skipped, so they can't hide a live one of the same name. Among
// live duplicates the one adopted first wins.
SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : m_roots)
        if (r->isAlive() && r->name() == name) return r.get();
    return nullptr;
}

// The object must not be null. The whole subtree is pointed at this scene before the move, which
// empties `object`.
void Scene::adopt(std::unique_ptr<SceneObject> object) {
    std::function<void(SceneObject*)> setScene = [&](SceneObject* o) {
        o->m_scene = this;
        for (auto& c : o->m_children) setScene(c.get());
    };
    setScene(object.get());
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
}

// Returns null when the object is not a root here, such as a child. The released tree keeps its
// old scene pointer until another scene adopts it.
std::unique_ptr<SceneObject> Scene::release(SceneObject* object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [object](const auto& p) { return p.get() == object; });
    if (it == m_roots.end()) return nullptr;
    auto owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

SceneManager::SceneManager()
    : m_active(std::make_unique<Scene>("", -1)), m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)) {}
SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, int buildIndex, Builder build) {
    // A clash on either key evicts the old entry: with (A, 1) and (B, 2) registered, adding (B, 1)
    // removes both. This must run before `name` is moved from below.
    std::erase_if(m_definitions, [&](const Definition& d) { return d.name == name || d.buildIndex == buildIndex; });
    m_definitions.push_back(Definition{std::move(name), buildIndex, std::move(build)});
}

const SceneManager::Definition* SceneManager::find(std::string_view name) const {
    for (const auto& d : m_definitions)
        if (d.name == name) return &d;
    return nullptr;
}

const SceneManager::Definition* SceneManager::find(int buildIndex) const {
    for (const auto& d : m_definitions)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

bool SceneManager::hasScene(std::string_view name) const { return find(name) != nullptr; }

std::optional<std::string> SceneManager::sceneName(int buildIndex) const {
    if (auto* d = find(buildIndex)) return d->name;
    return std::nullopt;
}

std::optional<int> SceneManager::buildIndex(std::string_view name) const {
    if (auto* d = find(name)) return d->buildIndex;
    return std::nullopt;
}

bool SceneManager::request(const Definition* definition, bool additive, std::shared_ptr<SceneLoadOperation> operation,
                           std::string_view what) {
    // A failed lookup returns before m_pending is touched, so an earlier valid request still
    // stands.
    if (!definition) {
        Log::error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", what));
        return false;
    }
    // One load at a time: a later request in the same frame replaces an earlier one.
    m_pending = Request{definition, additive, std::move(operation)};
    return true;
}

bool SceneManager::loadScene(std::string_view name, bool additive) {
    return request(find(name), additive, nullptr, name);
}

bool SceneManager::loadScene(int buildIndex, bool additive) {
    return request(find(buildIndex), additive, nullptr, std::to_string(buildIndex));
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name, bool additive) {
    auto op = std::make_shared<SceneLoadOperation>();
    // The request and the caller share the operation; an unregistered scene gives the caller null.
    return request(find(name), additive, op, name) ? op : nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex, bool additive) {
    auto op = std::make_shared<SceneLoadOperation>();
    return request(find(buildIndex), additive, op, std::to_string(buildIndex)) ? op : nullptr;
}

}  // namespace engine
