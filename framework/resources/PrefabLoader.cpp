/*
 * Makes a new scene object from a resource name, by way of ResourceManager's cached templates, or
 * from a live object, by way of its own clone, and then moves it under the given parent. The
 * result is null when there is nothing to copy, and with a null parent the copy is left where it
 * was created.
 */
#include "framework/resources/PrefabLoader.h"

#include "engine/core/SceneObject.h"
#include "framework/core/CommonUtility.h"
#include "framework/resources/ResourceManager.h"

namespace {
// The copy is made at the root and then moved, as a template copy would be.
engine::SceneObject* copyOf(const std::string& resourceName) {
    // An empty name stops here, so it logs no warning about a missing path.
    if (resourceName.empty()) return nullptr;
    return ResourceManager::Instance()->InstantiateResource<TemplateAsset>(resourceName);
}
}  // namespace

engine::SceneObject* PrefabLoader::load(const std::string& resourceName, engine::SceneObject* parent) {
    engine::SceneObject* copy = copyOf(resourceName);
    if (copy && parent) CommonUtility::OriginalHierachy(parent, copy);
    return copy;
}

engine::SceneObject* PrefabLoader::loadPosition(const std::string& resourceName, glm::vec3 position,
                                                engine::SceneObject* parent) {
    engine::SceneObject* copy = copyOf(resourceName);
    if (!copy) return nullptr;
    copy->transform().localPosition = position;
    // glm::quat takes w first, so this is the identity: no rotation.
    copy->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (parent) {
        copy->setParent(parent);
        // The reset follows the move, so under a parent the copy sits at the parent's origin; the
        // position argument counts only for a copy without a parent.
        copy->transform() = engine::Transform{};
    }
    return copy;
}

engine::SceneObject* PrefabLoader::clone(engine::SceneObject* go, engine::SceneObject* parent) {
    engine::SceneObject* copy = go ? go->clone() : nullptr;
    if (copy && parent) CommonUtility::OriginalHierachy(parent, copy);
    return copy;
}
