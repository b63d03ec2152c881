// The user's options: registration and loading, what every setter writes and saves, and the
// sound manager applying each change.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/options/GameOptionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/sound/GameSoundManager.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// The order matches the fields of Stored: two integers, then three volumes. onDisk reads by index,
// so reordering one without the other would mix up values.
const char* const kKeys[] = {"option_sound", "option_vibrate", "option_back_volume", "option_effect_volume",
                             "option_word_volume"};

// An empty resource folder: the sound manager's own loads find nothing.
struct EmptyResources {
    fs::path root;
    EmptyResources() {
        // The counter separates tests within one process and the process id separates processes
        // running side by side, so no two share a folder.
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() / "lexidash-tests" /
               ("options-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root);
    }
    ~EmptyResources() {
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        fs::remove_all(root, ec);
    }
};

// Filled by position throughout: sound, vibrate, then the background, effect and word volumes.
struct Stored {
    int sound, vibrate;
    float back, effect, word;
};

// The folder is declared before the harness, so it is made first and removed last, after the
// runtime that uses it is gone. The harness is optional so that a test can replace it with a fresh
// one.
struct GameOptionTest : ::testing::Test {
    EmptyResources resources;
    std::optional<Harness> h;
    GameOptionTest() { h.emplace(HarnessOptions{.resources = resources.root}); }

    engine::Preferences& prefs() { return h->runtime().prefs(); }
    GameOptionManager* addOptions() {
        return SceneObject::create("GameOptionManager")->addComponent<GameOptionManager>();
    }
    // What the next run would read: the store's file, opened on its own.
    std::optional<Stored> onDisk() {
        engine::Preferences disk;
        // A store that cannot be opened and a store lacking one of the keys both give nullopt, so
        // a partial save does not pass as a full one.
        if (!disk.open(prefs().path())) return std::nullopt;
        for (const char* key : kKeys)
            if (!disk.hasKey(key)) return std::nullopt;
        // The fallback of -9 is used by none of the tests as an option value, so a failed read
        // would stand out in a comparison.
        return Stored{disk.getInt(kKeys[0], -9), disk.getInt(kKeys[1], -9), disk.getFloat(kKeys[2], -9.0f),
                      disk.getFloat(kKeys[3], -9.0f), disk.getFloat(kKeys[4], -9.0f)};
    }
};

void expectFields(const GameOptionManager* o, Stored want) {
    EXPECT_EQ(o->useSound(), want.sound);
    EXPECT_EQ(o->useVibrate(), want.vibrate);
    EXPECT_FLOAT_EQ(o->backgroundVolume(), want.back);
    EXPECT_FLOAT_EQ(o->effectVolume(), want.effect);
    EXPECT_FLOAT_EQ(o->wordVolume(), want.word);
}

void expectStored(const std::optional<Stored>& got, Stored want) {
    // A fatal check returns from this helper only, which is enough to keep the lines below from
    // reading an empty optional.
    ASSERT_TRUE(got.has_value()) << "not every option key is on disk";
    EXPECT_EQ(got->sound, want.sound);
    EXPECT_EQ(got->vibrate, want.vibrate);
    EXPECT_FLOAT_EQ(got->back, want.back);
    EXPECT_FLOAT_EQ(got->effect, want.effect);
    EXPECT_FLOAT_EQ(got->word, want.word);
}

}  // namespace

TEST_F(GameOptionTest, FreshInstallLoadsTheDefaultsAndWritesNothing) {
    // Harness start-up may log too; clearing here leaves only the lines that creating the manager
    // adds.
    h->clearLog();
    GameOptionManager* options = addOptions();
    ASSERT_EQ(GameOptionManager::Instance(), options);
    EXPECT_TRUE(options->sceneObject()->keptAcrossLoads());
    // Every volume starts at 0.1 on a fresh install, not at the construction values.
    expectFields(options, {1, 1, 0.1f, 0.1f, 0.1f});
    // Loading falls back to defaults in memory without storing them. Keys appear only with the
    // first save.
    for (const char* key : kKeys) EXPECT_FALSE(prefs().hasKey(key)) << key;
    std::vector<std::string> warnings;
    for (auto& line : h->log())
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{"GameOptionManager is Awake", "m_instatnce == null"}));
}

// Values are taken unchecked: 2 is kept for a switch and 1.5 for a volume. The preferences must be
// set before the manager is created, since that is when it reads them.
TEST_F(GameOptionTest, StoredValuesAreLoadedAsTheyAre) {
    prefs().setInt("option_sound", 0);
    prefs().setInt("option_vibrate", 2);
    prefs().setFloat("option_back_volume", 0.75f);
    prefs().setFloat("option_effect_volume", 1.5f);
    // option_word_volume absent: its default
    GameOptionManager* options = addOptions();
    expectFields(options, {0, 2, 0.75f, 1.5f, 0.1f});
}

// The second copy shows 1.0 for effect and word, where a load would have given 0.1, and 0.1 for
// background, where a load would have given the stored 0.5. So it read nothing.
TEST_F(GameOptionTest, LaterCopyStaysInertWithItsConstructionValues) {
    prefs().setFloat("option_back_volume", 0.5f);
    GameOptionManager* first = addOptions();
    GameOptionManager* second = addOptions();
    EXPECT_EQ(GameOptionManager::Instance(), first);
    EXPECT_EQ(h->countLogged("GameOptionManager is Awake"), 1u);
    EXPECT_FALSE(second->sceneObject()->keptAcrossLoads());
    EXPECT_EQ(second->m_nTestGameStyle, 0);
    expectFields(second, {1, 1, 0.1f, 1.0f, 1.0f});
}

TEST_F(GameOptionTest, EverySetterWritesAllFiveKeysAndSaves) {
    struct Case {
        const char* name;
        std::function<void(GameOptionManager*)> set;
        Stored after;
    };
    // Start from stored values unlike the defaults, so a key written from a wrong field shows.
    const Stored start{1, 0, 0.2f, 0.3f, 0.4f};
    // Each row lists the full state expected after one change. For "word", only the last value
    // moves, from 0.4 to 0.6, and the other four must be written back as they were loaded. The
    // last row sets the field directly, so there SaveOption alone has to do the writing.
    const std::vector<Case> cases = {
        {"background", [](GameOptionManager* o) { o->SetBackgroundVolume(0.9f); }, {1, 0, 0.9f, 0.3f, 0.4f}},
        {"effect", [](GameOptionManager* o) { o->SetEffectVolume(0.5f); }, {1, 0, 0.2f, 0.5f, 0.4f}},
        {"word", [](GameOptionManager* o) { o->SetWordVolume(0.6f); }, {1, 0, 0.2f, 0.3f, 0.6f}},
        {"sound off", [](GameOptionManager* o) { o->SetUseSound(0); }, {0, 0, 0.2f, 0.3f, 0.4f}},
        {"vibrate on", [](GameOptionManager* o) { o->SetUseVibrate(1); }, {1, 1, 0.2f, 0.3f, 0.4f}},
        {"no clamping", [](GameOptionManager* o) { o->SetEffectVolume(1.5f); }, {1, 0, 0.2f, 1.5f, 0.4f}},
        {"no switch check", [](GameOptionManager* o) { o->SetUseSound(7); }, {7, 0, 0.2f, 0.3f, 0.4f}},
        {"popup's vibration toggle", [](GameOptionManager* o) { o->m_nUseVibrate = 1; o->SaveOption(); },
         {1, 1, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own runtime and manager, so a change made by one row cannot leak into
        // the next.
        h.reset();
        h.emplace(HarnessOptions{.resources = resources.root});
        prefs().setInt("option_sound", start.sound);
        prefs().setInt("option_vibrate", start.vibrate);
        prefs().setFloat("option_back_volume", start.back);
        prefs().setFloat("option_effect_volume", start.effect);
        prefs().setFloat("option_word_volume", start.word);
        // The starting values are on disk before the setter runs. A setter that changed only
        // memory would leave them there and fail the disk check.
        prefs().save();
        GameOptionManager* options = addOptions();
        c.set(options);
        expectFields(options, c.after);
        expectStored(onDisk(), c.after);
    }
}

// Saving writes the whole set, so turning vibration off also fixes the other four at their
// defaults of the moment. Later runs then find stored values for them.
TEST_F(GameOptionTest, FirstChangeOnAFreshInstallWritesTheOtherDefaultsToo) {
    GameOptionManager* options = addOptions();
    options->SetUseVibrate(0);
    expectStored(onDisk(), {1, 0, 0.1f, 0.1f, 0.1f});
}

TEST_F(GameOptionTest, SettersHaveTheSoundManagerApplyTheChange) {
    GameOptionManager* options = addOptions();
    GameSoundManager* sound = SceneObject::create("GameSoundManager")->addComponent<GameSoundManager>();
    // Applying a volume acts only on sources that hold a clip, so all three need one. No sound is
    // played; only the volumes are read.
    auto clip = std::make_shared<engine::AudioClip>("held", nullptr, 100.0);
    engine::AudioSource* background = sound->m_audioBackground.get();
    engine::AudioSource* effect = sound->m_audioEffect.get();
    engine::AudioSource* word = sound->m_audioWord.get();
    background->clip = clip;
    effect->clip = clip;
    word->clip = clip;

    struct Step {
        const char* name;
        std::function<void()> set;
        float background, effect, word;
    };
    // The steps build on each other. The sources start at 1.0, and the first setter moves only the
    // background, so effect and word stay at 1.0 although their options are 0.1. Switching sound
    // off sets all three to 0. A volume changed while sound is off still reaches its own source,
    // giving 0.3, and switching sound on brings back each stored volume: 0.3, 0.5 and 0.4.
    const std::vector<Step> steps = {
        {"background", [&] { options->SetBackgroundVolume(0.6f); }, 0.6f, 1.0f, 1.0f},
        {"effect", [&] { options->SetEffectVolume(0.5f); }, 0.6f, 0.5f, 1.0f},
        {"word", [&] { options->SetWordVolume(0.4f); }, 0.6f, 0.5f, 0.4f},
        {"sound off", [&] { options->SetUseSound(0); }, 0.0f, 0.0f, 0.0f},
        {"vibration applies nothing", [&] { options->SetUseVibrate(0); }, 0.0f, 0.0f, 0.0f},
        {"a volume while sound is off", [&] { options->SetBackgroundVolume(0.3f); }, 0.3f, 0.0f, 0.0f},
        {"sound on", [&] { options->SetUseSound(1); }, 0.3f, 0.5f, 0.4f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.set();
        EXPECT_FLOAT_EQ(background->volume(), s.background);
        EXPECT_FLOAT_EQ(effect->volume(), s.effect);
        EXPECT_FLOAT_EQ(word->volume(), s.word);
    }
}

// With no sound manager present, a setter must skip applying and still save. The vibration switch
// and the two untouched volumes go to disk at their defaults.
TEST_F(GameOptionTest, SettersWithoutASoundManagerStillStore) {
    GameOptionManager* options = addOptions();
    options->SetUseSound(0);
    options->SetBackgroundVolume(0.25f);
    expectStored(onDisk(), {0, 1, 0.25f, 0.1f, 0.1f});
}
