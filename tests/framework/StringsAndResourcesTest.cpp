// UI strings and content languages, the resource cache and template loading, the common
// utility's scene-graph operations.

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiBuilder.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/EventManager.h"
#include "framework/resources/PrefabLoader.h"
#include "framework/resources/ResourceManager.h"
#include "framework/settings/coreSettings.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Points the harness at the string tables among the test fixtures. The path comes from a macro
// that the build has to define.
engine::testing::HarnessOptions withStrings() {
    engine::testing::HarnessOptions o;
    o.resources = std::string(LEXI_TEST_FIXTURES) + "/strings";
    return o;
}

// The settings object is shared by the whole process and outlives a single harness. Clearing the
// language on scope exit, even after a failed assertion, keeps one test's device language from
// leaking into the next.
struct LanguageGuard {
    ~LanguageGuard() { engine::Settings::shared().set("language", ""); }
};

// Every call makes a new object with its own manager component, which is how a test gets a second
// copy beside the registered one.
QVTableManager* makeStrings() { return SceneObject::create("QVTableManager")->addComponent<QVTableManager>(); }

}  // namespace

TEST(Strings, LookupsLineBreaksMissingKeysAndDuplicates) {
    Harness h(withStrings());
    LanguageGuard guard;
    engine::Settings::shared().set("language", "en");
    QVTableManager* strings = makeStrings();
    // The expected text holds a real line break, so a caller can hand it straight to a label.
    EXPECT_EQ(strings->GetString("STR_TWO"), "first\nsecond");
    // A missing key yields a visible message containing the key, not an empty string, so callers
    // that must tell the difference have to ask IsKey.
    EXPECT_EQ(strings->GetString("STR_NONE"), "STR_NONE not regist string!");
    EXPECT_FALSE(strings->IsKey("STR_NONE"));
    // The first entry for a key wins. The later one is dropped and logged with its value, once per
    // load of the table.
    EXPECT_EQ(strings->GetString("STR_DUP"), "kept");
    EXPECT_EQ(h.countLogged("[string duplicate] key : STR_DUP value : dropped"), 1u);
}

TEST(Strings, TheContentLanguageComesFromTheSavedCodeElseTheDevice) {
    struct Case {
        const char* device;
        const char* saved;  // nullptr: nothing saved
        const char* deviceCode;
        const char* okText;
        const char* stored;
    };
    // Japanese has its own text. Dutch is not among the known codes and becomes "en". The saved
    // "en" beats a Korean device, though the device code still reads "ko". German keeps the code
    // "de" but shows the same text as English. "non" is what the manager reports when no code was
    // saved.
    for (Case c : {Case{"ja", nullptr, "ja", "OK-ja", "non"}, Case{"nl", nullptr, "en", "OK", "non"},
                   Case{"ko", "en", "ko", "OK", "en"}, Case{"de", nullptr, "de", "OK", "non"}}) {
        SCOPED_TRACE(c.device);
        Harness h(withStrings());
        LanguageGuard guard;
        engine::Settings::shared().set("language", c.device);
        // Must be in place before the manager is made: no reload is requested here, so the strings
        // checked below come from the manager's own first choice of language.
        if (c.saved) h.runtime().prefs().setString("language_code", c.saved);
        QVTableManager* strings = makeStrings();
        EXPECT_EQ(QVTableManager::GetLanguageCodeBySystemLanguage(), c.deviceCode);
        EXPECT_EQ(strings->GetString("STR_OK"), c.okText);
        EXPECT_EQ(strings->twoLetterLanguageCode(), c.stored);
    }
}

TEST(Strings, SavedCodeWinsAndSecondCopyStaysInert) {
    Harness h(withStrings());
    LanguageGuard guard;
    engine::Settings::shared().set("language", "ko");
    QVTableManager* first = makeStrings();
    EXPECT_EQ(first->GetString("STR_OK"), "확인");
    // Saving stores the code, and the reload after it brings in that language's strings. Code that
    // switches language needs both calls, in this order.
    first->SaveLanguageCode("en");
    first->LoadStringByLanguage();
    EXPECT_EQ(first->GetString("STR_OK"), "OK");
    EXPECT_EQ(h.runtime().prefs().getString("language_code"), "en");
    // A second manager must neither replace the registered one nor run its start-up again, hence
    // the single "is Awake" line.
    makeStrings();
    EXPECT_EQ(QVTableManager::Instance(), first);
    EXPECT_EQ(h.countLogged("QVTableManager is Awake"), 1u);
    EXPECT_EQ(first->GetLanguageDataList().size(), 3u);
}

TEST(Strings, ReassigningSkipsDestroyedLabels) {
    Harness h(withStrings());
    LanguageGuard guard;
    engine::Settings::shared().set("language", "en");
    QVTableManager* strings = makeStrings();
    auto* kept = SceneObject::create("kept")->addComponent<engine::Text>();
    auto* gone = SceneObject::create("gone")->addComponent<engine::Text>();
    strings->ApplyString(kept, "STR_OK", true);
    strings->ApplyString(gone, "STR_OK", true);
    // Destroyed at once, not at the end of the frame, so the manager's list now holds an entry
    // whose label is gone.
    gone->sceneObject()->destroyImmediate();
    // Overwrites the label so that the reassignment has something to restore; otherwise "OK" could
    // simply be left from the first call.
    kept->setText("changed");
    strings->ReAssignToUiControl();
    EXPECT_EQ(kept->text(), "OK");
    // The dead entry is passed over, not removed, so the list keeps its size. Code walking it must
    // expect labels that no longer exist.
    EXPECT_EQ(strings->m_listUiStringControl.size(), 2u);
}

TEST(Resources, MissesAreLoggedEveryTimeAndHitsAreCached) {
    Harness h(withStrings());
    auto* resources = ResourceManager::Instance();
    EXPECT_EQ(resources->LoadResource<TextAsset>("Table/Missing"), nullptr);
    EXPECT_EQ(resources->LoadResource<TextAsset>("Table/Missing"), nullptr);
    // Two requests, two log lines: a miss is not cached, so a path that keeps failing costs a
    // lookup and a log line per call.
    EXPECT_EQ(h.countLogged("Resource Do Not Find Path : Table/Missing"), 2u);
    auto first = resources->LoadResource<TextAsset>("Table/Language");
    ASSERT_NE(first, nullptr);
    // The same object comes back, not an equal copy, so callers share what they load and a change
    // by one would be seen by the others.
    EXPECT_EQ(resources->LoadResource<TextAsset>("Table/Language"), first);
    // A path cached as one kind is none as another.
    EXPECT_EQ(resources->LoadResource<TemplateAsset>("Table/Language"), nullptr);
    EXPECT_EQ(PrefabLoader::load("", nullptr), nullptr);
    // Only the successful load is stored. Neither the misses nor the request for the wrong kind
    // added an entry.
    EXPECT_EQ(resources->resourceTable.size(), 1u);
}

TEST(Resources, TemplateCopyKeepsItsOwnPoseUnderAScaledParent) {
    Harness h;
    // Registers a template built by code: the function fills in the root object it is given, so no
    // file is needed behind the path.
    h.runtime().templates().add("Prefabs/Thing", [](SceneObject& root) {
        auto* rt = root.addComponent<engine::RectTransform>();
        rt->anchoredPosition = {10, 20};
        root.transform().localScale = glm::vec3(0.5f);
    });
    SceneObject* parent = engine::ui::rect(engine::ui::canvas("Canvas", 0), "Parent", {100, 100}, {200, 200});
    // A scale other than 1 is what makes the check meaningful. Keeping the world size under this
    // parent would turn the copy's local 0.5 into 0.25; keeping the local pose leaves it at 0.5,
    // and the copy appears at 0.5 x 2 = 1.
    parent->transform().localScale = glm::vec3(2.0f);
    SceneObject* copy = PrefabLoader::load("Prefabs/Thing", parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(10, 20));
    EXPECT_EQ(copy->transform().localScale, glm::vec3(0.5f));
}

TEST(Resources, InstantiatedResourcesAreCopiesOfTheCachedOnes) {
    Harness h(withStrings());
    h.runtime().templates().add("Prefabs/Thing", [](SceneObject& root) { SceneObject::create("Inner", &root); });
    auto* resources = ResourceManager::Instance();
    SceneObject* first = resources->InstantiateResource<TemplateAsset>("Prefabs/Thing");
    SceneObject* second = resources->InstantiateResource<TemplateAsset>("Prefabs/Thing");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two requests for one path share the cached template but give separate objects, named after
    // the last part of the path with "(Clone)" added.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Thing(Clone)");
    // The child made by the builder must be there as well, so the copy covers the whole tree and
    // not only its root.
    EXPECT_NE(first->find("Inner"), nullptr);

    auto cached = resources->LoadResource<TextAsset>("Table/Language");
    auto text = resources->InstantiateResource<TextAsset>("Table/Language");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text, cached);
    EXPECT_EQ(text->text, cached->text);
    // Emptying the copy and loading again shows that the text is not shared: the cached asset must
    // still hold its content.
    text->text.clear();
    EXPECT_FALSE(resources->LoadResource<TextAsset>("Table/Language")->text.empty());

    // A failed load passes through as null for either kind, so callers have to check the result
    // before using it.
    EXPECT_EQ(resources->InstantiateResource<TemplateAsset>("Prefabs/Missing"), nullptr);
    EXPECT_EQ(resources->InstantiateResource<TextAsset>("Table/Missing"), nullptr);
    EXPECT_TRUE(h.logged("Resource Do Not Find Path : Prefabs/Missing"));
}

TEST(Resources, CloneCopiesAnObjectUnderTheParentKeepingItsOwnPose) {
    Harness h;
    // Nothing to copy gives null instead of an error.
    EXPECT_EQ(PrefabLoader::clone(nullptr, nullptr), nullptr);
    SceneObject* original = engine::ui::rect(engine::ui::canvas("Canvas", 0), "Card", {10, 20}, {100, 50});
    original->transform().localScale = glm::vec3(0.5f);
    // The nested caption lets the test check that children and their component values are copied
    // too.
    engine::ui::text(engine::ui::rect(original, "Caption", {0, 0}, {90, 40}), "Hello", 20);
    SceneObject* parent = engine::ui::rect(engine::ui::canvas("Other", 0), "Parent", {100, 100}, {200, 200});
    parent->transform().localScale = glm::vec3(2.0f);

    SceneObject* copy = PrefabLoader::clone(original, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Card(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(10, 20));
    EXPECT_EQ(copy->transform().localScale, glm::vec3(0.5f));
    SceneObject* caption = copy->find("Caption");
    ASSERT_NE(caption, nullptr);
    // The copy needs a caption of its own. Were it shared with the original, changing the text on
    // one card would change the other.
    EXPECT_NE(caption, original->find("Caption"));
    EXPECT_EQ(caption->getComponent<engine::Text>()->text(), "Hello");
    // Cloning leaves the source where it was, under its own canvas.
    EXPECT_EQ(original->parent()->name(), "Canvas");

    SceneObject* loose = PrefabLoader::clone(original, nullptr);
    ASSERT_NE(loose, nullptr);
    // A null parent is allowed and leaves the copy at the top of the scene.
    EXPECT_EQ(loose->parent(), nullptr);
}

TEST(Settings, SoundVolumeSetterStoresAndAnnouncesOnce) {
    Harness h;
    int sent = 0;
    EventManager::Instance()->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_SOUND_VOLUME_CHANGED, 2,
                                                     [&](EventBase&) { ++sent; });
    // The one name serves as setter with an argument and as getter without. The setter stores the
    // value and sends the event before it returns, so the count can be checked with no frame in
    // between.
    coreSettingBase::Sound_Volume_SE(0.25f);
    EXPECT_EQ(coreSettingBase::Sound_Volume_SE(), 0.25f);
    EXPECT_EQ(sent, 1);
    // Set to 1.0 last, after the count has been checked, so a further event cannot disturb it.
    coreSettingBase::Sound_Volume_SE(1.0f);
}

TEST(CommonUtilityOps, HierarchyOperations) {
    Harness h;
    SceneObject* root = SceneObject::create("R");
    SceneObject* a = SceneObject::create("A", root);
    SceneObject* b = SceneObject::create("B", a);
    // The path is built from the object upwards and leaves out the topmost one: B, then A, without
    // R. For a root nothing remains, hence the empty string.
    EXPECT_EQ(CommonUtility::makeStringObjectHierarchy(b), "B-A");
    EXPECT_EQ(CommonUtility::makeStringObjectHierarchy(root), "");

    SceneObject* start = SceneObject::create("Start");
    SceneObject::create("First", start);
    SceneObject* second = SceneObject::create("Second", start);
    SceneObject* wanted = SceneObject::create("Wanted", second);
    // Wanted is a grandchild, so the search has to go below the direct children. The starting
    // object itself does not count as a match.
    EXPECT_EQ(CommonUtility::findObjectInChild(start, "Wanted"), wanted);
    EXPECT_EQ(CommonUtility::findObjectInChild(start, "Start"), nullptr);

    SceneObject* p = SceneObject::create("P");
    p->setLayer(7);
    // A layer of -1 means take the parent's, or 0 without a parent. An explicit layer wins over
    // the parent's: 5 here, although p has 7.
    EXPECT_EQ(CommonUtility::createGameObject(nullptr, -1)->layer(), 0);
    EXPECT_EQ(CommonUtility::createGameObject(p, -1)->layer(), 7);
    EXPECT_EQ(CommonUtility::createGameObject(p, 5)->layer(), 5);

    CommonUtility::setTransformLocalPosition(b, 7, 2.5f);
    EXPECT_EQ(b->transform().localPosition.z, 2.5f);

    // Already under that parent: nothing changes, not even the local values.
    b->transform().localScale = glm::vec3(3.0f);
    // The parent comes first and the child second; b has been under a since it was created.
    CommonUtility::OriginalHierachy(a, b);
    EXPECT_EQ(b->transform().localScale, glm::vec3(3.0f));

    // The children are gone when the call returns, so the count is 0 without running a frame.
    CommonUtility::DestroyChildrenImediate(start);
    EXPECT_EQ(start->childCount(), 0u);
}

TEST(CommonUtilityOps, ResetTweenAlpha) {
    Harness h;
    SceneObject* o = SceneObject::create("Fader");
    auto* text = o->addComponent<engine::Text>();
    // A starting alpha that differs from the value set below, so the check proves that the reset
    // wrote to the text.
    text->color.a = 0.2f;
    auto* tween = o->addComponent<engine::TweenAlpha>();
    // The reset puts the given alpha on the target at once, without waiting for the tween to run,
    // and here leaves the tween switched off.
    CommonUtility::resetTweenAlpha(tween, 1.0f, 0.0f, true, false, false);
    EXPECT_EQ(text->color.a, 1.0f);
    EXPECT_FALSE(tween->enabled());
    // A negative duration is stored as 0, and this time the tween ends up enabled.
    CommonUtility::resetTweenAlpha(tween, 0.5f, -1.0f, false, false, false);
    EXPECT_EQ(tween->duration, 0.0f);
    EXPECT_TRUE(tween->enabled());
}

TEST(CommonUtilityOps, NamedActionsOfAnObjectRunInComponentOrder) {
    Harness h;
    // Types declared inside a test are distinct from types of the same name elsewhere. Operations
    // are registered by component type, so these do not collide with the First and Second of the
    // test below.
    struct First : engine::Component {};
    struct Second : engine::Component {};
    std::vector<std::string> calls;
    CommonUtility::registerAction(typeid(First), "Ping", [&](engine::Component&) { calls.push_back("first"); });
    CommonUtility::registerAction(typeid(Second), "Ping", [&](engine::Component&) { calls.push_back("second"); });
    SceneObject* o = SceneObject::create("O");
    o->addComponent<First>();
    o->addComponent<Second>();
    // One callable stands for both matching components and runs them in the order they were added.
    // An empty or unknown name gives an empty callable, so test it before calling.
    auto action = CommonUtility::getAction(o, "Ping");
    ASSERT_TRUE(action);
    action();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(CommonUtility::getAction(o, ""));
    EXPECT_FALSE(CommonUtility::getAction(o, "Missing"));
}

TEST(CommonUtilityOps, NamedFunctionsYieldTheirResultAndFindOnlyTheirResultType) {
    Harness h;
    struct First : engine::Component {
        int count = 3;
    };
    struct Second : engine::Component {};
    std::vector<std::string> calls;
    // The handler receives the base component. The cast down holds because the operation is
    // registered for exactly this type.
    CommonUtility::registerFunc<int>(typeid(First), "Count", [&](engine::Component& c) {
        calls.push_back("first");
        return static_cast<First&>(c).count;
    });
    CommonUtility::registerFunc<int>(typeid(Second), "Count", [&](engine::Component&) {
        calls.push_back("second");
        return 11;
    });
    CommonUtility::registerAction(typeid(First), "Reset", [](engine::Component& c) { static_cast<First&>(c).count = 0; });
    SceneObject* o = SceneObject::create("O");
    auto* first = o->addComponent<First>();
    o->addComponent<Second>();

    // Looked up on a single component, the function runs that component's operation only, so the
    // result is 3 and Second is not involved.
    auto one = CommonUtility::getFunc<int>(first, "Count");
    ASSERT_TRUE(one);
    EXPECT_EQ(one(), 3);
    // The call to one() above already recorded "first"; without clearing, the order check below
    // would see three entries.
    calls.clear();
    auto both = CommonUtility::getFunc<int>(o, "Count");
    ASSERT_TRUE(both);
    // Both operations run, but a single value can be returned: First's 3 is discarded and Second's
    // 11 remains. The result therefore depends on component order.
    EXPECT_EQ(both(), 11);  // the last one's result
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    struct Lookup {
        const char* name;
        bool asFloat;
    };
    // An action has no result; an int operation is no float one; an empty name finds nothing.
    for (const Lookup& l : {Lookup{"Reset", false}, Lookup{"Count", true}, Lookup{"", false}, Lookup{"Missing", false}}) {
        SCOPED_TRACE(l.name);
        // The two lookups return different function types, so each is turned into a bool before
        // the conditional operator can combine them.
        EXPECT_FALSE(l.asFloat ? bool(CommonUtility::getFunc<float>(o, l.name)) : bool(CommonUtility::getFunc<int>(o, l.name)));
    }
    // The cast picks the overload for components; a bare nullptr would fit the scene object
    // overload just as well.
    EXPECT_FALSE(CommonUtility::getFunc<int>(static_cast<engine::Component*>(nullptr), "Count"));

    // The callable obtained earlier outlives its component. Calling it afterwards must not touch
    // the destroyed object and yields int's default of 0, not the 3 it returned before.
    first->destroyImmediate();
    EXPECT_EQ(one(), 0);
}
