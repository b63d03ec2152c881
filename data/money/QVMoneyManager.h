#pragma once
// The user's counters: medals, points, the stars held for the sticker board, the speed level
// with its multiplier, today's rewarded videos, the video cool-down flag and the first-run
// flag. Placed in the loading scene; the first copy registers, loads from the preference store
// at creation, and every change writes all seven keys followed by one explicit save. It sends
// no change notices: callers read the values whenever they need them.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class QVMoneyManager : public engine::Component {
public:
    static constexpr const char* kKeyMedal = "word_medal";
    static constexpr const char* kKeyPoint = "word_point";
    static constexpr const char* kKeyDay = "word_day";
    static constexpr const char* kKeyViewAdCount = "view_ad_count";
    static constexpr const char* kKeySpeedLevel = "speed_level";
    static constexpr const char* kKeyStarCount = "star_count";
    static constexpr const char* kKeyAdCoolTimeOver = "ad_cooltime_over";
    static constexpr int kMaxStarCount = 30;

    // Null until the first copy has been created.
    static QVMoneyManager* Instance() { return m_instatnce.get(); }

    // Every copy logs "QVMoneyManager is Awake"; only the first registers and loads.
    void onCreate() override;

    void AddMedal(int nAddMedal);
    // Spends are refused (nothing changes, nothing is written) when the balance is short.
    void UseMedal(int nUseMedal);
    void AddPoint(int nAddPoint);
    void UsePoint(int nUsePoint);
    // Never above 30 stars.
    void AddStar(int nAddStar);
    void UseStar(int nUseStar);
    // At most m_nMaxSpeedLevel.
    void SetSpeedLevel(int nLevel);
    // 1: the cool-down is over; 0: it runs.
    void SetAdCoolTimeOver(int nIsSet);
    void AddViewAdCount(int nAdd);
    // Medals and points to 0.
    void ResetValue();
    void ApplySpeedLevel();
    // 1.0 at level 1, 0.1 more per level up to 2.9 at level 20; 3.0 outside 1 to 20.
    float GetSpeedMultiple_ByCharacterLevel(int characterLevel) const;
    void SaveMoneyData();

    int medal() const { return m_nMedal; }
    int point() const { return m_nPoint; }
    float baseSpeed() const { return m_fBaseSpeed; }
    int speedLevel() const { return m_nSpeedLevel; }
    int maxSpeedLevel() const { return m_nMaxSpeedLevel; }
    float speedMultiple() const { return m_fSpeedMultiple; }
    int starCount() const { return m_nStarCount; }
    int viewAdCount() const { return m_nViewAdCount; }
    int maxViewAdCount() const { return m_nMaxViewAdCount; }
    bool isNeedPrologue() const { return m_isNeedPrologue; }
    int adCoolTimeOver() const { return m_nIsAdCoolTimeOver; }

private:
    static inline engine::Handle<QVMoneyManager> m_instatnce;
    int m_nMedal = 0;
    int m_nPoint = 0;
    // The day of the month when the instance was made; its saves keep writing that day.
    int m_nToday = 0;
    int m_nMaxSupplyMedalCount = 5;
    float m_fBaseSpeed = 5.0f;
    int m_nSpeedLevel = 1;
    int m_nMaxSpeedLevel = 20;
    float m_fSpeedMultiple = 1.0f;
    int m_nStarCount = 0;
    int m_nViewAdCount = 0;
    int m_nMaxViewAdCount = 30;
    int m_nIsAdCoolTimeOver = 1;
    bool m_isNeedPrologue = false;
};
