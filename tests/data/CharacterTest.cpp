// Runner characters: where the list comes from ("Character.xml" over "Table/Character"), what a
// save writes, the selection after reading, buying, levelling and selecting, lookups by type,
// and the sprites registered under the characters' names.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/characters/CharacterDataManager.h"
#include "data/characters/Tbl_Character.h"
#include "data/money/QVMoneyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ResourceStore.h"
#include "engine/testing/Harness.h"
#include "tests/engine/StorageTestSupport.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

namespace fs = std::filesystem;

// The resource root for most tests here. Its table lists four characters, and it has sprite images
// for two of the names.
const fs::path kCharacters = fs::path(LEXI_TEST_FIXTURES) / "data/characters";

HarnessOptions withTable(const fs::path& resources = kCharacters, const fs::path& dataDir = {}) {
    HarnessOptions o;
    o.resources = resources;
    o.dataDir = dataDir;
    return o;
}

// Counts log lines by their beginning, for messages whose tail varies, such as the reason after
// "load error : ". Passing 0 to rfind tests position 0 alone, so a prefix found later in a line
// does not count.
std::size_t countStartingWith(const Harness& h, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& line : h.logTexts()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// The flags and the speed are taken as text, so that a case can write values the reader must
// refuse, such as "yes" or "fast". Nothing is escaped for XML, so arguments must not contain
// quotes or markup. The one uipath also fills modelpath.
std::string characterElement(const std::string& type, const char* select, const char* buy, int buypoint, int level,
                             const char* basespeed, const std::string& uipath) {
    return "  <character type=\"" + type + "\" select=\"" + select + "\" buy=\"" + buy + "\" buypoint=\"" +
           std::to_string(buypoint) + "\" level=\"" + std::to_string(level) + "\" basespeed=\"" + basespeed +
           "\" uipath=\"" + uipath + "\" modelpath=\"" + uipath + "\"/>\n";
}

std::string listXml(const std::vector<std::string>& elements) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<characterlist>\n";
    for (const auto& e : elements) text += e;
    return text + "</characterlist>\n";
}

// Reduces a list to the names that identify its characters, so that one comparison checks length,
// order and content together.
std::vector<std::string> uipathsOf(const std::vector<std::shared_ptr<CharacterData>>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->uipath);
    return out;
}

std::vector<bool> selectFlags(const std::vector<std::shared_ptr<CharacterData>>& list) {
    std::vector<bool> out;
    for (const auto& c : list) out.push_back(c->select);
    return out;
}

engine::SpriteRef namedSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Builds new objects on each call, so comparing pointers tells two sets apart. The "made " prefix
// also separates them from sprites loaded from the resources, which carry the plain name, such as
// "woopa".
std::vector<engine::SpriteRef> seventeenSprites() {
    std::vector<engine::SpriteRef> sprites;
    for (const char* name : CharacterDataManager::kSpriteNames) sprites.push_back(namedSprite(std::string("made ") + name));
    return sprites;
}

// The folder is declared before the harness and is therefore destroyed after it, so the runtime
// never outlives the files it works on.
struct CharacterTest : ::testing::Test {
    // One data folder for the whole test, so that a restart sees what the run before wrote.
    storage_test::TempDir dir;
    std::unique_ptr<Harness> h = std::make_unique<Harness>(withTable(kCharacters, dir.path()));

    void restart(const fs::path& resources = kCharacters) {
        // Assigning alone would build the second harness while the first still lived, because the
        // right-hand side is evaluated before the old object is released. Managers obtained
        // earlier are gone after this call, so tests fetch them anew.
        h.reset();  // one runtime at a time
        h = std::make_unique<Harness>(withTable(resources, dir.path()));
    }
    // A first start: an empty data folder.
    void restartAfresh(const fs::path& resources = kCharacters) {
        // The old runtime goes before the folder is emptied, so nothing it might write while
        // shutting down can leak into the fresh start.
        h.reset();
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
        h = std::make_unique<Harness>(withTable(resources, dir.path()));
    }
    engine::DataFolder& folder() { return h->runtime().dataFolder(); }
    // Added the way the loading scene adds it: the sprites are set before the creation notice.
    CharacterDataManager* create(std::vector<engine::SpriteRef> sprites = seventeenSprites()) {
        // The batch holds back the creation notice until it goes out of scope on return. The
        // sprites are therefore in place when the manager wakes, and the caller receives a manager
        // that has already read its list.
        engine::Runtime::CreationBatch batch(h->runtime());
        auto* m = SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
        m->SetSpriteArray(std::move(sprites));
        return m;
    }
    QVMoneyManager* moneyWithPoints(int points) {
        // The preferences are filled before the component is added, because the manager takes its
        // balance from them when it is created.
        h->runtime().prefs().setInt("word_day", 1);
        h->runtime().prefs().setInt("word_point", points);
        return SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
    }
    std::vector<std::string> setAside() {
        std::vector<std::string> out;
        for (const auto& name : folder().list())
            if (name.rfind("Character.xml.bad-", 0) == 0) out.push_back(name);
        return out;
    }
};

// The table's order. The types are "0", "03", "3" and "12", and the table marks both box_man and
// knight as selected, which several tests below depend on.
const std::vector<std::string> kFixtureOrder = {"box_man", "king", "knight", "woopa"};

}  // namespace

TEST_F(CharacterTest, AFirstStartReadsTheResourceTableAndTheFirstSaveWritesIt) {
    CharacterDataManager* m = create();
    ASSERT_EQ(CharacterDataManager::Instance(), m);
    EXPECT_TRUE(h->logged("CharacterDataManager is Awake"));
    EXPECT_TRUE(h->logged("m_instatnce == null"));
    const auto& list = m->GetCharacterList();
    ASSERT_EQ(uipathsOf(list), kFixtureOrder);
    EXPECT_EQ(list[2]->character_type, "3");
    EXPECT_TRUE(list[2]->buy);  // "TRUE"
    EXPECT_EQ(list[2]->buypoint, 150);
    EXPECT_EQ(list[2]->level, 2);
    EXPECT_EQ(list[2]->basespeed, 6.25f);
    EXPECT_EQ(list[2]->modelpath, "knight");
    // Reading writes nothing.
    EXPECT_FALSE(folder().exists("Character.xml"));

    // The list holds shared pointers to the manager's own records, so this edit is what the next
    // save writes.
    list[1]->level = 4;
    ASSERT_TRUE(m->SaveCharacterData());
    // The whole file is compared byte by byte. The type is kept as text, so "03" does not become
    // "3", and flags are written as "True" and "False" whatever their case was when read. Both
    // box_man and knight keep select="True", since reading two selected characters clears neither
    // flag.
    EXPECT_EQ(folder().readFile("Character.xml"),
              std::optional<std::string>(
                  "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<characterlist>\n"
                  "  <character type=\"0\" select=\"True\" buy=\"True\" buypoint=\"0\" level=\"1\" basespeed=\"5\" "
                  "uipath=\"box_man\" modelpath=\"box_man\" />\n"
                  "  <character type=\"03\" select=\"False\" buy=\"False\" buypoint=\"100\" level=\"4\" basespeed=\"5.5\" "
                  "uipath=\"king\" modelpath=\"king\" />\n"
                  "  <character type=\"3\" select=\"True\" buy=\"True\" buypoint=\"150\" level=\"2\" basespeed=\"6.25\" "
                  "uipath=\"knight\" modelpath=\"knight\" />\n"
                  "  <character type=\"12\" select=\"False\" buy=\"False\" buypoint=\"900\" level=\"1\" "
                  "basespeed=\"6.125\" uipath=\"woopa\" modelpath=\"woopa\" />\n"
                  "</characterlist>\n"));
}

TEST_F(CharacterTest, TheFileTakesPrecedenceOverTheResourceTable) {
    CharacterDataManager* m = create();
    m->GetCharacterList()[3]->buy = true;
    m->GetCharacterList()[3]->level = 7;
    ASSERT_TRUE(m->SaveCharacterData());

    // The resource table is still present with its own values, so a level of 7 for woopa can come
    // from the file alone.
    restart();
    m = create();
    ASSERT_EQ(uipathsOf(m->GetCharacterList()), kFixtureOrder);
    EXPECT_TRUE(m->GetCharacterList()[3]->buy);
    EXPECT_EQ(m->GetCharacterList()[3]->level, 7);

    // A file with other characters than the table's is read as it is.
    ASSERT_TRUE(folder().writeFileAtomic(
        "Character.xml", listXml({characterElement("40", "False", "True", 5, 3, "7.5", "vam"),
                                  characterElement("41", "True", "True", 6, 1, "8", "wizard")})));
    restart();
    m = create();
    EXPECT_EQ(uipathsOf(m->GetCharacterList()), (std::vector<std::string>{"vam", "wizard"}));
    // The selection is taken from the file as well: wizard is the one marked there, at index 1.
    EXPECT_EQ(m->selectCharacterData(), m->GetCharacterList()[1]);
}

TEST_F(CharacterTest, AWrittenListReadsBackTheSame) {
    // The values cover a whole number, fractions that binary floats cannot hold exactly (0.1,
    // 123.4567) and one small enough to invite an exponent. The writer must give the short decimal
    // form and still read back to the identical float.
    const std::vector<float> speeds = {5.0f, 0.1f, 6.125f, 123.4567f, 1e-3f};
    const std::vector<std::string> writtenSpeeds = {"5", "0.1", "6.125", "123.4567", "0.001"};
    // Without a resource table the list starts empty, so the five entries added below are all it
    // contains.
    restart(kCharacters / "no-such-folder");
    Tbl_Character table("Character.xml", "Table/Character");
    // Each entry gets a different mix of values. For i = 2 that is type "2", selected, owned,
    // price 2000, level 3 and speed 6.125; i = 0 has type "007" to show that leading zeros
    // survive.
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        auto c = std::make_shared<CharacterData>();
        c->character_type = i == 0 ? "007" : std::to_string(i);
        c->select = i == 2;
        c->buy = i % 2 == 0;
        c->buypoint = static_cast<int>(i) * 1000;
        c->level = static_cast<int>(i) + 1;
        c->basespeed = speeds[i];
        c->uipath = CharacterDataManager::kSpriteNames[i];
        c->modelpath = std::string("model_") + CharacterDataManager::kSpriteNames[i];
        table.m_listCharacter.push_back(c);
    }
    ASSERT_TRUE(table.Save());

    // The runtime is replaced, so the second table can be filled from the file alone. The first
    // one is used from here on just for its entries in memory.
    restart(kCharacters / "no-such-folder");
    Tbl_Character back("Character.xml", "Table/Character");
    ASSERT_EQ(back.listCharacter().size(), speeds.size());
    // The file is also parsed directly, because equal floats do not prove the written form: a
    // longer text such as 0.100000001 would read back to the same value as 0.1.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(folder().readFile("Character.xml").value_or("").c_str()));
    auto node = doc.document_element().first_child();
    for (std::size_t i = 0; i < speeds.size(); ++i, node = node.next_sibling()) {
        SCOPED_TRACE(i);
        const auto& was = table.listCharacter()[i];
        const auto& now = back.listCharacter()[i];
        EXPECT_EQ(now->character_type, was->character_type);
        EXPECT_EQ(now->select, was->select);
        EXPECT_EQ(now->buy, was->buy);
        EXPECT_EQ(now->buypoint, was->buypoint);
        EXPECT_EQ(now->level, was->level);
        EXPECT_EQ(now->basespeed, was->basespeed);
        EXPECT_EQ(now->uipath, was->uipath);
        EXPECT_EQ(now->modelpath, was->modelpath);
        EXPECT_EQ(std::string(node.attribute("basespeed").value()), writtenSpeeds[i]);
    }
}

TEST_F(CharacterTest, GetCharacterDataByTypeReadsTheTypeAsANumber) {
    CharacterDataManager* m = create();
    const auto& list = m->GetCharacterList();
    // The stored type is text and is compared by its numeric value, so "03" and "3" both match 3
    // and the first in list order wins. That gives king at index 1, not knight. A number that no
    // entry has, such as 5 or -3, gives null.
    struct Case {
        int type;
        std::shared_ptr<CharacterData> expected;
    };
    // "03" comes before "3" in the list, so it is the one found for 3.
    for (const Case& c : {Case{3, list[1]}, Case{0, list[0]}, Case{12, list[3]}, Case{5, nullptr}, Case{-3, nullptr}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(m->GetCharacterDataByType(c.type), c.expected);
    }
}

TEST_F(CharacterTest, AfterReadingACharacterIsAlwaysSelected) {
    struct Case {
        const char* what;
        std::vector<std::string> file;
        std::optional<std::size_t> selected;
        std::vector<bool> flags;
        // Whether the manager had to choose by itself. It logs that choice, and stays quiet when
        // the file already marked a character.
        bool logged;
    };
    // The first case shows that a stored selection need not be owned: vam has buy="False" and
    // still wins as the later one, and both flags stay set. In the second, box_man is passed over
    // as not owned and king is the first owned. In the third nobody is owned, so index 0 is taken.
    // A fallback choice also sets the character's flag.
    const Case cases[] = {
        {"two selected: the later one",
         {characterElement("0", "True", "True", 0, 1, "5", "box_man"), characterElement("1", "False", "True", 0, 1, "5", "king"),
          characterElement("2", "true", "False", 0, 1, "5", "vam")},
         2,
         {true, false, true},
         false},
        {"none selected: the first owned one",
         {characterElement("0", "False", "False", 0, 1, "5", "box_man"), characterElement("1", "False", "True", 0, 1, "5", "king"),
          characterElement("2", "False", "True", 0, 1, "5", "vam")},
         1,
         {false, true, false},
         true},
        {"none selected, none owned: the first",
         {characterElement("0", "False", "False", 0, 1, "5", "box_man"), characterElement("1", "False", "False", 0, 1, "5", "king")},
         0,
         {true, false},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder and a new log. The file must be written before create(),
        // since the manager reads its list as it wakes.
        restartAfresh();
        ASSERT_TRUE(folder().writeFileAtomic("Character.xml", listXml(c.file)));
        CharacterDataManager* m = create();
        const auto& list = m->GetCharacterList();
        ASSERT_EQ(list.size(), c.file.size());
        EXPECT_EQ(m->selectCharacterData(), list[*c.selected]);
        EXPECT_EQ(selectFlags(list), c.flags);
        EXPECT_EQ(countStartingWith(*h, "no character selected; selected character type "), c.logged ? 1u : 0u);
    }
}

TEST_F(CharacterTest, WithoutFileAndTableThereIsNothingToSelectAndNothingIsWritten) {
    restart(kCharacters / "no-such-folder");
    CharacterDataManager* m = create();
    EXPECT_TRUE(h->logged("resource file not exist : Table/Character"));
    EXPECT_TRUE(m->GetCharacterList().empty());
    EXPECT_EQ(m->selectCharacterData(), nullptr);
    // Saving an empty list is refused and reported as false, so a start without any data leaves no
    // empty file behind to be read next time.
    EXPECT_FALSE(m->SaveCharacterData());
    EXPECT_FALSE(folder().exists("Character.xml"));
}

TEST_F(CharacterTest, ADamagedFileIsSetAsideAndTheResourceTableReadInstead) {
    struct Case {
        const char* what;
        std::string bytes;
        // Whether the bytes are worth keeping: true means that the file is moved to a name
        // beginning with "Character.xml.bad-", false that no such copy appears.
        bool setAside;
    };
    // A fault in a character of the file rejects the file as a whole, whereas in the resource
    // table it costs just the entry concerned, as AMalformedTableEntryIsLeftOut shows. The fourth
    // case lacks modelpath.
    const Case cases[] = {
        {"not XML", "<characterlist><character type=", true},
        {"a speed that is no number", listXml({characterElement("0", "True", "True", 0, 1, "fast", "box_man")}), true},
        {"a flag that is no flag", listXml({characterElement("0", "yes", "True", 0, 1, "5", "box_man")}), true},
        {"a missing attribute",
         "<characterlist><character type=\"0\" select=\"True\" buy=\"True\" buypoint=\"0\" level=\"1\" "
         "basespeed=\"5\" uipath=\"box_man\"/></characterlist>",
         true},
        // Never written by the game; nothing in it to keep.
        {"no characters at all", listXml({}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartAfresh();
        ASSERT_TRUE(folder().writeFileAtomic("Character.xml", c.bytes));
        CharacterDataManager* m = create();
        EXPECT_EQ(uipathsOf(m->GetCharacterList()), kFixtureOrder);
        ASSERT_TRUE(m->selectCharacterData());
        // The table marks box_man and knight, and the later one wins.
        EXPECT_EQ(m->selectCharacterData()->uipath, "knight");
        const auto aside = setAside();
        if (c.setAside) {
            ASSERT_EQ(aside.size(), 1u);
            // The copy must hold the very bytes that could not be read, so the player's data is
            // not lost with the failed load.
            EXPECT_EQ(folder().readFile(aside[0]), std::optional<std::string>(c.bytes));
            EXPECT_EQ(countStartingWith(*h, (h->dataDir() / "Character.xml").string() + " load error : "), 1u);
            EXPECT_FALSE(folder().exists("Character.xml"));
        } else {
            EXPECT_TRUE(aside.empty());
        }
        // The next save writes the resource's list under the name; the damaged one stays aside.
        ASSERT_TRUE(m->SaveCharacterData());
        // With no resource table to fall back on, the order checked next can come from the saved
        // file alone. The copies set aside are then compared again, to show that neither the save
        // nor the new read added or removed one.
        restart(kCharacters / "no-such-folder");
        EXPECT_EQ(uipathsOf(Tbl_Character("Character.xml", "Table/Character").listCharacter()), kFixtureOrder);
        EXPECT_EQ(setAside(), aside);
    }
}

TEST_F(CharacterTest, AMalformedTableEntryIsLeftOut) {
    const fs::path resources = dir.path() / "resources";
    storage_test::writeRaw(resources / "Table/Character.xml",
                           listXml({characterElement("0", "True", "True", 0, 1, "5", "box_man"),
                                    characterElement("1", "False", "False", 10, 1, "quick", "king"),
                                    characterElement("2", "False", "False", 20, 1, "5.2", "vam")}));
    // The root is switched in the running runtime and has to be set before the table is
    // constructed, because the constructor does the reading. There is no Character.xml in the data
    // folder, so the resource is what gets read.
    h->runtime().resources().setRoot(resources);
    Tbl_Character table("Character.xml", "Table/Character");
    EXPECT_EQ(uipathsOf(table.listCharacter()), (std::vector<std::string>{"box_man", "vam"}));
    EXPECT_EQ(countStartingWith(*h, "Table/Character load error : "), 1u);
}

TEST_F(CharacterTest, BuyingSpendsThePriceAndSelectsTheCharacter) {
    CharacterDataManager* m = create();
    // 120 points are enough for king at 100 and too few for woopa at 900.
    QVMoneyManager* money = moneyWithPoints(120);
    const auto& list = m->GetCharacterList();
    const auto king = list[1], woopa = list[3];

    EXPECT_FALSE(m->BuyCharacter(woopa));  // 900 points
    EXPECT_FALSE(m->BuyCharacter(list[0]));  // owned already
    EXPECT_FALSE(m->BuyCharacter(std::make_shared<CharacterData>(*king)));  // not in the list
    // The three refusals above must leave no trace: the points are unchanged, no flag is set and
    // no file is written.
    EXPECT_EQ(money->point(), 120);
    EXPECT_FALSE(woopa->buy);
    EXPECT_FALSE(folder().exists("Character.xml"));

    ASSERT_TRUE(m->BuyCharacter(king));
    // 120 points less the price of 100.
    EXPECT_EQ(money->point(), 20);
    EXPECT_TRUE(king->buy);
    EXPECT_EQ(m->selectCharacterData(), king);
    // Buying also selects. Both flags that came set from the table, box_man's and knight's, are
    // cleared in the same step.
    EXPECT_EQ(selectFlags(list), (std::vector<bool>{false, true, false, false}));
    // Written at once, with the new owner and the new selection.
    restart();
    // Reading the table directly shows what is on disk, without the manager, which would select
    // somebody by itself if no flag were stored.
    Tbl_Character back("Character.xml", "Table/Character");
    EXPECT_TRUE(back.listCharacter()[1]->buy);
    EXPECT_EQ(selectFlags(back.listCharacter()), (std::vector<bool>{false, true, false, false}));
}

TEST_F(CharacterTest, SelectingTakesOnlyAnOwnedCharacterOfTheList) {
    CharacterDataManager* m = create();
    const auto& list = m->GetCharacterList();
    ASSERT_EQ(m->selectCharacterData(), list[2]);
    EXPECT_FALSE(m->SelectCharacter(list[3]));  // not owned
    EXPECT_FALSE(m->SelectCharacter(nullptr));
    EXPECT_EQ(m->selectCharacterData(), list[2]);
    // A refused selection does not save, so after a first start there is still no file.
    EXPECT_FALSE(folder().exists("Character.xml"));

    // The flag of every other character is cleared, also of one that came selected from the table.
    ASSERT_TRUE(m->SelectCharacter(list[0]));
    EXPECT_EQ(m->selectCharacterData(), list[0]);
    EXPECT_EQ(selectFlags(list), (std::vector<bool>{true, false, false, false}));
    restart();
    m = create();
    // The table alone would give knight again, so finding box_man proves that the selection was
    // saved without a separate call.
    EXPECT_EQ(m->selectCharacterData(), m->GetCharacterList()[0]);
}

TEST_F(CharacterTest, LevellingSpendsPointsUpToTheLastLevel) {
    CharacterDataManager* m = create();
    QVMoneyManager* money = moneyWithPoints(50);
    const auto& list = m->GetCharacterList();
    const auto knight = list[2];  // owned, level 2

    // The caller names the price. The balance goes from 50 to 20 and the level from 2 to 3.
    ASSERT_TRUE(m->LevelUpCharacter(knight, 30));
    EXPECT_EQ(knight->level, 3);
    EXPECT_EQ(money->point(), 20);
    ASSERT_TRUE(folder().exists("Character.xml"));
    EXPECT_NE(folder().readFile("Character.xml").value_or("").find("uipath=\"knight\""), std::string::npos);

    struct Refused {
        const char* what;
        std::shared_ptr<CharacterData> character;
        int level;
        int price;
    };
    // Each row fails for one reason. 21 is one point more than the 20 left; the other rows cost 0,
    // so the price cannot be what stops them. The last row is an equal copy of knight, which shows
    // that membership goes by the object and not by its content.
    for (const Refused& r : {Refused{"points short", knight, 3, 21}, Refused{"not owned", list[3], 1, 0},
                             Refused{"at the last level", knight, CharacterDataManager::kMaxCharacterLevel, 0},
                             Refused{"not in the list", std::make_shared<CharacterData>(*knight), 3, 0}}) {
        SCOPED_TRACE(r.what);
        // Set directly on the record before each call, because the rows share the knight object
        // and would otherwise inherit the level of the row before.
        r.character->level = r.level;
        const auto before = folder().readFile("Character.xml");
        EXPECT_FALSE(m->LevelUpCharacter(r.character, r.price));
        EXPECT_EQ(r.character->level, r.level);
        EXPECT_EQ(money->point(), 20);
        // The level was changed in memory just above, so any save made during a refused call would
        // show up as a difference in the file.
        EXPECT_EQ(folder().readFile("Character.xml"), before);
    }
}

TEST_F(CharacterTest, SpritesAreRegisteredUnderTheSeventeenNames) {
    const auto sprites = seventeenSprites();
    CharacterDataManager* m = create(sprites);
    // Sprites and names are paired by position, so the array has to follow the order of
    // kSpriteNames.
    for (std::size_t i = 0; i < CharacterDataManager::kSpriteCount; ++i)
        EXPECT_EQ(m->GetCharacterSprite(CharacterDataManager::kSpriteNames[i]), sprites[i]) << i;
    EXPECT_EQ(m->GetCharacterSprite("woopa"), sprites[16]);
    // The lookup is case-sensitive: "Woopa" does not find "woopa". An unknown name gives null.
    for (const char* unknown : {"", "Woopa", "dragon"}) EXPECT_EQ(m->GetCharacterSprite(unknown), nullptr) << unknown;

    // Set again after creation, they are registered again.
    auto other = seventeenSprites();
    // After creation this call must replace the registered sprites at once, with no further notice
    // from the runtime.
    m->SetSpriteArray(other);
    EXPECT_EQ(m->GetCharacterSprite("woopa"), other[16]);
}

TEST_F(CharacterTest, SpritesComeFromTheResourcesWhereTheSceneGaveNone) {
    // Two of the fixture's images exist: box_man and woopa.
    CharacterDataManager* m = create({namedSprite("given box_man")});
    // One sprite was given for seventeen names, and the shortfall is logged once.
    EXPECT_EQ(countStartingWith(*h, "m_arraySprite holds 1 of 17 sprites"), 1u);
    // The image for box_man exists in the resources too, but the sprite given by the scene has
    // priority.
    EXPECT_EQ(m->GetCharacterSprite("box_man")->name, "given box_man");
    ASSERT_TRUE(m->GetCharacterSprite("woopa"));
    // The plain name shows that this sprite was loaded to fill the gap, since nothing was given at
    // index 16.
    EXPECT_EQ(m->GetCharacterSprite("woopa")->name, "woopa");
    EXPECT_EQ(m->GetCharacterSprite("king"), nullptr);
    EXPECT_TRUE(h->logged("resource load fail : Sprites/Characters/king"));

    // What the loading scene calls: every name from the resources, in name order.
    restart();
    // Drops the lines logged by the start of the runtime, so the counts below cover just the
    // loading that follows.
    h->clearLog();
    {
        engine::Runtime::CreationBatch batch(h->runtime());
        m = SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
        m->LoadSpriteArrayFromResources();
    }
    // Images that cannot be loaded keep their place as null. Shortening the array would shift the
    // later sprites to the wrong names.
    ASSERT_EQ(m->m_arraySprite.size(), 17u);
    EXPECT_EQ(m->m_arraySprite[0], engine::Images::shared().sprite("Sprites/Characters/box_man"));
    EXPECT_EQ(m->m_arraySprite[16], m->GetCharacterSprite("woopa"));
    EXPECT_EQ(m->m_arraySprite[3], nullptr);
    // Seventeen names less the two images that exist.
    EXPECT_EQ(countStartingWith(*h, "resource load fail : Sprites/Characters/"), 15u);
    // A full-length array draws no shortfall notice, even though 15 of its places are null.
    EXPECT_EQ(countStartingWith(*h, "m_arraySprite holds"), 0u);
}

TEST_F(CharacterTest, ALaterCopyStaysInert) {
    CharacterDataManager* m = create();
    EXPECT_TRUE(m->sceneObject()->keptAcrossLoads());
    // Removes the first manager's wake-up line, so that its absence below speaks for the second
    // copy.
    h->clearLog();
    CharacterDataManager* later = create();
    EXPECT_EQ(CharacterDataManager::Instance(), m);
    EXPECT_TRUE(later->GetCharacterList().empty());
    // The later copy was given a full set of sprites and still registers none of them, nor does it
    // read the list.
    EXPECT_EQ(later->GetCharacterSprite("woopa"), nullptr);
    EXPECT_FALSE(h->logged("CharacterDataManager is Awake"));
    EXPECT_EQ(m->GetCharacterList().size(), 4u);
}
