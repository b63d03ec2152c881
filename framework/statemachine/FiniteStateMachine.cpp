/*
 * Moves a machine between its states. A request only joins a queue; Update takes one name off it,
 * looks the state up and runs the switch, while a revert or a flush acts at once, past the queue.
 * A switch stops the old Do task, leaves the old state, then enters the new one and starts its
 * task.
 */
#include "framework/statemachine/FiniteStateMachine.h"

#include <fmt/format.h>

#include "framework/devtools/kxDebug.h"
#include "framework/logging/Debug.h"

void FSMState::StartDo() {
    StopDo();
    m_doTask = startTask(Do());
}

void FSMState::StopDo() {
    if (m_doTask) m_doTask.stop();
    m_doTask = {};
}

void FSMState::Flush() {
    if (Machine) Machine->Flush(this);
}

bool FiniteStateMachine::Configure(const std::string& name, FSMState* state) {
    if (!state) return false;
    state->Name = name;
    state->Machine = this;
    // Name and machine are set before Init, so Init can use them; they stay set even when it
    // fails.
    if (!state->Init()) return false;
    StateMap.insert_or_assign(name, engine::Handle<FSMState>(state));
    return true;
}

FSMState* FiniteStateMachine::GetState(const std::string& name) const {
    auto found = StateMap.find(name);
    if (found == StateMap.end()) {
        Debug::LogError(fmt::format("state not found. [name:{0}]", name));
        return nullptr;
    }
    return found->second.get();
}

void FiniteStateMachine::ChangeState(const std::string& name) {
    // Through the call-site logger, category TEST, depth 0: the plain text.
    kxDebug::Log(fmt::format("Try ChangeState : {0}", name), ZB::debug::cat::TEST, 0);
    reservedList.push_back(name);
}

void FiniteStateMachine::Update() {
    if (reservedList.empty()) return;
    Reserved = std::move(reservedList.front());
    reservedList.pop_front();
    if (Reserved.empty()) return;
    // An unknown name gives null here: the current state is still left, and the machine ends with
    // none.
    change(GetState(Reserved));
    Reserved.clear();
}

void FiniteStateMachine::RevertToPreviousState() {
    if (FSMState* previous = m_previous.get()) change(previous);
}

void FiniteStateMachine::change(FSMState* next) {
    FSMState* current = m_current.get();
    // The state being left becomes the previous one: with B current and A previous, one revert
    // goes to A and a second back to B.
    m_previous = current ? engine::Handle<FSMState>(current) : engine::Handle<FSMState>{};
    if (current) {
        current->StopDo();
        current->status = FSMState::STATE_STATUS::LEAVE;
        current->Leave();
    }
    // Set between Leave and Enter, so Leave still sees the old state as current and Enter already
    // the new one.
    m_current = next ? engine::Handle<FSMState>(next) : engine::Handle<FSMState>{};
    if (next) {
        next->status = FSMState::STATE_STATUS::ENTER;
        next->Enter();
        next->status = FSMState::STATE_STATUS::DO;
        next->StartDo();
    }
}

void FiniteStateMachine::Flush(FSMState* state) {
    if (!state) return;
    state->StopDo();
    state->status = FSMState::STATE_STATUS::LEAVE;
    state->Leave();
    if (m_current.get() == state) m_current = {};
}

std::optional<std::string> FiniteStateMachine::CurrentStateName() const {
    if (FSMState* s = m_current.get()) return s->Name;
    return std::nullopt;
}

std::optional<std::string> FiniteStateMachine::PreviousStateName() const {
    if (FSMState* s = m_previous.get()) return s->Name;
    return std::nullopt;
}
