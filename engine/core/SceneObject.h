#pragma once
// A named object in a scene: active flag, layer, tag, parent and ordered children, a transform,
// and its components. It owns its children and its components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

struct Transform {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
};

class SceneObject final : public Object {
public:
    // Creates an object as the last child of `parent`, or as a root of the scene being built
    // (during a scene build) or of the active scene.
    static SceneObject* create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;
    SceneObject& operator=(const SceneObject&) = delete;

    // What a copy's name ends with (a template's copy, a clone): "Name(Clone)".
    static constexpr std::string_view kCopyMarker = "(Clone)";
    // A deep copy, a root like a new object: the children, flags, layer, tag, transform and
    // every component whose class copies (the others are left out, logged), with each reference
    // into this object's tree turned into one into the copy's. The copy bears the copy marker;
    // its creation notices run once it is whole. Null for a destroyed object.
    SceneObject* clone() const;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    std::string toString() const override { return m_name; }
    // "Root/Child/Grandchild".
    std::string path() const;

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 worldPosition() const;

    SceneObject* parent() const { return m_parent; }
    Scene* scene() const { return m_scene; }
    // Moves this object under `parent` (null: a root of its scene), as the last child.
    void setParent(SceneObject* parent);
    std::size_t childCount() const { return m_children.size(); }
    SceneObject* child(std::size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // A descendant by a path of names ("Panel/OK").
    SceneObject* find(std::string_view path) const;

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren() const;
    std::size_t componentCount() const { return m_components.size(); }
    Component* component(std::size_t index) const {
        return index < m_components.size() ? m_components[index].get() : nullptr;
    }

    // Kept across scene loads: moves the object (as a root) to the persistent scene.
    void dontDestroyOnLoad();
    bool keptAcrossLoads() const;

    // Deferred to the end of the frame's late pass; destroyImmediate acts at once.
    void destroy();
    void destroyImmediate();

private:
    friend class Component;
    friend class Runtime;
    friend class Scene;

    explicit SceneObject(std::string name);
    Component* attach(std::unique_ptr<Component> component, unsigned hooks, const ComponentCopy* copy);
    void updateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> detach();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    Transform m_transform;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args>
T* SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned), componentHooks<T>(), componentCopy<T>());
    return raw && raw->isAlive() ? raw : nullptr;
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : m_components)
        if (c->isAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (c->isAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : m_children)
        if (auto* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace engine
