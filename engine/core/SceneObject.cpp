#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* raw = owned.get();
    if (parent && parent->isAlive()) {
        raw->m_parent = parent;
        raw->m_scene = parent->m_scene;
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(owned));
    } else {
        Runtime::current().sceneForNewRoot().adopt(std::move(owned));
    }
    return raw;
}

std::string SceneObject::path() const {
    return m_parent ? m_parent->path() + "/" + m_name : m_name;
}

void SceneObject::setActive(bool active) {
    if (m_activeSelf == active || !isAlive()) return;
    m_activeSelf = active;
    updateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    auto& rt = Runtime::current();
    // Components first, then children, so a parent's components hear of it before its children's.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c->isAlive()) continue;
        if (now) rt.componentActivated(c);
        else rt.componentDeactivated(c);
        if (!isAlive() || m_activeInHierarchy != now) return;  // a notice changed the tree under us
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->updateActiveInHierarchy(now);
}

glm::mat4 SceneObject::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_transform.localPosition);
    m *= glm::mat4_cast(m_transform.localRotation);
    return glm::scale(m, m_transform.localScale);
}

glm::mat4 SceneObject::worldMatrix() const {
    return m_parent ? m_parent->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 SceneObject::worldPosition() const { return glm::vec3(worldMatrix()[3]); }

std::unique_ptr<SceneObject> SceneObject::detach() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
        if (it == siblings.end()) return nullptr;
        std::unique_ptr<SceneObject> self = std::move(*it);
        siblings.erase(it);
        m_parent = nullptr;
        return self;
    }
    return m_scene ? m_scene->release(this) : nullptr;
}

void SceneObject::setParent(SceneObject* parent) {
    if (!isAlive() || parent == m_parent) return;
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    std::unique_ptr<SceneObject> self = detach();
    if (!self) return;
    if (parent && parent->isAlive()) {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
        std::function<void(SceneObject*, Scene*)> setScene = [&](SceneObject* o, Scene* s) {
            o->m_scene = s;
            for (auto& c : o->m_children) setScene(c.get(), s);
        };
        setScene(this, parent->m_scene);
    } else {
        Scene* scene = m_scene ? m_scene : &Runtime::current().sceneForNewRoot();
        scene->adopt(std::move(self));
    }
    updateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

std::size_t SceneObject::siblingIndex() const {
    if (m_parent) {
        for (std::size_t i = 0; i < m_parent->m_children.size(); ++i)
            if (m_parent->m_children[i].get() == this) return i;
    } else if (m_scene) {
        for (std::size_t i = 0; i < m_scene->m_roots.size(); ++i)
            if (m_scene->m_roots[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    std::size_t from = siblingIndex();
    if (index >= list.size()) index = list.size() - 1;
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

namespace detail {

struct CopyRemap {
    std::unordered_map<std::uint64_t, HandleId> copies;
    static std::uint64_t key(HandleId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
};

HandleId remapForCopy(const CopyRemap& remap, HandleId id) {
    auto it = remap.copies.find(CopyRemap::key(id));
    return it == remap.copies.end() ? id : it->second;
}

}  // namespace detail

SceneObject* SceneObject::clone() const {
    if (!isAlive()) return nullptr;
    struct Blank {
        std::unique_ptr<Component> copy;
        const Component* from;
        SceneObject* to;
    };
    std::vector<Blank> blanks;
    detail::CopyRemap remap;
    std::function<SceneObject*(const SceneObject&, SceneObject*)> copyTree = [&](const SceneObject& from,
                                                                                 SceneObject* parent) {
        SceneObject* to = create(from.m_name, parent);
        to->m_tag = from.m_tag;
        to->m_layer = from.m_layer;
        to->m_transform = from.m_transform;
        to->m_activeSelf = from.m_activeSelf;
        to->m_activeInHierarchy = (parent ? parent->m_activeInHierarchy : true) && from.m_activeSelf;
        remap.copies.emplace(detail::CopyRemap::key(from.handleId()), to->handleId());
        for (const auto& c : from.m_components) {
            if (!c->isAlive()) continue;
            if (!c->m_copy) {
                Log::warning(fmt::format("{} has no copy; the copy of {} is made without it", c->toString(), m_name));
                continue;
            }
            blanks.push_back({c->m_copy->make(), c.get(), to});
            remap.copies.emplace(detail::CopyRemap::key(c->handleId()), blanks.back().copy->handleId());
        }
        for (const auto& child : from.m_children)
            if (child->isAlive()) copyTree(*child, to);
        return to;
    };

    Handle<SceneObject> root;
    {
        Runtime::CreationBatch batch(Runtime::current());
        SceneObject* top = copyTree(*this, nullptr);
        top->m_name += kCopyMarker;
        root = top;
        struct Remapping {
            explicit Remapping(const detail::CopyRemap& r) { detail::t_copyRemap = &r; }
            ~Remapping() { detail::t_copyRemap = nullptr; }
        };
        {
            Remapping remapping(remap);
            for (Blank& b : blanks) b.from->m_copy->assign(*b.copy, *b.from);
        }
        for (Blank& b : blanks) b.to->attach(std::move(b.copy), b.from->m_hooks, b.from->m_copy);
    }
    return root.get();
}

SceneObject* SceneObject::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& c : m_children) {
        if (!c->isAlive() || c->m_name != head) continue;
        if (slash == std::string_view::npos) return c.get();
        if (auto* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Component* SceneObject::attach(std::unique_ptr<Component> component, unsigned hooks, const ComponentCopy* copy) {
    Component* c = component.get();
    c->m_object = this;
    c->m_hooks = hooks;
    c->m_copy = copy;
    m_components.push_back(std::move(component));
    Runtime::current().registerComponent(c);
    return c;
}

void SceneObject::dontDestroyOnLoad() {
    if (!isAlive()) return;
    SceneObject* root = this;
    while (root->m_parent) root = root->m_parent;
    Scene& persistent = Runtime::current().scenes().persistentScene();
    if (root->m_scene == &persistent) return;
    auto self = root->detach();
    if (self) persistent.adopt(std::move(self));
}

bool SceneObject::keptAcrossLoads() const { return m_scene && m_scene->persistent(); }

void SceneObject::destroy() {
    if (isAlive()) Runtime::current().deferDestroy(handleId());
}

void SceneObject::destroyImmediate() {
    if (isAlive()) Runtime::current().destroyObjectNow(this);
}

}  // namespace engine
