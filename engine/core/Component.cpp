/*
 * Passes a component's requests on to the current Runtime, which does the work and sends the
 * hooks. Tasks, delayed calls and deferred destruction are filed under the component's handle id,
 * so an entry that outlives the component finds nothing. Enabling runs the other way as well: the
 * runtime answers by sending notices and then calls setRunnable. These calls need a running
 * Runtime, because Runtime::current() throws without one.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // An unattached component just keeps the flag; the runtime reads it when it sends the creation
    // notices.
    if (!isAlive() || !m_object) return;
    if (enabled) Runtime::current().componentActivated(this);
    else Runtime::current().componentDeactivated(this);
}

bool Component::isActiveAndEnabled() const {
    return isAlive() && m_enabled && m_object && m_object->activeInHierarchy();
}

std::string Component::className() const { return typeName(typeid(*this)); }

std::string Component::toString() const {
    return (m_object ? m_object->name() : std::string("null")) + " (" + className() + ")";
}

// Caches the answer so that a per-frame pass tests one flag. The runtime calls this after
// onCreate, onEnable and start, and clears the flag itself on deactivation.
void Component::setRunnable() { m_runnable = m_started && m_created && isActiveAndEnabled(); }

TaskHandle Component::startTask(Task task) {
    if (!isActiveAndEnabled()) {
        Log::warning(fmt::format("A task of {} was not started because the component is inactive", toString()));
        return {};
    }
    auto& rt = Runtime::current();
    return rt.tasks().start(std::move(task), handleId(), rt.frameCount());
}

void Component::stopAllTasks() { Runtime::current().tasks().stopOwner(handleId()); }

void Component::invoke(std::string name, double delaySeconds, std::function<void()> call) {
    if (!isActiveAndEnabled()) return;
    auto& rt = Runtime::current();
    // A negative delay counts as zero: at game time 12.5, a delay of 2 is due at 14.5 and a delay
    // of -1 at 12.5.
    rt.delayedCalls().add(handleId(), std::move(name), rt.time() + (delaySeconds < 0 ? 0 : delaySeconds), std::move(call));
}

void Component::cancelInvoke(std::string_view name) { Runtime::current().delayedCalls().cancel(handleId(), name); }
void Component::cancelInvoke() { Runtime::current().delayedCalls().cancelOwner(handleId()); }
bool Component::isInvoking(std::string_view name) const {
    return Runtime::current().delayedCalls().pending(handleId(), name);
}
bool Component::isInvoking() const { return Runtime::current().delayedCalls().pending(handleId()); }

void Component::destroy() {
    // Queuing twice does no harm, since the second entry's handle no longer finds the object.
    if (isAlive()) Runtime::current().deferDestroy(handleId());
}

void Component::destroyImmediate() {
    // onDisable and onDestroy run inside this call, but the memory waits in the graveyard.
    if (isAlive()) Runtime::current().destroyComponentNow(this);
}

bool TaskHandle::done() const { return !Runtime::current().tasks().alive(m_id); }
void TaskHandle::stop() const { Runtime::current().tasks().stop(m_id); }

namespace detail {
std::uint64_t startChildTask(Task child) {
    auto& rt = Runtime::current();
    return rt.tasks().startChild(std::move(child), rt.frameCount()).id();
}
double scaledNow() { return Runtime::current().time(); }
double realNow() { return Runtime::current().realTime(); }
}  // namespace detail

}  // namespace engine
