/*
 * Drives a runner model frame by frame. In world mode it turns keys, lane and game state into
 * moveDirection, moves the character controller by it and then picks the matching animation; in
 * display mode it stands still and returns to idle once a clip has ended. Remaining stun time and
 * life together decide whether the runner may act, and both modes reach the animator through one
 * integer parameter. The controller and animator are looked up when needed and report obstacle
 * contacts and clip events back through callbacks.
 */
#include "game/runner/RunnerController.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "framework/logging/Debug.h"
#include "game/play/GameControlMgr.h"

namespace {

constexpr const char* kAnimationParameter = "animation";
// Used when no character is selected; otherwise the character's own base speed replaces it.
constexpr float kBaseSpeed = 5.0f;
constexpr float kIdleAnimationSpeed = 0.75f;

// The animator state each animation id of the runner templates plays.
const char* stateOfAnimation(int id) {
    // An id without a state gives null, which AnimationPending reads as nothing to wait for.
    switch (id) {
        case RunnerController::kDamage: return "damage";
        case RunnerController::kIdle: return "idle";
        case RunnerController::kAttack: return "attack";
        case RunnerController::kRun: return "run";
        case RunnerController::kJump: return "jump";
        default: return nullptr;
    }
}

// Without a game manager the factor is 1, which leaves speeds unchanged.
float comboSpeed() {
    auto* game = GameControlMgr::Instance();
    return game ? game->fComboSpeed : 1.0f;
}

}  // namespace

// Looks for the controller only while the handle is empty, so it can be called every frame and
// picks up a model that is attached later.
void RunnerController::findController() {
    if (!controller.get()) controller = sceneObject()->getComponentInChildren<engine::CharacterController>();
    auto* found = controller.get();
    // The callback is installed once per controller; a different controller gets it anew.
    if (!found || m_hitHooked.refersTo(found)) return;
    m_hitHooked = found;
    // The callback holds a handle instead of this, so a contact reported after the runner is gone
    // does nothing.
    engine::Handle<RunnerController> self(this);
    found->onControllerHit = [self](const engine::ControllerHit& hit) {
        if (auto* runner = self.get()) runner->OnControllerHit(hit);
    };
}

// Works like findController: search while empty, hook the event callback once per animator, and
// return null if there is none.
engine::Animator* RunnerController::findAnimator() {
    if (!animator.get()) animator = sceneObject()->getComponentInChildren<engine::Animator>();
    auto* found = animator.get();
    if (found && !m_eventHooked.refersTo(found)) {
        m_eventHooked = found;
        engine::Handle<RunnerController> self(this);
        found->onEvent = [self](const std::string& function) {
            auto* runner = self.get();
            if (runner && function == "CharacterHitFromAniEvent") runner->CharacterHitFromAniEvent();
        };
    }
    return found;
}

// Must run once only, because accelerationZ is scaled in place and a second call would multiply it
// again.
void RunnerController::start() {
    findController();
    findAnimator();
    float base = kBaseSpeed;
    fSpeedMultiple = 1.0f;
    auto* characters = CharacterDataManager::Instance();
    const auto& selected = characters ? characters->m_SelectCharacterData : nullptr;
    if (selected) {
        base = selected->basespeed;
        if (auto* money = QVMoneyManager::Instance())
            fSpeedMultiple = money->GetSpeedMultiple_ByCharacterLevel(selected->level);
        else
            Debug::LogWarning("RunnerController : no QVMoneyManager, speed multiple 1");
    } else {
        Debug::LogWarning(fmt::format("RunnerController : no character is selected, base speed {}", kBaseSpeed));
    }
    speedZ = base * fSpeedMultiple;
    // Scaling speed and acceleration alike keeps the time to full speed. With base 5 and multiple
    // 1.2 they become 6 and 12, and 6 / 12 is still 0.5 s as with 5 / 10.
    accelerationZ = accelerationZ * fSpeedMultiple;
}

void RunnerController::update() {
    if (m_isDisplayUI)
        Process_UI();
    else
        Process_World();
}

// A clip counts as finished once its normalized time reaches 1; a missing animator counts as not
// playing.
bool RunnerController::AnimatorIsPlaying() {
    auto* a = findAnimator();
    return a && a->normalizedTime() < 1.0f;
}

bool RunnerController::AnimatorIsPlaying(std::string_view _name) {
    auto* a = findAnimator();
    // The first test is false without an animator, so the pointer is not used when it is null.
    return AnimatorIsPlaying() && a->currentStateName() == _name;
}

// Compares the state requested through the parameter with the state the animator is in now.
bool RunnerController::AnimationPending() {
    auto* a = findAnimator();
    if (!a) return false;
    const char* wanted = stateOfAnimation(a->getInteger(kAnimationParameter));
    return wanted && a->currentStateName() != wanted;
}

void RunnerController::Process_UI() {
    moveDirection = glm::vec3(0.0f);
    findController();
    // Repeated each frame, so a controller found late is switched off too.
    if (auto* c = controller.get()) c->setColliderEnabled(false);
    auto* a = findAnimator();
    // A forced run keeps whatever animation was set from outside.
    if (m_isForceRun) return;
    if (!a) return;
    if (a->currentStateName() == "idle1" || AnimatorIsPlaying()) return;
    // A one-shot asked for this frame switches only in the animator's own step; until then the
    // finished state still shows, and falling back to idle here would cancel the request.
    if (AnimationPending()) return;
    Animation_Idle();
    AnimationSpeed(1.0f);
}

// Keys are read before the movement is computed, so a lane change or jump takes effect in the same
// frame.
void RunnerController::Process_World() {
    findController();
    auto& input = engine::Input::shared();
    if (input.getKeyDown("left")) MoveToLeft();
    if (input.getKeyDown("right")) MoveToRight();
    if (input.getKeyDown("space")) Jump();

    const float dt = engine::Time::deltaTime();
    const float combo = comboSpeed();
    // A stun stops forward and sideways motion but leaves y alone, so a runner hit in the air
    // still falls. With no life left, IsStan stays true even after the time runs out.
    if (IsStan()) {
        moveDirection.x = 0.0f;
        moveDirection.z = 0.0f;
        recoverTime = std::max(recoverTime - dt, 0.0f);
    } else {
        // Speed builds up by accelerationZ * dt, for example 10 * 0.02 = 0.2 per frame, up to the
        // combo-scaled limit. When the combo factor drops, the clamp lowers the speed at once, and
        // when running ends it is zero immediately.
        moveDirection.z = IsRunning() ? std::clamp(moveDirection.z + accelerationZ * dt, 0.0f, speedZ * combo) : 0.0f;
        // Sideways speed is proportional to the remaining distance: one lane away gives 1 * 12 =
        // 12 units per second, then less and less, so the runner eases into the lane.
        moveDirection.x = (static_cast<float>(targetLane) * LaneWidth - sceneObject()->worldPosition().x) * speedX;
    }
    moveDirection.y -= gravity * dt;

    const glm::vec3 motion = sceneObject()->transform().localRotation * moveDirection * dt;
    if (auto* c = controller.get()) {
        c->move(motion);
        // Clears the fall speed on the ground; otherwise gravity would keep adding to it and the
        // next drop would start far too fast.
        if (c->isGrounded()) moveDirection.y = 0.0f;
    } else {
        // A model without a controller still runs, through everything.
        sceneObject()->transform().localPosition += motion;
    }

    // While stunned no animation is requested here, so the damage animation started by the hit is
    // not replaced.
    if (!IsStan()) {
        if (moveDirection.z > 0.0f)
            Animation_Run();
        else
            Animation_Idle();
    }
    // The clip speeds up along with the runner, for example 1.2 * 1.5 = 1.8. Any standing runner,
    // stunned ones included, gets the idle speed.
    AnimationSpeed(moveDirection.z > 0.0f ? fSpeedMultiple * combo : kIdleAnimationSpeed);
}

// False without a controller, so such a model can neither change lanes nor jump.
bool RunnerController::isGrounded() const {
    auto* c = controller.get();
    return c && c->isGrounded();
}

void RunnerController::MoveToLeft() {
    if (IsStan() || !isGrounded()) return;
    // The target stays within MinLane; at the outermost lane the key has no effect.
    if (targetLane > MinLane) --targetLane;
}

void RunnerController::MoveToRight() {
    if (IsStan() || !isGrounded()) return;
    if (targetLane < MaxLane) ++targetLane;
}

void RunnerController::Jump() {
    if (IsStan() || !isGrounded()) return;
    moveDirection.y = speedJump;
    Animation_Jump();
}

// Needs energy, remaining time and a game that is not over; without a game manager the runner
// stands.
bool RunnerController::IsRunning() const {
    auto* game = GameControlMgr::Instance();
    return game && game->fEnergy > 0.0f && game->fGameTime > 0.0f && !game->IsGameOver();
}

// Stuns like an obstacle hit but takes no life.
void RunnerController::Damaged() {
    recoverTime = StunDuration;
    Animation_Damage();
}

void RunnerController::OnControllerHit(const engine::ControllerHit& hit) {
    // Contacts during a stun are ignored, so one collision that is reported repeatedly costs a
    // single life.
    if (IsStan()) return;
    engine::SceneObject* other = hit.other;
    if (!other || !other->isAlive() || other->tag() != "Robo") return;
    life -= 1;
    recoverTime = StunDuration;
    Animation_Damage();
    // The obstacle is removed so that it cannot hit again when the stun ends. After the third hit
    // life is 0 and the runner stays stunned.
    other->destroy();
    Debug::Log(fmt::format("hit robo life : {}", life));
}

void RunnerController::setAnimation(int id) {
    if (auto* a = findAnimator()) a->setInteger(kAnimationParameter, id);
}

void RunnerController::Animation_Idle() { setAnimation(kIdle); }
void RunnerController::Animation_Run() { setAnimation(kRun); }
void RunnerController::Animation_Jump() { setAnimation(kJump); }
void RunnerController::Animation_Damage() { setAnimation(kDamage); }
void RunnerController::Animation_Attack() { setAnimation(kAttack); }

void RunnerController::Animation_Run_By_Speed(float _speed) {
    setAnimation(kRun);
    AnimationSpeed(_speed);
}

void RunnerController::AnimationSpeed(float _speed) {
    if (auto* a = findAnimator()) a->speed = _speed;
}

namespace {
RunnerController::AttackHitHook& attackHitHook() {
    static engine::RunScoped<RunnerController::AttackHitHook> hook;
    return *hook;
}
}  // namespace

// One hook serves all runners; the argument it is called with tells which of them attacked.
void RunnerController::SetAttackHitHook(AttackHitHook hook) { attackHitHook() = std::move(hook); }

void RunnerController::CharacterHitFromAniEvent() {
    Debug::Log("CharacterHitFromAniEvent");
    // A copy, so that a hook that replaces itself finishes its call.
    if (AttackHitHook hook = attackHitHook()) hook(*this);
}
