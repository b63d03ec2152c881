#pragma once
// The frame loop and the services of one run. Exactly one Runtime exists at a time; the
// engine's class-wide accessors (Time, Input::shared, ...) read the current one.
//
// One frame, in order:
//  1. apply a scene load requested during the previous frame
//  2. poll the platform and input; route UI pointer events
//  3. advance time (real elapsed, at most 1/3 s, times the time scale)
//  4. start notices of components that have not started
//  5. fixed steps (0.02 s of game time each)
//  6. per-frame notices
//  7. resume due tasks, run due delayed calls
//  8. late notices
//  9. deferred destroys
// 10. draw passes, the canvases, then the immediate-mode pass
// 11. end-of-frame tasks
// While paused only steps 1 and 2 run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class AudioSystem;
class Backend;
class Component;
class DataFolder;
class DelayedCalls;
class Device;
class Images;
class Input;
class Object;
class Preferences;
class Random;
class ResourceStore;
class Scene;
class SceneManager;
class SceneObject;
class TaskScheduler;
class Templates;
class TextRenderer;
class UiSystem;
class WallClock;

struct RuntimeConfig {
    std::filesystem::path dataDir;       // the persistent data folder; empty: no files
    std::filesystem::path resourcesDir;  // the read-only resource store
    std::string preferencesFile = "preferences.sqlite3";
    std::uint64_t seed = 0x5EED;
};

class Runtime {
public:
    Runtime(std::unique_ptr<Backend> backend, RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    // Falls back to a headless backend, with a warning, when the given one cannot open.
    bool open();
    // One frame. Returns false once the application has quit.
    bool frame();
    // Frames until quit, or until `maxFrames` frames / `maxSeconds` real seconds have passed,
    // after which it quits through the normal quit path. 0 means no limit.
    void run(std::uint64_t maxFrames = 0, double maxSeconds = 0.0);

    // The platform's quit: quit notices go out at the end of the current frame; a component may
    // call cancelQuit() from its quit notice to refuse.
    void requestQuit();
    void cancelQuit();
    bool hasQuit() const { return m_hasQuit; }
    bool quitting() const { return m_inQuit; }

    void setPaused(bool paused);
    void setFocused(bool focused);
    bool paused() const { return m_paused; }

    Backend& backend();
    SceneManager& scenes();
    Templates& templates();
    Input& input();
    Device& device();
    Preferences& prefs();
    DataFolder& dataFolder();
    ResourceStore& resources();
    Random& random();
    WallClock& wallClock();
    void setWallClock(std::unique_ptr<WallClock> clock);
    Images& images();
    AudioSystem& audio();
    TextRenderer& text();
    UiSystem& ui();
    TaskScheduler& tasks();
    DelayedCalls& delayedCalls();
    const RuntimeConfig& config() const { return m_config; }
    std::uint64_t runId() const { return m_runId; }

    // Clocks (see Time).
    std::uint64_t frameCount() const { return m_frame; }
    double time() const { return m_time; }
    double realTime() const { return m_realTime; }
    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    float fixedDeltaTime() const { return m_fixedDeltaTime; }

    // A live object by path ("Canvas/Panel/OK") in the active or the persistent scene.
    SceneObject* findObject(std::string_view path) const;
    // Every live component, in creation order.
    std::vector<Component*> components() const;
    // Names of the live objects, as "name (Class)" per component. Debug builds log it (at most
    // 20 names) for whatever outlives the last scene at shutdown.
    std::vector<std::string> liveObjectReport() const;

    // Groups creations: the creation notices of everything added inside run at the end, in
    // the order the components were added.
    class CreationBatch {
    public:
        explicit CreationBatch(Runtime& runtime);
        ~CreationBatch();
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        Runtime& m_runtime;
    };

    // Inside a batch: creations made in this scope get their notices at once (a single
    // instance made on request must be ready when the request returns).
    class ImmediateCreation {
    public:
        explicit ImmediateCreation(Runtime& runtime) : m_runtime(runtime), m_depth(runtime.m_batchDepth) {
            m_runtime.m_batchDepth = 0;
        }
        ~ImmediateCreation() { m_runtime.m_batchDepth = m_depth; }
        ImmediateCreation(const ImmediateCreation&) = delete;
        ImmediateCreation& operator=(const ImmediateCreation&) = delete;

    private:
        Runtime& m_runtime;
        int m_depth;
    };

    // Draw callbacks, run in order of `order` during step 10 before the immediate-mode pass.
    int addDrawPass(int order, std::function<void()> draw);
    void removeDrawPass(int id);

private:
    friend class Component;
    friend class SceneObject;
    friend class Templates;
    friend class SceneManager;

    // Called by SceneObject / Component.
    void registerComponent(Component* c);
    void sendCreate(Component* c);
    void componentActivated(Component* c);
    void componentDeactivated(Component* c);
    void destroyObjectNow(SceneObject* object);
    void destroyComponentNow(Component* c);
    void deferDestroy(HandleId id);
    void bury(std::unique_ptr<Object> object);
    Scene& sceneForNewRoot();

    void unregisterComponent(Component* c);
    void sendDisableTree(SceneObject* object);
    void sendDestroyTree(SceneObject* object);
    void applySceneLoad();
    void runStarts();
    void runList(int list);
    void runFixedSteps();
    void flushDestroys();
    void compactLists();
    void finishQuit();
    void flushGraveyard();
    void broadcast(const char* hook, const std::function<void(Component*)>& notice);
    void destroyEverything();

    std::unique_ptr<Backend> m_backend;
    RuntimeConfig m_config;
    std::uint64_t m_runId;
    bool m_opened = false;

    // Held behind one pointer so that this header needs none of their headers; built and torn
    // down at this place in the member order, in the order Runtime.cpp lists them.
    struct Subsystems;
    std::unique_ptr<Subsystems> m_sys;

    std::vector<Component*> m_lists[5];
    std::size_t m_holes = 0;
    std::uint64_t m_nextCreationOrder = 1;
    std::vector<HandleId> m_pendingStart;
    std::vector<HandleId> m_pendingCreate;
    std::vector<HandleId> m_pendingDestroy;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    int m_batchDepth = 0;
    int m_noticeDepth = 0;

    struct DrawPass {
        int id;
        int order;
        std::function<void()> draw;
    };
    std::vector<DrawPass> m_drawPasses;
    int m_nextDrawPassId = 1;

    std::uint64_t m_frame = 0;
    double m_time = 0.0;
    double m_realTime = 0.0;
    double m_lastClock = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 0.02f;
    double m_fixedAccumulator = 0.0;

    bool m_paused = false;
    bool m_focused = true;
    bool m_quitRequested = false;
    bool m_quitCancelled = false;
    bool m_inQuit = false;
    bool m_hasQuit = false;
};

}  // namespace engine
