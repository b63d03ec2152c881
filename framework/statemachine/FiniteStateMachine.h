#pragma once
// States by name; requested changes wait in a queue and the owner's Update applies one per
// call, oldest first. The machine does not own its states (they are components).

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "framework/statemachine/FSMState.h"

class FiniteStateMachine {
public:
    // Each name is configured once; false when the state's Init fails.
    bool Configure(const std::string& name, FSMState* state);
    // None for an unknown name (logged) or a state that has been destroyed.
    FSMState* GetState(const std::string& name) const;
    void ChangeState(const std::string& name);
    void Update();
    void RevertToPreviousState();
    void ReserveState(const std::string& name) { Reserved = name; }
    // Leaves state without entering another.
    void Flush(FSMState* state);

    FSMState* CurrentState() const { return m_current.get(); }
    FSMState* PreviousState() const { return m_previous.get(); }
    std::optional<std::string> CurrentStateName() const;
    std::optional<std::string> PreviousStateName() const;

    std::string Reserved;

private:
    void change(FSMState* next);

    std::map<std::string, engine::Handle<FSMState>> StateMap;
    std::deque<std::string> reservedList;
    engine::Handle<FSMState> m_current;
    engine::Handle<FSMState> m_previous;
};
