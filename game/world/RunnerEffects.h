#pragma once
// The runner's effects in the game scene: a burst where an obstacle hits it (its life drops)
// and a trail behind it while a combo boost lasts. The emitters ride on the runner model.

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ComponentBase.h"

class RunnerController;

class RunnerEffects : public ComponentBase {
public:
    void start() override;
    void lateUpdate() override;

    engine::Handle<RunnerController> m_runner;
    engine::Handle<engine::ParticleEmitter> m_hitBurst;
    engine::Handle<engine::ParticleEmitter> m_speedTrail;

private:
    int m_lastLife = 0;
};
