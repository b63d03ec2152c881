#pragma once
// Everything loaded from the resource store, cached by path for the rest of the run. Misses
// are not cached, so a later call tries the store again.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/audio/Audio.h"
#include "engine/render/Images.h"
#include "framework/core/UniqueComponent.h"

// A template object by path (built in code and registered with the engine's templates).
struct TemplateAsset {
    std::string path;
};

// A text asset (tables, plain texts).
struct TextAsset {
    std::string path;
    std::string text;
};

class ResourceManager : public UniqueComponent<ResourceManager> {
public:
    void onCreate() override { setInstance(); }

    // The cached object for the path, else a load; null when nothing of that kind is there (a
    // warning "Resource Do Not Find Path : ..." is logged), or when the path was first loaded as
    // another kind.
    template <class T>
    std::shared_ptr<T> LoadResource(const std::string& resourcePath) {
        auto it = resourceTable.find(resourcePath);
        if (it == resourceTable.end()) {
            std::any loaded = loadFromStore<T>(resourcePath);
            if (!loaded.has_value()) {
                Debug::LogWarning(fmt::format("Resource Do Not Find Path : {0}", resourcePath));
                return nullptr;
            }
            it = resourceTable.emplace(resourcePath, std::move(loaded)).first;
        }
        if (auto* typed = std::any_cast<std::shared_ptr<T>>(&it->second)) return *typed;
        return nullptr;
    }

    // A copy of what LoadResource<T> gives, null when nothing was loaded: a template is copied
    // into the scene as a root (named "<name>(Clone)"), any other kind is copied as a value.
    template <class T>
    auto InstantiateResource(const std::string& resourcePath) {
        auto loaded = LoadResource<T>(resourcePath);
        if constexpr (std::is_same_v<T, TemplateAsset>) {
            return loaded ? instantiateTemplate(*loaded) : nullptr;
        } else {
            static_assert(std::is_copy_constructible_v<T>, "this kind of resource has no copy");
            return loaded ? std::make_shared<std::remove_const_t<T>>(*loaded) : nullptr;
        }
    }

    // Loads whatever the path names, trying the kinds in turn (templates first).
    std::any LoadAny(const std::string& resourcePath);

    void UnLoadAllAssets() { resourceTable.clear(); }

    std::map<std::string, std::any> resourceTable;

private:
    static engine::SceneObject* instantiateTemplate(const TemplateAsset& asset);
    template <class T>
    std::any loadFromStore(const std::string& path);
};

template <>
std::any ResourceManager::loadFromStore<TemplateAsset>(const std::string& path);
template <>
std::any ResourceManager::loadFromStore<TextAsset>(const std::string& path);
template <>
std::any ResourceManager::loadFromStore<engine::AudioClip>(const std::string& path);
template <>
std::any ResourceManager::loadFromStore<const engine::Sprite>(const std::string& path);
