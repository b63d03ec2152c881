#include "framework/resources/PrefabLoader.h"

#include "engine/core/Runtime.h"
#include "framework/core/CommonUtility.h"
#include "framework/resources/ResourceManager.h"

engine::SceneObject* PrefabLoader::load(const std::string& resourceName, engine::SceneObject* parent) {
    if (resourceName.empty()) return nullptr;
    auto asset = ResourceManager::Instance()->LoadResource<TemplateAsset>(resourceName);
    if (!asset) return nullptr;
    // The copy is built at the root and then moved, as a template copy would be.
    engine::SceneObject* copy = engine::Runtime::current().templates().instantiate(asset->path);
    if (!copy) return nullptr;
    if (parent) CommonUtility::OriginalHierachy(parent, copy);
    return copy;
}

engine::SceneObject* PrefabLoader::loadPosition(const std::string& resourceName, glm::vec3 position,
                                                engine::SceneObject* parent) {
    if (resourceName.empty()) return nullptr;
    auto asset = ResourceManager::Instance()->LoadResource<TemplateAsset>(resourceName);
    if (!asset) return nullptr;
    engine::SceneObject* copy = engine::Runtime::current().templates().instantiate(asset->path);
    if (!copy) return nullptr;
    copy->transform().localPosition = position;
    copy->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (parent) {
        copy->setParent(parent);
        copy->transform() = engine::Transform{};
    }
    return copy;
}

engine::SceneObject* PrefabLoader::clone(engine::SceneObject*, engine::SceneObject*) {
    // Objects built in code have no general copy; templates are copied by path (load).
    return nullptr;
}
