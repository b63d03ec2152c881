/*
 * Holds the user's counters in memory and mirrors them in the preference store. onCreate reads
 * them, applies the first-run and new-day rules and writes the result back; after that the
 * changing methods update a member and call SaveMoneyData. The speed multiplier is not stored:
 * ApplySpeedLevel derives it from the level, so it must run after the level changes.
 */
#include "data/money/QVMoneyManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Preferences.h"
#include "framework/logging/Debug.h"

namespace {

// Written out rather than computed, so each entry is the float nearest to 1.0 + 0.1 x (level - 1).
constexpr std::array<float, 20> kSpeedMultipleByLevel = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f,
                                                         1.7f, 1.8f, 1.9f, 2.0f, 2.1f, 2.2f, 2.3f,
                                                         2.4f, 2.5f, 2.6f, 2.7f, 2.8f, 2.9f};
constexpr float kSpeedMultipleOutOfTable = 3.0f;

engine::Preferences& prefs() { return engine::Runtime::current().prefs(); }

}  // namespace

void QVMoneyManager::onCreate() {
    Debug::Log("QVMoneyManager is Awake");
    // A later copy leaves here with its default values, before it can load or write them over the
    // stored ones.
    if (m_instatnce.get()) return;
    Debug::LogWarning("m_instatnce == null");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;

    engine::Preferences& p = prefs();
    m_nMedal = p.getInt(kKeyMedal, 0);
    m_nPoint = p.getInt(kKeyPoint, 0);
    // Must be read before the save at the end of onCreate, which replaces the stored day with
    // today. A day of the month is never 0, so 0 can stand for no stored day.
    const int storedDay = p.getInt(kKeyDay, 0);
    m_nToday = engine::WallClock::shared().dayOfMonth();

    // No stored day: nothing has ever been saved, so this is the first run.
    if (storedDay == 0) {
        m_isNeedPrologue = true;
        // The gift comes once: the save below stores a day, and the next start no longer counts as
        // a first run.
        if (m_nMedal == 0) m_nMedal = 10;
    }
    // Only the day of the month is compared: the same day of a later month keeps the count.
    m_nViewAdCount = storedDay == m_nToday ? p.getInt(kKeyViewAdCount, 0) : 0;

    const int storedLevel = p.getInt(kKeySpeedLevel, 0);
    // Covers an absent key, which reads as 0, as well as negative values.
    m_nSpeedLevel = storedLevel < 2 ? 1 : storedLevel;
    ApplySpeedLevel();

    Debug::Log("medal : " + std::to_string(m_nMedal));
    Debug::Log("point : " + std::to_string(m_nPoint));

    m_nStarCount = p.getInt(kKeyStarCount, 0);
    m_nIsAdCoolTimeOver = p.getInt(kKeyAdCoolTimeOver, 1);
    SaveMoneyData();
}

void QVMoneyManager::AddMedal(int nAddMedal) {
    m_nMedal += nAddMedal;
    SaveMoneyData();
}

void QVMoneyManager::UseMedal(int nUseMedal) {
    // Spending the exact balance is allowed: 10 of 10 medals leaves 0. Nothing is returned, so a
    // caller that must know whether the spend went through compares the balance itself.
    if (m_nMedal < nUseMedal) return;
    m_nMedal -= nUseMedal;
    SaveMoneyData();
}

void QVMoneyManager::AddPoint(int nAddPoint) {
    m_nPoint += nAddPoint;
    SaveMoneyData();
}

void QVMoneyManager::UsePoint(int nUsePoint) {
    if (m_nPoint < nUsePoint) return;
    m_nPoint -= nUsePoint;
    SaveMoneyData();
}

void QVMoneyManager::AddStar(int nAddStar) {
    // The surplus is lost: 28 stars plus 5 gives 30.
    m_nStarCount = std::min(m_nStarCount + nAddStar, kMaxStarCount);
    SaveMoneyData();
}

void QVMoneyManager::UseStar(int nUseStar) {
    if (m_nStarCount < nUseStar) return;
    m_nStarCount -= nUseStar;
    SaveMoneyData();
}

void QVMoneyManager::SetSpeedLevel(int nLevel) {
    // Limits the top end only: 25 becomes 20, which gives the multiplier 2.9.
    m_nSpeedLevel = std::min(nLevel, m_nMaxSpeedLevel);
    SaveMoneyData();
    ApplySpeedLevel();
}

void QVMoneyManager::SetAdCoolTimeOver(int nIsSet) {
    m_nIsAdCoolTimeOver = nIsSet;
    SaveMoneyData();
}

void QVMoneyManager::AddViewAdCount(int nAdd) {
    m_nViewAdCount += nAdd;
    SaveMoneyData();
}

void QVMoneyManager::ResetValue() {
    m_nMedal = 0;
    m_nPoint = 0;
    SaveMoneyData();
}

void QVMoneyManager::ApplySpeedLevel() { m_fSpeedMultiple = GetSpeedMultiple_ByCharacterLevel(m_nSpeedLevel); }

float QVMoneyManager::GetSpeedMultiple_ByCharacterLevel(int characterLevel) const {
    if (characterLevel < 1 || characterLevel > static_cast<int>(kSpeedMultipleByLevel.size()))
        return kSpeedMultipleOutOfTable;
    // Levels count from 1 and the array from 0: level 3 reads index 2, which is 1.2.
    return kSpeedMultipleByLevel[static_cast<std::size_t>(characterLevel - 1)];
}

void QVMoneyManager::SaveMoneyData() {
    engine::Preferences& p = prefs();
    p.setInt(kKeyMedal, m_nMedal);
    p.setInt(kKeyPoint, m_nPoint);
    p.setInt(kKeyDay, m_nToday);
    p.setInt(kKeyViewAdCount, m_nViewAdCount);
    p.setInt(kKeySpeedLevel, m_nSpeedLevel);
    p.setInt(kKeyStarCount, m_nStarCount);
    p.setInt(kKeyAdCoolTimeOver, m_nIsAdCoolTimeOver);
    p.save();
}
