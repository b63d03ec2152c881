#include "game/play/GameControlMgr.h"

#include <algorithm>

// Placeholder bodies; the game controller fills them in.
void GameControlMgr::onCreate() { m_instatnce = this; }
void GameControlMgr::start() {}
void GameControlMgr::update() {}
void GameControlMgr::AddEnergy(float amount) { fEnergy = std::min(fEnergy + amount, fMaxEnergy); }
void GameControlMgr::SubEnergy(float amount) { fEnergy = std::max(fEnergy - amount, 0.0f); }
void GameControlMgr::ApplyEnergyBar(float) {}
void GameControlMgr::ComboCompleteStart() {
    fComboSpeed = 2.0f;
    fComboTime = 3.0f;
}
void GameControlMgr::CheckCombo() {}
bool GameControlMgr::IsGameOver() const {
    return gameState == GAME_STATE::GAME_RESULT || gameState == GAME_STATE::GAME_RESULT_WAIT ||
           gameState == GAME_STATE::GAME_FINISH;
}
float GameControlMgr::GetDistanceByStarCount(int) const { return 500.0f; }
void GameControlMgr::GameStartValueInit() {}
void GameControlMgr::PrepareWord() {}
void GameControlMgr::OnButtonPause(ButtonPointerDown*) {}
void GameControlMgr::ShowGamePause() {}
void GameControlMgr::ShowBlackScreen() {}
void GameControlMgr::Display_Ready() {}
void GameControlMgr::Display_Go() {}
void GameControlMgr::ApplySpeechBubble(const std::string&) {}
void GameControlMgr::SetSpeechBubbleText_Start() {}
int GameControlMgr::CalcScore() const { return 0; }
void GameControlMgr::CheckScore() {}
void GameControlMgr::ApplyTimeBar(float) {}
void GameControlMgr::SaveGameResultAndShow() {}
int GameControlMgr::GetRewardStarCount() { return 0; }
