#pragma once
// Scenes by name and build index. One scene is shown at a time; kept-across-loads objects live
// in the persistent scene beside it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false);
    ~Scene();

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool persistent() const { return m_persistent; }
    std::size_t rootCount() const { return m_roots.size(); }
    SceneObject* root(std::size_t index) const { return index < m_roots.size() ? m_roots[index].get() : nullptr; }
    SceneObject* findRoot(std::string_view name) const;

private:
    friend class SceneObject;
    friend class Runtime;

    void adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> release(SceneObject* object);

    std::string m_name;
    int m_buildIndex;
    bool m_persistent;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

// The progress of a scene load requested by one of the async forms.
struct SceneLoadOperation {
    bool isDone = false;
    float progress = 0.0f;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void registerScene(std::string name, int buildIndex, Builder build);
    bool hasScene(std::string_view name) const;
    std::optional<std::string> sceneName(int buildIndex) const;
    std::optional<int> buildIndex(std::string_view name) const;
    std::size_t sceneCount() const { return m_definitions.size(); }

    // Requests take effect at the start of the next frame. An unknown scene is logged and refused.
    bool loadScene(std::string_view name, bool additive = false);
    bool loadScene(int buildIndex, bool additive = false);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name, bool additive = false);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex, bool additive = false);

    Scene* activeScene() const { return m_active.get(); }
    Scene& persistentScene() const { return *m_persistent; }

    SceneManager();
    ~SceneManager();

private:
    friend class Runtime;
    struct Definition {
        std::string name;
        int buildIndex;
        Builder build;
    };
    struct Request {
        const Definition* definition;
        bool additive;
        std::shared_ptr<SceneLoadOperation> operation;
    };

    const Definition* find(std::string_view name) const;
    const Definition* find(int buildIndex) const;
    bool request(const Definition* definition, bool additive, std::shared_ptr<SceneLoadOperation> operation,
                 std::string_view what);

    std::vector<Definition> m_definitions;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::optional<Request> m_pending;
    Scene* m_building = nullptr;  // the scene whose builder runs now
    bool m_firstLoadDone = false;
};

}  // namespace engine
