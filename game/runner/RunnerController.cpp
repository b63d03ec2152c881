#include "game/runner/RunnerController.h"

#include "game/play/GameControlMgr.h"

// Placeholder bodies; the runner world fills them in.
void RunnerController::start() {}
void RunnerController::update() {}
bool RunnerController::AnimatorIsPlaying() { return false; }
bool RunnerController::AnimatorIsPlaying(std::string_view) { return false; }
void RunnerController::Process_UI() {}
void RunnerController::Process_World() {}
void RunnerController::MoveToLeft() {}
void RunnerController::MoveToRight() {}
void RunnerController::Jump() {}
bool RunnerController::IsRunning() const {
    auto* game = GameControlMgr::Instance();
    return game && game->fEnergy > 0.0f && game->fGameTime > 0.0f && !game->IsGameOver();
}
void RunnerController::Damaged() { recoverTime = StunDuration; }
void RunnerController::Animation_Idle() {}
void RunnerController::Animation_Run() {}
void RunnerController::Animation_Jump() {}
void RunnerController::Animation_Damage() {}
void RunnerController::Animation_Attack() {}
void RunnerController::Animation_Run_By_Speed(float) {}
void RunnerController::AnimationSpeed(float) {}
void RunnerController::CharacterHitFromAniEvent() {}
