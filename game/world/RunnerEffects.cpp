/*
 * Creates two particle emitters on the current runner and drives them from its state in the late
 * pass. Start looks up the runner and configures both emitters; lateUpdate compares life with the
 * previous frame for the burst and checks the combo speed for the trail. Without a runner at
 * start, nothing is created and lateUpdate does nothing.
 */
#include "game/world/RunnerEffects.h"

#include "game/play/GameControlMgr.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"

namespace {

constexpr int kHitParticles = 24;

// The emitter object is a child of the runner, so the given position is an offset that moves with
// it.
engine::ParticleEmitter* addEmitter(engine::SceneObject* runner, const char* name, glm::vec3 at) {
    engine::SceneObject* object = engine::SceneObject::create(name, runner);
    object->transform().localPosition = at;
    return object->addComponent<engine::ParticleEmitter>();
}

}  // namespace

void RunnerEffects::start() {
    auto* runners = RunnerManager::Instance();
    engine::SceneObject* model = runners ? runners->nowRunner() : nullptr;
    if (!model) return;
    auto* runner = model->getComponent<RunnerController>();
    if (!runner) return;
    m_runner = runner;
    // Starting from the current life keeps the first frame from counting as a hit.
    m_lastLife = runner->Life();

    auto* burst = addEmitter(model, "HitBurst", {0.0f, 0.9f, 0.35f});
    // No steady emission: particles come only from the explicit burst on a hit.
    burst->rate = 0.0f;
    burst->lifetime = 0.55f;
    burst->speed = {2.5f, 5.5f};
    burst->spread = 75.0f;
    burst->gravity = {0.0f, -9.0f, 0.0f};
    burst->startSize = 0.22f;
    burst->endSize = 0.04f;
    burst->startColor = engine::Color::rgba8(0xff, 0xd2, 0x3f);
    burst->endColor = engine::Color{0.94f, 0.28f, 0.44f, 0.0f};
    m_hitBurst = burst;

    // Low behind the legs, so that the trail streams out below the runner on screen instead of
    // veiling it, yet high enough that its sprites never dip into the track.
    auto* trail = addEmitter(model, "SpeedTrail", {0.0f, 0.35f, -0.25f});
    trail->rate = 50.0f;
    trail->lifetime = 0.4f;
    trail->speed = {0.1f, 0.5f};
    trail->spread = 80.0f;
    trail->gravity = {0.0f, 0.0f, 0.0f};
    trail->startSize = 0.26f;
    trail->endSize = 0.0f;
    trail->startColor = engine::Color{0.79f, 0.94f, 1.0f, 0.8f};
    trail->endColor = engine::Color{0.23f, 0.53f, 1.0f, 0.0f};
    trail->worldSpace = true;
    m_speedTrail = trail;
}

void RunnerEffects::lateUpdate() {
    auto* runner = m_runner.get();
    if (!runner) return;
    if (runner->Life() < m_lastLife)
        if (auto* burst = m_hitBurst.get()) burst->burst(kHitParticles);
    // Updated on gains as well, so a loss after healing is still noticed.
    m_lastLife = runner->Life();

    auto* trail = m_speedTrail.get();
    if (!trail) return;
    auto* game = GameControlMgr::Instance();
    bool boosted = game && game->fComboSpeed > 1.0f && runner->moveDirection.z > 0.0f;
    // Acts only when the wanted state differs from the emitter's, so play and stop are not
    // repeated every frame.
    if (boosted != trail->playing) boosted ? trail->play() : trail->stop();
}
