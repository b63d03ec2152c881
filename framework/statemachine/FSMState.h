#pragma once
// A named state of a FiniteStateMachine: entered, then its Do task runs on later frames until
// the state is left or flushed.

#include <string>

#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class FiniteStateMachine;

class FSMState : public ComponentBase {
public:
    enum class STATE_STATUS : int { NONE = 0, ENTER = 1, DO = 2, LEAVE = 3 };

    // False keeps the state out of the machine.
    virtual bool Init() { return true; }
    virtual void Enter() = 0;
    virtual engine::Task Do() = 0;
    virtual void Leave() = 0;

    void StartDo();
    void StopDo();
    void Flush();

    FiniteStateMachine* Machine = nullptr;
    std::string Name;
    STATE_STATUS status = STATE_STATUS::NONE;

private:
    engine::TaskHandle m_doTask;
};
