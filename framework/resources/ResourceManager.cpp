/*
 * Supplies the loaders behind the path cache, one for each kind of resource: each asks one engine
 * store and wraps the find in a std::any, with an empty std::any meaning a miss. LoadAny consults
 * the cache first and then tries two of these loaders.
 */
#include "framework/resources/ResourceManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/storage/ResourceStore.h"

// Only checks that the path is registered; the object tree is made later, by instantiateTemplate.
template <>
std::any ResourceManager::loadFromStore<TemplateAsset>(const std::string& path) {
    if (!engine::Runtime::current().templates().has(path)) return {};
    return std::make_shared<TemplateAsset>(TemplateAsset{path});
}

template <>
std::any ResourceManager::loadFromStore<TextAsset>(const std::string& path) {
    auto text = engine::Runtime::current().resources().readText(path);
    if (!text) return {};
    return std::make_shared<TextAsset>(TextAsset{path, std::move(*text)});
}

template <>
std::any ResourceManager::loadFromStore<engine::AudioClip>(const std::string& path) {
    auto clip = engine::Runtime::current().audio().loadClip(path);
    if (!clip) return {};
    return clip;
}

// LoadResource casts to exactly shared_ptr<const Sprite>. A std::any does not convert, so one
// holding shared_ptr<Sprite> would fail the cast and give null.
template <>
std::any ResourceManager::loadFromStore<const engine::Sprite>(const std::string& path) {
    auto sprite = engine::Runtime::current().images().sprite(path);
    if (!sprite) return {};
    return sprite;
}

engine::SceneObject* ResourceManager::instantiateTemplate(const TemplateAsset& asset) {
    return engine::Runtime::current().templates().instantiate(asset.path);
}

// A cached entry is returned whatever its kind, even a clip or sprite, which the loop below does
// not try. A path that is both template and text is cached as a template.
std::any ResourceManager::LoadAny(const std::string& resourcePath) {
    auto it = resourceTable.find(resourcePath);
    if (it != resourceTable.end()) return it->second;
    for (auto load : {&ResourceManager::loadFromStore<TemplateAsset>, &ResourceManager::loadFromStore<TextAsset>}) {
        std::any loaded = (this->*load)(resourcePath);
        if (loaded.has_value()) {
            resourceTable.emplace(resourcePath, loaded);
            return loaded;
        }
    }
    Debug::LogWarning(fmt::format("Resource Do Not Find Path : {0}", resourcePath));
    return {};
}
