#pragma once
// The battle award. `BattleAwardManager` keeps the bag that decides a victory's award kind: of
// every 100 victories of a run, 70 give points only, 20 one medal, 9 two medals and 1 two medals
// and a character not yet owned. `GameModelBattleAward` is the award window: it decides, shows
// and grants the award once, when it starts; closing it leaves the match for the lobby.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

namespace battle {

LEXI_ENUM(BattleAwardPresentType, int, Type1 = 0, Type2 = 1, Type3 = 2, Type4 = 3)

// Draws an integer in [a, b); the run's seeded source unless a test sets another.
using RandomRange = std::function<int(int, int)>;

class BattleAwardManager : public ComponentBase {
public:
    static BattleAwardManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    BattleAwardPresentType GetBattleAwardPresent();
    void ListInit();

    std::vector<BattleAwardPresentType> m_listBattleAwardPresent;
    static inline engine::Handle<BattleAwardManager> m_instatnce;
};

class GameModelBattleAward : public ComponentBase {
public:
    static GameModelBattleAward* Instance() { return m_instatnce.get(); }
    void onCreate() override;
    void start() override;

    void SetPresent_Victory();
    void SetPresent_Defeat();
    engine::SpriteRef GetBuyCharacterThumbnail();
    void OnCloseClicked();
    void Close() {}

    // What the window granted, for the log and the tests.
    int grantedPoints() const { return m_nGrantedPoints; }
    int grantedMedals() const { return m_nGrantedMedals; }

    engine::Handle<engine::SceneObject> m_goBG_Victory;
    engine::Handle<engine::SceneObject> m_goBG_Defeat;
    engine::Handle<engine::SceneObject> m_goPresent_Medal;
    engine::Handle<engine::SceneObject> m_goPresent_Point;
    engine::Handle<engine::SceneObject> m_goPresent_Character;
    engine::Handle<engine::SceneObject> m_goPresent_Point_Defeat;
    engine::Handle<engine::SceneObject> m_goCry;
    engine::Handle<engine::Text> m_textCount_Medal;
    engine::Handle<engine::Text> m_textCount_Point;
    engine::Handle<engine::Text> m_textCount_Point_Defeat;
    engine::Handle<engine::Image> m_imageCharacter;

    static inline engine::Handle<GameModelBattleAward> m_instatnce;

private:
    int m_nGrantedPoints = 0;
    int m_nGrantedMedals = 0;
};

// The shuffle of the bag and of the characters left to win: for n from the length down to 2,
// swap item n - 1 with a uniformly drawn item of [0, n).
template <class T>
void ShuffleInPlace(std::vector<T>& list, const RandomRange& range) {
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        const int i = range(0, n);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(n - 1)]);
    }
}

}  // namespace battle
