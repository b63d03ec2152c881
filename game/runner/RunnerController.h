#pragma once
// Moves one runner model: on the track of the game scene (world mode) or standing and playing
// animations on menus and in the battle (display mode). Forward is world +z; lane k is centred
// at world x = k.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

namespace engine {
class CharacterController;
class Animator;
struct ControllerHit;
}  // namespace engine

class RunnerController : public ComponentBase {
public:
    static constexpr int MinLane = -2;
    static constexpr int MaxLane = 2;
    static constexpr float LaneWidth = 1.0f;
    static constexpr int DefaultLife = 3;
    static constexpr float StunDuration = 1.0f;

    // Values of the animator's integer parameter "animation".
    enum AnimationId { kDamage = 5, kIdle = 8, kAttack = 9, kRun = 13, kJump = 16 };

    void start() override;
    void update() override;

    int Life() const { return life; }
    bool IsStan() const { return recoverTime > 0.0f || life <= 0; }
    bool AnimatorIsPlaying();
    bool AnimatorIsPlaying(std::string_view _name);
    void Process_UI();
    void Process_World();
    void MoveToLeft();
    void MoveToRight();
    void Jump();
    bool IsRunning() const;
    void Damaged();
    void Animation_Idle();
    void Animation_Run();
    void Animation_Jump();
    void Animation_Damage();
    void Animation_Attack();
    void Animation_Run_By_Speed(float _speed);
    void AnimationSpeed(float _speed);
    // The attack clip's hit event: handed to the hook, if one is set.
    void CharacterHitFromAniEvent();
    // Who takes the attack clips' hits. The battle sets it when its match state is made, so the
    // runner needs nothing of the battle; until then (and in every new run) a hit does nothing.
    using AttackHitHook = std::function<void(RunnerController& attacker)>;
    static void SetAttackHitHook(AttackHitHook hook);
    // An obstacle contact reported by the character controller.
    void OnControllerHit(const engine::ControllerHit& hit);

    bool isForceRun() const { return m_isForceRun; }
    void setForceRun(bool v) { m_isForceRun = v; }
    bool isPlayer() const { return m_isPlayer; }
    void setPlayer(bool v) { m_isPlayer = v; }
    bool isDisplayUI() const { return m_isDisplayUI; }
    void setDisplayUI(bool v) { m_isDisplayUI = v; }
    // Standing on something after the last move.
    bool isGrounded() const;

    engine::Handle<engine::CharacterController> controller;
    engine::Handle<engine::Animator> animator;
    glm::vec3 moveDirection{1.0f, 1.0f, 1.0f};
    int targetLane = 0;
    int life = DefaultLife;
    float recoverTime = 0.0f;
    float fSpeedMultiple = 1.0f;
    // Template values: a lane change settles in about 0.25 s, a jump rises about 1.2 m and
    // lands after about 0.7 s.
    float gravity = 19.6f;
    float speedZ = 0.0f;
    float speedX = 12.0f;
    float speedJump = 6.86f;
    float accelerationZ = 10.0f;
    bool m_isDisplayUI = false;
    bool m_isForceRun = false;
    bool m_isPlayer = true;

private:
    void findController();
    engine::Animator* findAnimator();
    // An animation was asked for that the animator has not switched to yet.
    bool AnimationPending();
    void setAnimation(int id);

    engine::Handle<engine::CharacterController> m_hitHooked;
    engine::Handle<engine::Animator> m_eventHooked;
};
