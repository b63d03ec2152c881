/*
 * Owns the subsystems of a run and drives them through each frame: scene load, input, starts,
 * fixed steps, updates, tasks, late updates, destruction and drawing. Components sit in lists of
 * raw pointers that passes walk by index; destroying one leaves a null hole, and the holes are
 * closed when no pass is running. Destroyed objects move to a graveyard and are freed between
 * phases, so a hook may destroy its own component. The queues for creation, start and destruction
 * hold handles, so entries for objects that have died are dropped on lookup.
 */
#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Templates.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Gui.h"
#include "engine/render/Images.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;
// Zero is kept for "no run", so a RunScoped value read between runs is also reset instead of
// showing the last run's state.
std::uint64_t g_nextRunId = 1;
std::uint64_t g_currentRunId = 0;

// Caps what a stall adds to one frame: after a two-second hang, unscaled time moves on by a third
// of a second.
constexpr double kMaxFrameTime = 1.0 / 3.0;
// Limits catching up, since slow fixed updates would otherwise make the next frame owe even more
// of them.
constexpr int kMaxFixedStepsPerFrame = 20;
// The numbers index both m_lists and Component::m_listIndex, and loops over the lists run to 5, so
// a new list must be added in all these places.
enum ListIndex { ListUpdate = 0, ListLate = 1, ListFixed = 2, ListGUI = 3, ListAll = 4 };

// Whatever escapes a notice is logged and the frame goes on.
template <class F>
void guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(fmt::format("Exception in {}.{}: {}", c->toString(), hook, e.what()));
    } catch (...) {
        Log::error(fmt::format("Exception in {}.{}", c->toString(), hook));
    }
}

#ifndef NDEBUG
constexpr std::size_t kLiveObjectsListed = 20;

// Nothing when the shutdown left nothing behind, so a clean run stays quiet.
void logLiveObjects(const std::vector<std::string>& live) {
    if (live.empty()) return;
    Log::warning(fmt::format("Live objects at shutdown: {}", live.size()));
    for (std::size_t i = 0; i < live.size() && i < kLiveObjectsListed; ++i)
        Log::warning(fmt::format("Live at shutdown: {}", live[i]));
    // With 25 live objects, 20 are named and this line says "and 5 more".
    if (live.size() > kLiveObjectsListed)
        Log::warning(fmt::format("Live at shutdown: and {} more", live.size() - kLiveObjectsListed));
}
#endif

}  // namespace

std::uint64_t currentRunId() { return g_currentRunId; }

// Members are built in this order and destroyed in the reverse one: the textures and sounds go
// before the stores, the scenes last.
struct Runtime::Subsystems {
    explicit Subsystems(std::uint64_t seed) : random(seed), wallClock(std::make_unique<SystemWallClock>()) {}

    SceneManager scenes;
    Templates templates;
    Input input;
    Device device;
    Preferences prefs;
    DataFolder dataFolder;
    ResourceStore resources;
    Random random;
    std::unique_ptr<WallClock> wallClock;
    TaskScheduler tasks;
    DelayedCalls delayed;
    AudioSystem audio;
    Images images;
    TextRenderer text;
    UiSystem ui;
};

// The seed is read from m_config because the parameter has been moved from by then. The subsystems
// are built before g_current is set, so their constructors cannot use Runtime::current().
Runtime::Runtime(std::unique_ptr<Backend> backend, RuntimeConfig config)
    : m_backend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      m_config(std::move(config)),
      m_runId(g_nextRunId++),
      m_sys(std::make_unique<Subsystems>(m_config.seed)) {
    // A throwing constructor does not run ~Runtime, so the run already in progress keeps its
    // globals.
    if (g_current) throw std::logic_error("only one Runtime may exist at a time");
    g_current = this;
    g_currentRunId = m_runId;
    m_sys->device.attach(m_backend.get());
    // Without a data folder the preferences stay closed, which is why finishQuit asks before
    // flushing them.
    if (!m_config.dataDir.empty()) {
        m_sys->dataFolder.setRoot(m_config.dataDir);
        m_sys->prefs.open(m_config.dataDir / m_config.preferencesFile);
    }
    if (!m_config.resourcesDir.empty()) m_sys->resources.setRoot(m_config.resourcesDir);
    // Every run draws the world through its perspective cameras, before the canvases.
    WorldRenderer::install(*this);
}

Runtime::~Runtime() {
    // The world goes first, while the subsystems still work, because destroy notices may use them.
    destroyEverything();
    // What outlives the last scene (made by a destroy notice of the persistent scene, say) never
    // gets its own notices; Debug builds name it.
#ifndef NDEBUG
    logLiveObjects(liveObjectReport());
#endif
    m_sys->tasks.clear();
    m_sys->delayed.clear();
    m_graveyard.clear();
    // Textures belong to the renderer the backend closes.
    m_sys->images.clear();
    m_sys->audio.close();
    if (m_opened) m_backend->close();
    m_sys->prefs.close();
    // Cleared after the steps above, whose destructors may still ask for the current Runtime.
    g_current = nullptr;
    g_currentRunId = 0;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no Runtime");
    return *g_current;
}

// For callers that can run without a Runtime, where current() would throw.
Runtime* Runtime::currentOrNull() { return g_current; }

Backend& Runtime::backend() { return *m_backend; }
SceneManager& Runtime::scenes() { return m_sys->scenes; }
Templates& Runtime::templates() { return m_sys->templates; }
Input& Runtime::input() { return m_sys->input; }
Device& Runtime::device() { return m_sys->device; }
Preferences& Runtime::prefs() { return m_sys->prefs; }
DataFolder& Runtime::dataFolder() { return m_sys->dataFolder; }
ResourceStore& Runtime::resources() { return m_sys->resources; }
Random& Runtime::random() { return m_sys->random; }
WallClock& Runtime::wallClock() { return *m_sys->wallClock; }
Images& Runtime::images() { return m_sys->images; }
AudioSystem& Runtime::audio() { return m_sys->audio; }
TextRenderer& Runtime::text() { return m_sys->text; }
UiSystem& Runtime::ui() { return m_sys->ui; }
TaskScheduler& Runtime::tasks() { return m_sys->tasks; }
DelayedCalls& Runtime::delayedCalls() { return m_sys->delayed; }

bool Runtime::open() {
    if (m_opened) return true;
    if (!m_backend->open(*this)) {
        Log::warning(fmt::format("The {} backend could not open; running headless", m_backend->name()));
        m_backend = std::make_unique<HeadlessBackend>();
        // The device was attached to the backend that has just been replaced.
        m_sys->device.attach(m_backend.get());
        m_backend->open(*this);
    }
    // Comes after the fallback, so audio is told about the backend really in use.
    m_sys->audio.open(m_backend->headless());
    m_opened = true;
    m_lastClock = 0.0;
    return true;
}

void Runtime::setWallClock(std::unique_ptr<WallClock> clock) {
    // Null is ignored, so wallClock() has a clock to dereference.
    if (clock) m_sys->wallClock = std::move(clock);
}

// ---- frame ----------------------------------------------------------------------------------

bool Runtime::frame() {
    if (m_hasQuit) return false;
    if (!m_opened) open();
    ++m_frame;

    // A requested load waits for this point, where no component notice is running and the old
    // scene can be taken down.
    applySceneLoad();
    // Polled while paused too, so that an event can still end the pause or ask to quit.
    m_backend->pollEvents(*this);
    m_sys->input.beginFrame();
    if (!m_paused) {
        try {
            m_sys->ui.routeInput();
        } catch (const std::exception& e) {
            Log::error(fmt::format("Exception while routing the pointer: {}", e.what()));
        }
    }
    // Pointer handlers may have destroyed objects; they have returned by now, so the memory can
    // go.
    flushGraveyard();

    double clock = m_backend->advanceClock();
    // A clock that steps back counts as no time. If it goes from 10.0 to 12.0, elapsed is 0.333
    // and the rest is lost, as m_lastClock still becomes 12.0. Reading the clock during a pause
    // keeps the pause out of the next frame's time.
    double elapsed = std::clamp(clock - m_lastClock, 0.0, kMaxFrameTime);
    m_lastClock = clock;
    m_realTime = clock;

    if (!m_paused) {
        m_unscaledDeltaTime = static_cast<float>(elapsed);
        m_deltaTime = static_cast<float>(elapsed * m_timeScale);
        // At a time scale of 0.5, a frame of 0.02 s moves game time by 0.01 s, while the real time
        // above ignores the scale.
        m_time += elapsed * m_timeScale;

        // A component is not runnable before its start, so starting here lets it join this same
        // frame's fixed steps and updates.
        runStarts();
        flushGraveyard();
        runFixedSteps();
        runList(ListUpdate);
        flushGraveyard();
        m_sys->audio.update();
        // Answers of requests made on worker threads reach the game here, on the main thread.
        HttpClient::dispatchCompleted();
        // Both dispatches come before the tasks resume, so a task polling for an answer sees it in
        // the frame it arrives.
        MainThreadQueue::dispatch();
        m_sys->tasks.resumeDue(m_frame, m_time, m_realTime);
        m_sys->delayed.runDue(m_time);
        flushGraveyard();
        runList(ListLate);
        // Deferred destruction waits until here, so an object marked during update still takes
        // part in this frame's late pass but is not drawn.
        flushDestroys();
        // Compacting shifts entries, which would make a pass in progress skip some; none is
        // running here.
        compactLists();

        m_backend->beginDraw();
        // Works on a copy because a pass may add or remove passes while it draws. Such a change
        // shows from the next frame.
        std::vector<DrawPass> passes = m_drawPasses;
        for (auto& pass : passes) {
            try {
                pass.draw();
            } catch (const std::exception& e) {
                Log::error(fmt::format("Exception in a draw pass: {}", e.what()));
            }
        }
        try {
            m_sys->ui.draw(m_backend->renderer());
        } catch (const std::exception& e) {
            Log::error(fmt::format("Exception while drawing the canvases: {}", e.what()));
        }
        {
            // The inner block ends the GUI pass before endDraw.
            Gui::PassScope pass(m_backend->renderer());
            runList(ListGUI);
        }
        m_backend->endDraw();
        m_backend->deliverCaptures();
        // These tasks resume once the picture is finished and its captures are delivered. What
        // they destroy is flushed right after, not a frame later.
        m_sys->tasks.resumeEndOfFrame(m_frame);
        flushDestroys();
    } else {
        // Zero deltas keep readers still during a pause; game time stops as well, while real time
        // goes on.
        m_unscaledDeltaTime = 0.0f;
        m_deltaTime = 0.0f;
    }

    // Stands outside the pause check so that a paused program can quit.
    if (m_quitRequested) finishQuit();
    flushGraveyard();
    return !m_hasQuit;
}

void Runtime::run(std::uint64_t maxFrames, double maxSeconds) {
    open();
    std::uint64_t frames = 0;
    while (!m_hasQuit) {
        // Zero means no limit. The limit only asks for a quit, and the frame below carries it out:
        // with maxFrames at 10, ten frames run and an eleventh ends the run. If a component
        // cancels, the request is repeated in the next round.
        if ((maxFrames && frames >= maxFrames) || (maxSeconds > 0.0 && m_realTime >= maxSeconds)) {
            requestQuit();
        }
        frame();
        ++frames;
    }
}

void Runtime::requestQuit() { m_quitRequested = true; }

void Runtime::cancelQuit() {
    // Works only from inside onApplicationQuit; at other times there is nothing to cancel and the
    // call is ignored.
    if (m_inQuit) m_quitCancelled = true;
}

void Runtime::finishQuit() {
    // Cleared before the notices, so a cancelled quit does not return next frame unless a hook
    // asks for it again.
    m_quitRequested = false;
    m_quitCancelled = false;
    m_inQuit = true;
    broadcast("onApplicationQuit", [](Component* c) { c->onApplicationQuit(); });
    m_inQuit = false;
    if (m_quitCancelled) {
        m_quitCancelled = false;
        return;
    }
    m_hasQuit = true;
    // A value set at exit without an explicit save still survives.
    if (m_sys->prefs.isOpen()) m_sys->prefs.flush();
}

void Runtime::setPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    broadcast("onApplicationPause", [paused](Component* c) { c->onApplicationPause(paused); });
}

void Runtime::setFocused(bool focused) {
    m_focused = focused;
    m_sys->device.reportForeground(focused);
    broadcast("onApplicationFocus", [focused](Component* c) { c->onApplicationFocus(focused); });
}

void Runtime::broadcast(const char* hook, const std::function<void(Component*)>& notice) {
    auto& all = m_lists[ListAll];
    // Components added by a notice lie beyond this count and do not receive it. Walking by index
    // survives the list growing, and one destroyed on the way reads as null.
    const std::size_t count = all.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = all[i];
        if (c && c->m_created && c->isActiveAndEnabled()) guarded(c, hook, [&] { notice(c); });
    }
}

// ---- scenes ---------------------------------------------------------------------------------

Scene& Runtime::sceneForNewRoot() {
    if (m_sys->scenes.m_building) return *m_sys->scenes.m_building;
    return *m_sys->scenes.m_active;
}

void Runtime::applySceneLoad() {
    if (!m_sys->scenes.m_pending) return;
    // Taken out before any notice or build code runs, so a load requested during this one stays
    // pending for the next frame.
    auto request = std::move(*m_sys->scenes.m_pending);
    m_sys->scenes.m_pending.reset();
    const auto& def = *request.definition;

    if (!request.additive) {
        Scene& old = *m_sys->scenes.m_active;
        // Destroying a root detaches it, so the first one is taken until none is left. Roots
        // created by destroy notices land in this same scene and go too. A dead root would make
        // destroyObjectNow return at once, so it is released directly to keep the loop moving.
        while (old.rootCount() > 0) {
            SceneObject* root = old.root(0);
            if (root->isAlive()) destroyObjectNow(root);
            else old.release(root);
        }
        flushGraveyard();
        m_sys->scenes.m_active = std::make_unique<Scene>(def.name, def.buildIndex);
    }
    // An additive load builds into the active scene and does not get one of its own.
    Scene* target = m_sys->scenes.m_active.get();
    m_sys->scenes.m_building = target;
    {
        // Holds the creation notices back until the block ends, so onCreate finds the whole scene
        // in place. If the build throws, what it made so far still gets its notices.
        CreationBatch batch(*this);
        try {
            if (def.build) def.build(*target);
        } catch (const std::exception& e) {
            Log::error(fmt::format("Exception while building scene {}: {}", def.name, e.what()));
        }
        m_sys->scenes.m_building = nullptr;
    }
    Log::info(fmt::format("Scene loaded : {} (build index {})", def.name, def.buildIndex));
    // The first load of a run sends no notice.
    if (m_sys->scenes.m_firstLoadDone) {
        int index = def.buildIndex;
        broadcast("onSceneLoaded", [index](Component* c) { c->onSceneLoaded(index); });
    }
    m_sys->scenes.m_firstLoadDone = true;
    if (request.operation) {
        // Set after the notices, so whoever waits on the operation finds the scene created and
        // announced.
        request.operation->isDone = true;
        request.operation->progress = 1.0f;
    }
}

SceneObject* Runtime::findObject(std::string_view path) const {
    // "Level/Door/Knob" looks for a root "Level" and asks it for "Door/Knob". Several roots may
    // share a name, so a failed search goes on to the next one, in the active scene before the
    // persistent one.
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Scene* scene : {m_sys->scenes.m_active.get(), m_sys->scenes.m_persistent.get()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            SceneObject* root = scene->root(i);
            if (!root->isAlive() || root->name() != head) continue;
            if (slash == std::string_view::npos) return root;
            if (auto* found = root->find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

std::vector<Component*> Runtime::components() const {
    std::vector<Component*> out;
    // Returns a copy in creation order, so the caller can create or destroy components while
    // walking it.
    for (Component* c : m_lists[ListAll])
        if (c && c->isAlive()) out.push_back(c);
    return out;
}

std::vector<std::string> Runtime::liveObjectReport() const {
    std::vector<std::string> out;
    for (Component* c : m_lists[ListAll])
        if (c && c->isAlive()) out.push_back(c->toString());
    return out;
}

// ---- creation -------------------------------------------------------------------------------

Runtime::CreationBatch::CreationBatch(Runtime& runtime) : m_runtime(runtime) { ++m_runtime.m_batchDepth; }

Runtime::CreationBatch::~CreationBatch() {
    // Batches nest, and only the outermost one sends the notices.
    if (--m_runtime.m_batchDepth > 0) return;
    // Moved out first because onCreate may open a batch of its own, which would fill the same
    // queue.
    auto pending = std::move(m_runtime.m_pendingCreate);
    m_runtime.m_pendingCreate.clear();
    for (HandleId id : pending) {
        auto* c = static_cast<Component*>(detail::lookupHandle(id));
        // An earlier onCreate may have activated and so created this one already. One whose object
        // is inactive is left out and gets its notice when it is activated.
        if (c && !c->m_created && c->m_object->activeInHierarchy()) m_runtime.sendCreate(c);
    }
}

void Runtime::registerComponent(Component* c) {
    c->m_creationOrder = m_nextCreationOrder++;
    auto add = [&](int list) {
        // Remembering the position lets unregisterComponent clear the entry without a search.
        c->m_listIndex[list] = static_cast<std::int32_t>(m_lists[list].size());
        m_lists[list].push_back(c);
    };
    add(ListAll);
    if (c->m_hooks & HookUpdate) add(ListUpdate);
    if (c->m_hooks & HookLateUpdate) add(ListLate);
    if (c->m_hooks & HookFixedUpdate) add(ListFixed);
    if (c->m_hooks & HookGUI) add(ListGUI);
    // Queued even when inactive; runStarts keeps it waiting until it can start.
    m_pendingStart.push_back(c->handleId());
    if (m_batchDepth > 0) m_pendingCreate.push_back(c->handleId());
    else if (c->m_object->activeInHierarchy()) sendCreate(c);
}

void Runtime::sendCreate(Component* c) {
    // Set before the hook, so that an activation caused by onCreate does not send it a second
    // time.
    c->m_created = true;
    guarded(c, "onCreate", [c] { c->onCreate(); });
    // onCreate may have destroyed or disabled the component, or already caused its onEnable, so
    // all three are checked.
    if (c->isAlive() && c->isActiveAndEnabled() && !c->m_enableSent) {
        c->m_enableSent = true;
        guarded(c, "onEnable", [c] { c->onEnable(); });
    }
    if (c->isAlive()) c->setRunnable();
}

void Runtime::componentActivated(Component* c) {
    if (!c->isActiveAndEnabled()) return;
    if (!c->m_created) {
        if (m_batchDepth > 0) return;  // the batch sends it
        sendCreate(c);
        return;
    }
    // The flag pairs the notices: no second onEnable comes without an onDisable between them.
    if (!c->m_enableSent) {
        c->m_enableSent = true;
        guarded(c, "onEnable", [c] { c->onEnable(); });
    }
    if (c->isAlive()) c->setRunnable();
}

void Runtime::componentDeactivated(Component* c) {
    c->m_runnable = false;
    if (c->m_enableSent) {
        c->m_enableSent = false;
        guarded(c, "onDisable", [c] { c->onDisable(); });
    }
    // Follows onDisable so that work started by that hook is stopped as well. During a tree's
    // destruction the component still counts as active there, so startTask would accept it.
    m_sys->tasks.stopOwner(c->handleId());
    m_sys->delayed.cancelOwner(c->handleId());
}

// ---- destruction ----------------------------------------------------------------------------

void Runtime::deferDestroy(HandleId id) { m_pendingDestroy.push_back(id); }

void Runtime::flushDestroys() {
    // A destroy notice may queue more objects, which are handled in this same flush. The queue is
    // moved aside first because it can grow during the loop.
    while (!m_pendingDestroy.empty()) {
        auto pending = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (HandleId id : pending) {
            Object* o = detail::lookupHandle(id);
            // Already destroyed, or queued twice.
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) destroyObjectNow(so);
            else if (auto* c = dynamic_cast<Component*>(o)) destroyComponentNow(c);
        }
    }
    flushGraveyard();
}

void Runtime::unregisterComponent(Component* c) {
    for (int list = 0; list < 5; ++list) {
        std::int32_t index = c->m_listIndex[list];
        if (index < 0) continue;
        // Leaves a hole, because erasing would shift the entries under a pass that is walking the
        // list.
        m_lists[list][static_cast<std::size_t>(index)] = nullptr;
        c->m_listIndex[list] = -1;
        ++m_holes;
    }
    c->m_runnable = false;
    // onDestroy has run by now and may have started tasks or delayed calls, which must not outlive
    // the component.
    m_sys->tasks.stopOwner(c->handleId());
    m_sys->delayed.cancelOwner(c->handleId());
}

void Runtime::destroyComponentNow(Component* c) {
    if (!c->isAlive()) return;
    if (c->m_enableSent) {
        c->m_enableSent = false;
        c->m_runnable = false;
        guarded(c, "onDisable", [c] { c->onDisable(); });
        // The hook may itself have destroyed the component, and the rest must not run twice.
        if (!c->isAlive()) return;
    }
    if (c->m_created) guarded(c, "onDestroy", [c] { c->onDestroy(); });
    if (!c->isAlive()) return;
    unregisterComponent(c);
    // Handles go dead only after the notices, so the hooks can still reach the component through
    // them.
    c->markDestroyed();
    SceneObject* owner = c->m_object;
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Ownership moves to the graveyard before the entry is erased, otherwise erase would free
        // an object whose hook may still be on the call stack.
        bury(std::move(*it));
        list.erase(it);
    }
}

void Runtime::sendDisableTree(SceneObject* object) {
    // The size is read again each round because a hook may add components or children.
    for (std::size_t i = 0; i < object->m_components.size(); ++i) {
        Component* c = object->m_components[i].get();
        if (c->isAlive() && c->m_enableSent) componentDeactivated(c);
    }
    for (std::size_t i = 0; i < object->m_children.size(); ++i) sendDisableTree(object->m_children[i].get());
}

// Goes from parent to children, so a component's onDestroy still finds the objects below it alive.
// The object itself is marked last, after its whole subtree.
void Runtime::sendDestroyTree(SceneObject* object) {
    for (std::size_t i = 0; i < object->m_components.size(); ++i) {
        Component* c = object->m_components[i].get();
        if (!c->isAlive()) continue;
        if (c->m_created) guarded(c, "onDestroy", [c] { c->onDestroy(); });
        unregisterComponent(c);
        c->markDestroyed();
    }
    for (std::size_t i = 0; i < object->m_children.size(); ++i) sendDestroyTree(object->m_children[i].get());
    object->markDestroyed();
}

void Runtime::destroyObjectNow(SceneObject* object) {
    // The flag stops a notice in the tree from starting the same destruction again.
    if (!object->isAlive() || object->m_destroying) return;
    object->m_destroying = true;
    // The tree gets its onDisable notices before the first onDestroy, so no component is disabled
    // after a neighbour has already been destroyed.
    if (object->m_activeInHierarchy) sendDisableTree(object);
    sendDestroyTree(object);
    // The object stays in place during its notices. Its components and children belong to it, so
    // burying it keeps the whole subtree in memory until the flush.
    auto owned = object->detach();
    if (owned) bury(std::move(owned));
}

void Runtime::bury(std::unique_ptr<Object> object) { m_graveyard.push_back(std::move(object)); }

void Runtime::flushGraveyard() {
    // Memory of destroyed objects is released between phases, never under a running notice.
    while (!m_graveyard.empty()) {
        // A destructor may bury further objects. Moving the list aside keeps them out of the
        // vector being cleared, and the loop then picks them up.
        auto dead = std::move(m_graveyard);
        m_graveyard.clear();
        dead.clear();
    }
}

// Closes the holes while keeping the order, so components are still visited in creation order.
// From a, null, b it makes a at 0 and b at 1, and rewrites the stored positions to match.
void Runtime::compactLists() {
    if (m_holes == 0) return;
    for (int list = 0; list < 5; ++list) {
        auto& v = m_lists[list];
        std::size_t out = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i]) continue;
            v[i]->m_listIndex[list] = static_cast<std::int32_t>(out);
            v[out++] = v[i];
        }
        v.resize(out);
    }
    m_holes = 0;
}

void Runtime::destroyEverything() {
    // The active scene goes first, so its destroy notices can still use the kept objects.
    for (Scene* scene : {m_sys->scenes.m_active.get(), m_sys->scenes.m_persistent.get()}) {
        while (scene->rootCount() > 0) {
            SceneObject* root = scene->root(0);
            if (root->isAlive()) destroyObjectNow(root);
            else scene->release(root);
        }
    }
    flushGraveyard();
    compactLists();
}

// ---- per-frame passes -----------------------------------------------------------------------

void Runtime::runStarts() {
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    std::vector<HandleId> waiting;
    for (HandleId id : pending) {
        auto* c = static_cast<Component*>(detail::lookupHandle(id));
        if (!c || c->m_started) continue;
        // Not ready yet, so it keeps its place in the queue and is tried again next frame.
        if (!c->m_created || !c->isActiveAndEnabled()) {
            waiting.push_back(id);
            continue;
        }
        c->m_started = true;
        guarded(c, "start", [c] { c->start(); });
        // Evaluated after the hook, since start may have disabled the component.
        if (c->isAlive()) c->setRunnable();
    }
    // Components created during this pass start in the next one, after those still waiting.
    waiting.insert(waiting.end(), m_pendingStart.begin(), m_pendingStart.end());
    m_pendingStart = std::move(waiting);
}

void Runtime::runList(int list) {
    auto& all = m_lists[list];
    std::vector<Component*> byDepth;
    // Sorts a copy, as the list itself must stay in creation order to match the stored positions.
    // Depths 5, 0 and -1 draw in that order, leaving -1 in front; equal depths keep creation
    // order.
    if (list == ListGUI) {
        byDepth.reserve(all.size());
        for (Component* c : all)
            if (c && c->m_runnable) byDepth.push_back(c);
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [](const Component* a, const Component* b) { return a->guiDepth > b->guiDepth; });
    }
    auto& v = list == ListGUI ? byDepth : all;
    // Fixed before the loop, so components added by a hook are not visited in this pass.
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = v[i];
        // A GUI handler may destroy others that are later in the copied order.
        if (list == ListGUI && !c->isAlive()) continue;
        // Null means destroyed earlier in this pass; a cleared flag means disabled or not yet
        // started.
        if (!c || !c->m_runnable) continue;
        try {
            switch (list) {
                case ListUpdate: c->update(); break;
                case ListLate: c->lateUpdate(); break;
                case ListFixed: c->fixedUpdate(); break;
                case ListGUI: c->onGUI(); break;
                default: break;
            }
        } catch (const std::exception& e) {
            Log::error(fmt::format("Exception in {} (pass {}): {}", c->toString(), list, e.what()));
        } catch (...) {
            Log::error(fmt::format("Exception in {} (pass {})", c->toString(), list));
        }
    }
}

void Runtime::runFixedSteps() {
    // Adds scaled time, so at a time scale of zero no new steps fall due.
    m_fixedAccumulator += m_deltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance keeps rounding from delaying a step that is due.
    while (m_fixedAccumulator + 1e-7 >= m_fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        m_fixedAccumulator -= m_fixedDeltaTime;
        ++steps;
        runList(ListFixed);
    }
    // At the cap the backlog is dropped, so the game slows down instead of running after lost
    // time.
    if (steps == kMaxFixedStepsPerFrame) m_fixedAccumulator = 0.0;
}

int Runtime::addDrawPass(int order, std::function<void()> draw) {
    int id = m_nextDrawPassId++;
    m_drawPasses.push_back(DrawPass{id, order, std::move(draw)});
    // The sort is stable, so passes of equal order draw in the order they were added.
    std::stable_sort(m_drawPasses.begin(), m_drawPasses.end(),
                     [](const DrawPass& a, const DrawPass& b) { return a.order < b.order; });
    return id;
}

void Runtime::removeDrawPass(int id) {
    std::erase_if(m_drawPasses, [id](const DrawPass& p) { return p.id == id; });
}

}  // namespace engine
