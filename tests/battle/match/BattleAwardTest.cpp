// The award window over a seeded run: the bag's 70/20/9/1 over 100 victories and its refill,
// the points' ranges, a defeat drawing nothing, and the character award when every character is
// already owned or the won one has no sprite.

#include <gtest/gtest.h>

#include <map>

#include "tests/battle/match/MatchFixture.h"
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"

using namespace matchtest;

namespace {

// Opens an award window for a chosen battle result and measures what it gives as the change in
// points, medals and owned characters. The bag of presents outlives the windows, so each victory
// goes on from what the last one left in it. The templates must be registered before award()
// instantiates the window by its path. A test steers the outcome through the battle result, the
// characters' owned flags and the bag's list.
struct AwardFixture : ::testing::Test {
    engine::testing::Harness h{shippedContent("battle-award")};
    Managers managers{h};
    BattleManager* state = nullptr;
    BattleAwardManager* bag = nullptr;
    SceneObject* canvas = nullptr;

    void SetUp() override {
        registerBattleMatchTemplates(h.runtime().templates());
        state = SceneObject::create("BattleManager")->addComponent<BattleManager>();
        bag = SceneObject::create("BattleAwardManager")->addComponent<BattleAwardManager>();
        canvas = engine::ui::canvas("Canvas", 0);
        // After this frame the bag must hold its full 100 presents, which the first test checks
        // before any award.
        h.frame();
    }

    int owned() {
        int n = 0;
        for (const auto& c : managers.characters->GetCharacterList()) n += c->buy ? 1 : 0;
        return n;
    }

    struct Granted {
        int points = 0, medals = 0, characters = 0;
        bool characterShown = false;
    };
    // One award window for this outcome, started and closed again.
    Granted award(BattleResult result) {
        // Set before the window is made, so that the award made during its start is for this
        // result.
        state->m_battleResult = result;
        const int points = managers.money->point();
        const int medals = managers.money->medal();
        // Points, medals and characters carry over from one award to the next, so the totals are
        // taken first and only the differences are returned.
        const int before = owned();
        SceneObject* window = h.runtime().templates().instantiate("Prefabs/Battle/BattleAward", canvas);
        h.frame();
        auto* model = window->getComponent<GameModelBattleAward>();
        // Read while the window still exists; the model goes with it when it is destroyed below.
        Granted g{managers.money->point() - points, managers.money->medal() - medals, owned() - before,
                  model->m_goPresent_Character.get()->activeSelf()};
        window->destroy();
        h.frame();
        return g;
    }
};

}  // namespace

TEST_F(AwardFixture, AHundredVictoriesGiveSeventyTwentyNineAndOneThenTheBagRefills) {
    ASSERT_EQ(bag->m_listBattleAwardPresent.size(), 100u);
    std::map<std::string, int> kinds;
    for (int i = 0; i < 100; ++i) {
        const Granted g = award(BattleResult::Victory);
        EXPECT_GE(g.points, 50);
        EXPECT_LE(g.points, 100);
        // The character is tested first because that award also brings two medals and would
        // otherwise count as plain "two medals". An award that fits no branch is left out of the
        // map, and the comparison below then fails.
        if (g.characters == 1) ++kinds["two medals and a character"];
        else if (g.medals == 2) ++kinds["two medals"];
        else if (g.medals == 1) ++kinds["one medal"];
        else if (g.medals == 0) ++kinds["points only"];
        if (g.characters == 1) {
            EXPECT_EQ(g.medals, 2);
            EXPECT_TRUE(g.characterShown);
        }
    }
    // Exact counts hold for every seed: the 100 presents are drawn without being put back, so only
    // their order is random.
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"points only", 70}, {"one medal", 20}, {"two medals", 9}, {"two medals and a character", 1}}));
    EXPECT_TRUE(bag->m_listBattleAwardPresent.empty());
    award(BattleResult::Victory);
    // The refill comes with the next draw, not when the bag runs empty: 100 new presents less the
    // one just drawn.
    EXPECT_EQ(bag->m_listBattleAwardPresent.size(), 99u) << "the 101st victory starts a fresh bag";
}

TEST_F(AwardFixture, ADefeatGivesFiveToTwentyPointsAndDrawsNothing) {
    for (int i = 0; i < 30; ++i) {
        const Granted g = award(BattleResult::Defeat);
        EXPECT_GE(g.points, 5);
        EXPECT_LE(g.points, 20);
        EXPECT_EQ(g.medals, 0);
        EXPECT_EQ(g.characters, 0);
    }
    // Still full after thirty defeats, so none of them took a present.
    EXPECT_EQ(bag->m_listBattleAwardPresent.size(), 100u);
}

TEST_F(AwardFixture, TheCharacterAwardGivesOneNotOwnedCharacterOrOnlyTheMedals) {
    struct Case {
        const char* name;
        bool everyOneOwned;
        bool dropSprites;
        int expectCharacters;
        bool expectShown;
    };
    const Case cases[] = {
        {"every character owned", true, false, 0, false},
        {"one left to win", false, false, 1, true},
        {"the one left has no sprite", false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& list = managers.characters->GetCharacterList();
        // Unless all are owned, every character but the last is: of three, the first two are owned
        // and the third is left to win.
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->buy = c.everyOneOwned || i + 1 < list.size();
        // The changed path is not put back, so this case has to stay last in the table.
        if (c.dropSprites) list.back()->uipath = "no such sprite";
        // With one present in the bag the draw is certain to be the character award.
        bag->m_listBattleAwardPresent = {BattleAwardPresentType::Type4};
        const Granted g = award(BattleResult::Victory);
        EXPECT_EQ(g.medals, 2);
        EXPECT_GE(g.points, 50);
        EXPECT_EQ(g.characters, c.expectCharacters);
        EXPECT_EQ(g.characterShown, c.expectShown);
        // Holds in every case: the last character was owned already or has just been won, even
        // when there was no sprite to show.
        EXPECT_TRUE(list.back()->buy);
    }
}
