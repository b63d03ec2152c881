// The game's sound manager: registration, the creation-time and run-time clip loads, playing
// by id and by clip, and applying the sound switch and volumes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/options/GameOptionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "tests/support/WavFixture.h"
#include "framework/sound/GAME_SOUND.h"
#include "framework/sound/GameSoundManager.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

using test_support::writeWav;

// Gives the part after the last slash: "Sound/btn_popup" becomes "btn_popup". Without a slash,
// rfind returns npos, adding 1 wraps it to 0, and the whole text is kept.
std::string stemOf(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

// A resource folder with a WAV for every game sound except those named in `missing`.
struct SoundFolder {
    fs::path root;
    explicit SoundFolder(const std::set<GAME_SOUND>& missing = {}) {
        // Together with the process id this gives every folder its own name, so a reboot within a
        // test never meets files of an earlier folder.
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() / "lexidash-tests" /
               ("sounds-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root / "Sound");
        for (std::size_t i = 0; i < GAME_SOUND_COUNT; ++i) {
            auto sound = static_cast<GAME_SOUND>(static_cast<int>(i));
            // Skipping the file is how a test brings about a failed load for that sound.
            if (missing.count(sound)) continue;
            writeWav(root / (std::string(GameSoundPath(sound)) + ".wav"), 0.25);
        }
    }
    ~SoundFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// A task that throws is reported by the scheduler with a line naming its owner.
bool loggedTaskException(const Harness& h) {
    // The search is for a part of the line because the rest varies with the task's owner.
    for (const std::string& line : h.logTexts())
        if (line.find("Exception in a task") != std::string::npos) return true;
    return false;
}

// Valid for indexes below GAME_SOUND_COUNT. It relies on the enum running from 0 without gaps,
// which the table test below checks.
GAME_SOUND soundAt(std::size_t i) { return static_cast<GAME_SOUND>(static_cast<int>(i)); }

// A test that needs absent clips fills `missing` and calls boot() again, because SetUp has already
// booted with a complete folder. The folder is declared before the harness and so outlives it on
// teardown.
struct SoundTest : ::testing::Test {
    std::set<GAME_SOUND> missing;
    std::optional<SoundFolder> folder;
    std::optional<Harness> h;

    void boot() {
        h.reset();  // one runtime at a time, gone before its resource folder
        folder.reset();
        folder.emplace(missing);
        h.emplace(HarnessOptions{.resources = folder->root});
    }
    void SetUp() override { boot(); }

    // The fields are written directly, not through the setters, so nothing is saved and no sound
    // manager is told. Tests can then check what the manager picks up by itself.
    GameOptionManager* addOptions(int useSound, float background, float effect, float word) {
        auto* options = SceneObject::create("GameOptionManager")->addComponent<GameOptionManager>();
        options->m_nUseSound = useSound;
        options->m_fBackgroundVolume = background;
        options->m_fEffectVolume = effect;
        options->m_fWordVolume = word;
        return options;
    }
    GameSoundManager* addManager() {
        return SceneObject::create("GameSoundManager")->addComponent<GameSoundManager>();
    }
    // Runs the loading screen's load to its end; false when it never ends.
    bool runLoad(GameSoundManager* manager, int maxFrames = 600) {
        manager->startTask(manager->LoadRuntimeAtLoading());
        // The frame limit turns a load that never finishes into a failed check; without it the
        // test would hang.
        for (int i = 0; i < maxFrames && !manager->isLoadRuntimeSound(); ++i) h->frame();
        return manager->isLoadRuntimeSound();
    }
    std::vector<engine::AudioSystem::Played> played() { return h->runtime().audio().played(); }
    void clearPlayed() { h->runtime().audio().clearPlayed(); }
};

}  // namespace

// The enum and the path lookup must stay in step: values run 0, 1, 2 and so on, each has a path
// under "Sound/", and no two share one.
TEST(GameSoundTable, EnumOrderNamesAndPaths) {
    const engine::EnumInfo& info = engine::enumInfoOf<GAME_SOUND>();
    ASSERT_EQ(info.count(), GAME_SOUND_COUNT);
    std::set<std::string_view> paths;
    for (std::size_t i = 0; i < GAME_SOUND_COUNT; ++i) {
        EXPECT_EQ(info.values()[i].first, static_cast<long long>(i));
        EXPECT_TRUE(GameSoundPath(soundAt(i)).starts_with("Sound/")) << info.values()[i].second;
        paths.insert(GameSoundPath(soundAt(i)));
    }
    // A set drops duplicates, so a shared path would make it smaller than the enum.
    EXPECT_EQ(paths.size(), GAME_SOUND_COUNT) << "two sounds share a clip";
    struct Case {
        GAME_SOUND sound;
        const char* name;
        const char* path;
    };
    // Samples where the enum name and the file name differ, such as section_bgm and bgm_lobby,
    // next to battle_victory, where they agree. Paths therefore cannot be derived from names.
    for (Case c : {Case{GAME_SOUND::section_bgm, "section_bgm", "Sound/bgm_lobby"},
                   Case{GAME_SOUND::button_popup, "button_popup", "Sound/btn_popup"},
                   Case{GAME_SOUND::game_result, "game_result", "Sound/gameresult"},
                   Case{GAME_SOUND::speed_level_up, "speed_level_up", "Sound/speed_levelup"},
                   Case{GAME_SOUND::battle_victory, "battle_victory", "Sound/battle_victory"}}) {
        EXPECT_EQ(engine::enumName(c.sound), c.name);
        EXPECT_EQ(GameSoundPath(c.sound), c.path);
    }
    // Both casts lie outside the enum, past its end and below its start, and the lookup has to
    // answer for them as well.
    EXPECT_EQ(GameSoundPath(static_cast<GAME_SOUND>(25)), "");
    EXPECT_EQ(GameSoundPath(static_cast<GAME_SOUND>(-1)), "");
}

TEST_F(SoundTest, FirstCopyRegistersWithSourcesAndLaterCopyStaysInert) {
    // Drops what the harness logged at start, so the exact comparison of warnings below sees only
    // those of the new manager.
    h->clearLog();
    GameSoundManager* first = addManager();
    ASSERT_EQ(GameSoundManager::Instance(), first);
    EXPECT_TRUE(first->sceneObject()->keptAcrossLoads());
    auto lines = h->log();
    std::vector<std::string> warnings;
    for (auto& line : lines)
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{"GameSoundManager is Awake", "m_instatnce == null"}));
    for (auto* source : {first->m_audioBackground.get(), first->m_audioEffect.get(), first->m_audioWord.get()}) {
        ASSERT_NE(source, nullptr);
        // The sources sit on children of the manager's object, which is itself kept across scene
        // loads.
        EXPECT_EQ(source->sceneObject()->parent(), first->sceneObject());
    }
    EXPECT_NE(first->m_audioBackground.get(), first->m_audioEffect.get());
    EXPECT_NE(first->m_audioEffect.get(), first->m_audioWord.get());

    h->clearLog();
    GameSoundManager* second = addManager();
    // Ten frames are more than the creation-time load needs elsewhere in these tests, so an empty
    // table afterwards shows that the second copy never started one.
    h->frame(10);
    EXPECT_EQ(GameSoundManager::Instance(), first);
    EXPECT_FALSE(h->logged("GameSoundManager is Awake"));
    EXPECT_FALSE(second->sceneObject()->keptAcrossLoads());
    EXPECT_TRUE(second->m_dicSound.empty());
    EXPECT_EQ(second->m_soundButton_Popup, nullptr);
    EXPECT_EQ(second->m_audioBackground.get(), nullptr);
}

TEST_F(SoundTest, SourcesSetBeforeCreationAreKept) {
    engine::AudioSource* own = nullptr;
    GameSoundManager* manager = nullptr;
    {
        // The batch delays the manager's start-up until the block ends, so the source assigned
        // inside it is already in place when the manager looks for missing ones.
        engine::Runtime::CreationBatch batch(h->runtime());
        SceneObject* object = SceneObject::create("GameSoundManager");
        own = SceneObject::create("Music", object)->addComponent<engine::AudioSource>();
        manager = object->addComponent<GameSoundManager>();
        manager->m_audioBackground = own;
    }
    EXPECT_EQ(manager->m_audioBackground.get(), own);
    EXPECT_NE(manager->m_audioEffect.get(), nullptr);
    // Three children: the "Music" object made here and one for each of the two sources the manager
    // had to add.
    EXPECT_EQ(manager->sceneObject()->childCount(), 3u);
}

TEST_F(SoundTest, CreationTimeLoadFillsOnlyThePopupButton) {
    GameSoundManager* manager = addManager();
    EXPECT_TRUE(manager->m_dicSound.empty()) << "the clip is loaded in a later frame";
    h->frame(5);
    ASSERT_EQ(manager->m_dicSound.size(), 1u);
    ASSERT_TRUE(manager->m_dicSound.count(GAME_SOUND::button_popup));
    ASSERT_NE(manager->m_soundButton_Popup, nullptr);
    EXPECT_EQ(manager->m_soundButton_Popup->name(), "btn_popup");
    // Table and slot must hold the same clip object, not two loads of the same file.
    EXPECT_EQ(manager->m_dicSound[GAME_SOUND::button_popup], manager->m_soundButton_Popup);
    // The flag belongs to the run-time load. If the popup button alone set it, a loading screen
    // would stop waiting too early.
    EXPECT_FALSE(manager->isLoadRuntimeSound());
}

TEST_F(SoundTest, CreationTimeLoadSkipsAPopupSlotFilledInAdvance) {
    auto placed = std::make_shared<engine::AudioClip>("placed", nullptr, 1.0);
    GameSoundManager* manager = nullptr;
    {
        // The slot has to be filled before start-up runs, hence the batch; set afterwards, the
        // load would already have begun.
        engine::Runtime::CreationBatch batch(h->runtime());
        manager = SceneObject::create("GameSoundManager")->addComponent<GameSoundManager>();
        manager->m_soundButton_Popup = placed;
    }
    h->frame(5);
    // A filled slot makes the load skip the sound completely, so no table entry appears either.
    EXPECT_TRUE(manager->m_dicSound.empty());
    EXPECT_EQ(manager->m_soundButton_Popup, placed);
}

TEST_F(SoundTest, RunTimeLoadFillsEverySlotInOrderAndThenSetsTheFlag) {
    GameSoundManager* manager = addManager();
    // These frames let the creation-time load finish, so the count below starts at one entry, the
    // popup button.
    h->frame(5);
    manager->startTask(manager->LoadRuntimeAtLoading());
    // One sound at a time: the table grows in enum order, never all at once.
    std::size_t seen = manager->m_dicSound.size();
    int frames = 0;
    while (!manager->isLoadRuntimeSound() && frames < 600) {
        h->frame();
        ++frames;
        std::size_t now = manager->m_dicSound.size();
        // At most one new entry per frame. The size may also stay the same, as when the load comes
        // to the popup button, which is already there.
        EXPECT_LE(now, seen + 1);
        seen = now;
    }
    ASSERT_TRUE(manager->isLoadRuntimeSound());
    // The load takes at least one frame per sound, the one already loaded included, so it spreads
    // its work and does not stall a single frame.
    EXPECT_GE(frames, static_cast<int>(GAME_SOUND_COUNT));
    ASSERT_EQ(manager->m_dicSound.size(), GAME_SOUND_COUNT);
    for (std::size_t i = 0; i < GAME_SOUND_COUNT; ++i) {
        GAME_SOUND sound = soundAt(i);
        SCOPED_TRACE(engine::enumName(sound));
        engine::AudioClipRef& slot = manager->SoundSlot(sound);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->name(), stemOf(GameSoundPath(sound)));
        // Comparing the slot with the table entry catches a sound whose clip went into another
        // sound's slot.
        EXPECT_EQ(manager->m_dicSound[sound], slot);
    }
    EXPECT_EQ(manager->m_soundBgmSection->name(), "bgm_lobby");
    EXPECT_EQ(manager->m_soundBattleVictory->name(), "battle_victory");
}

// Playing by id goes through the table, not through the slots. A clip placed by hand is kept and
// never overwritten, but without an entry it stays silent when asked for by id.
TEST_F(SoundTest, SlotFilledInAdvanceGetsNoTableEntryAndIsNeverPlayedById) {
    auto placed = std::make_shared<engine::AudioClip>("placed", nullptr, 1.0);
    GameSoundManager* manager = nullptr;
    {
        engine::Runtime::CreationBatch batch(h->runtime());
        manager = SceneObject::create("GameSoundManager")->addComponent<GameSoundManager>();
        manager->m_soundButton = placed;
    }
    ASSERT_TRUE(runLoad(manager));
    EXPECT_EQ(manager->m_soundButton, placed);
    EXPECT_FALSE(manager->m_dicSound.count(GAME_SOUND::button));
    EXPECT_EQ(manager->m_dicSound.size(), GAME_SOUND_COUNT - 1);
    clearPlayed();
    // There is no options manager here, and sound counts as on in that case, so the silence comes
    // from the missing entry and not from the switch.
    manager->PlaySound_ByDefine(GAME_SOUND::button, false);
    EXPECT_TRUE(played().empty());
}

TEST_F(SoundTest, MissingClipLeavesAnEmptyEntryThatPlaysNothing) {
    missing = {GAME_SOUND::hint, GAME_SOUND::ingame_bgm};
    // Boots again because the folder made by SetUp holds every clip.
    boot();
    addOptions(1, 0.5f, 0.5f, 0.5f);
    GameSoundManager* manager = addManager();
    ASSERT_TRUE(runLoad(manager));
    for (GAME_SOUND sound : missing) {
        // A failed load still makes an entry, with a null clip. This sets it apart from a sound
        // the load has not reached, which has no entry, and playing has to handle both.
        ASSERT_TRUE(manager->m_dicSound.count(sound));
        EXPECT_EQ(manager->m_dicSound[sound], nullptr);
        EXPECT_EQ(manager->SoundSlot(sound), nullptr);
    }
    clearPlayed();
    manager->PlaySound_ByDefine(GAME_SOUND::hint, false);
    // The looping request takes the music path, which must also refuse a null clip and not start
    // an empty source.
    manager->PlaySound_ByDefine(GAME_SOUND::ingame_bgm, true);
    EXPECT_TRUE(played().empty());
}

// The creation-time load of the popup button and the run-time load may both be loading that
// sound at once (when the creation-time load is slow): both enter it in the table.
TEST_F(SoundTest, TwoLoadsOfOneSoundInFlightKeepOneEntry) {
    GameSoundManager* manager = addManager();  // its creation-time load is in flight
    manager->startTask(manager->LoadSoundFolder(GAME_SOUND::button_popup, "Sound/btn_popup"));
    h->frame(6);
    // An exception in a task does not reach the test by itself; the scheduler catches and logs it,
    // so the log is where a failed second insert would show.
    EXPECT_FALSE(loggedTaskException(*h));
    ASSERT_EQ(manager->m_dicSound.size(), 1u);
    ASSERT_NE(manager->m_dicSound[GAME_SOUND::button_popup], nullptr);
    ASSERT_NE(manager->m_soundButton_Popup, nullptr);
    EXPECT_EQ(manager->m_soundButton_Popup->name(), "btn_popup");
}

TEST_F(SoundTest, ALaterMissDoesNotEmptyAnEntryThatHoldsAClip) {
    GameSoundManager* manager = addManager();
    h->frame(5);
    engine::AudioClipRef found = manager->m_dicSound[GAME_SOUND::button_popup];
    ASSERT_NE(found, nullptr);
    // The id is the one already loaded, but the path names no file, so this load ends with a null
    // clip that must not replace the good one.
    manager->startTask(manager->LoadSoundFolder(GAME_SOUND::button_popup, "Sound/not_there"));
    h->frame(5);
    EXPECT_EQ(manager->m_dicSound[GAME_SOUND::button_popup], found);
}

// The state in which the run-time load meets the popup button while the creation-time load
// has entered it but not yet set its slot: the loading screen must still see the load end.
TEST_F(SoundTest, RunTimeLoadMeetingAnEntryAlreadyMadeStillEnds) {
    GameSoundManager* manager = addManager();
    h->frame(5);
    ASSERT_EQ(manager->m_dicSound.count(GAME_SOUND::button_popup), 1u);
    // Emptying the slot while leaving the entry recreates that in-between state without depending
    // on the timing of two loads.
    manager->m_soundButton_Popup.reset();
    ASSERT_TRUE(runLoad(manager));
    EXPECT_FALSE(loggedTaskException(*h));
    EXPECT_EQ(manager->m_dicSound.size(), GAME_SOUND_COUNT);
    // The entry was there already, yet the load still has to fill the slot; stopping at the
    // existing entry would leave it empty.
    ASSERT_NE(manager->m_soundButton_Popup, nullptr);
    EXPECT_EQ(manager->m_soundButton_Popup->name(), "btn_popup");
}

// No frames run between creation and the run-time load, so both loads look for the absent clip
// together. The load must still finish.
TEST_F(SoundTest, RunTimeLoadStartedAtCreationEndsEvenWithThePopupButtonMissing) {
    missing = {GAME_SOUND::button_popup};
    boot();
    GameSoundManager* manager = addManager();
    ASSERT_TRUE(runLoad(manager));
    // The missing sound counts too, as an entry without a clip.
    EXPECT_EQ(manager->m_dicSound.size(), GAME_SOUND_COUNT);
    EXPECT_EQ(manager->m_soundButton_Popup, nullptr);
}

TEST_F(SoundTest, SoundRequestedBeforeTheLoadReachedItPlaysNothing) {
    addOptions(1, 0.5f, 0.5f, 0.5f);
    GameSoundManager* manager = addManager();
    // Five frames finish the creation-time load only. The run-time load is never started here, so
    // all other sounds lack an entry.
    h->frame(5);
    clearPlayed();
    manager->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    manager->PlaySound_ByDefine(GAME_SOUND::button, false);
    EXPECT_TRUE(played().empty());
    // The popup button, loaded at creation, already plays.
    manager->PlaySound_ByDefine(GAME_SOUND::button_popup, false);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "btn_popup");
}

// Looping sounds go to the background source as its clip, the others to the effect source as
// one-shots. With sound off, music still starts, at volume 0, so that it can be made audible
// later, while an effect is dropped.
TEST_F(SoundTest, PlayByDefine) {
    struct Step {
        GAME_SOUND sound;
        bool loop;
    };
    struct Expect {
        const char* clip;
        bool loop;
        float volume;
    };
    struct Case {
        const char* name;
        int useSound;
        std::vector<Step> steps;
        std::vector<Expect> played;
        // Null where no music was asked for; the source then keeps its starting volume of 1.0,
        // since only starting or applying music sets it.
        const char* music;  // the background source's clip afterwards, or null
        float musicVolume;
    };
    const std::vector<Case> cases = {
        {"music starts at the background volume", 1, {{GAME_SOUND::section_bgm, true}},
         {{"bgm_lobby", true, 0.3f}}, "bgm_lobby", 0.3f},
        {"the same music again is not restarted", 1, {{GAME_SOUND::section_bgm, true}, {GAME_SOUND::section_bgm, true}},
         {{"bgm_lobby", true, 0.3f}}, "bgm_lobby", 0.3f},
        {"other music replaces it", 1, {{GAME_SOUND::section_bgm, true}, {GAME_SOUND::ingame_bgm, true}},
         {{"bgm_lobby", true, 0.3f}, {"bgm_run", true, 0.3f}}, "bgm_run", 0.3f},
        {"music with sound off plays silently", 0, {{GAME_SOUND::battle_bgm, true}},
         {{"bgm_battle", true, 0.0f}}, "bgm_battle", 0.0f},
        {"effects overlap at the effect volume", 1, {{GAME_SOUND::button, false}, {GAME_SOUND::hint, false}},
         {{"btn_common", false, 0.6f}, {"hint", false, 0.6f}}, nullptr, 1.0f},
        {"effects with sound off are not played", 0, {{GAME_SOUND::button, false}, {GAME_SOUND::star_get, false}},
         {}, nullptr, 1.0f},
        {"an effect leaves the music alone", 1, {{GAME_SOUND::section_bgm, true}, {GAME_SOUND::ready, false}},
         {{"bgm_lobby", true, 0.3f}, {"game_ready", false, 0.6f}}, "bgm_lobby", 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        // The three volumes differ so that a sound played at the wrong one shows: 0.3 means
        // background, 0.6 effect, 0.9 word.
        addOptions(c.useSound, 0.3f, 0.6f, 0.9f);
        GameSoundManager* manager = addManager();
        ASSERT_TRUE(runLoad(manager));
        // Removes anything recorded during loading, so the list holds only what the steps play.
        clearPlayed();
        for (const Step& s : c.steps) {
            manager->PlaySound_ByDefine(s.sound, s.loop);
            // The frame lets the first sound get going before the next request, which matters for
            // the row that asks for the same music twice.
            h->frame();
        }
        auto got = played();
        // Sizes are compared with a fatal check first, as the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.played.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].clip, c.played[i].clip);
            EXPECT_EQ(got[i].loop, c.played[i].loop);
            EXPECT_FLOAT_EQ(got[i].volume, c.played[i].volume);
        }
        engine::AudioSource* background = manager->m_audioBackground.get();
        if (c.music) {
            ASSERT_NE(background->clip, nullptr);
            EXPECT_EQ(background->clip->name(), c.music);
            EXPECT_TRUE(background->loop);
            EXPECT_TRUE(background->isPlaying());
        } else {
            EXPECT_EQ(background->clip, nullptr);
        }
        EXPECT_FLOAT_EQ(background->volume(), c.musicVolume);
        // Effects are one-shots: the effect source never takes their clip.
        EXPECT_EQ(manager->m_audioEffect.get()->clip, nullptr);
    }
}

// Asking for the music that is already playing does nothing at all, not even refresh its volume.
// The new 0.8 would need a call to ApplyBackgroundVolume, so the source stays at 0.3.
TEST_F(SoundTest, SameMusicAgainKeepsItsVolumeAfterAVolumeChange) {
    GameOptionManager* options = addOptions(1, 0.3f, 0.6f, 0.9f);
    GameSoundManager* manager = addManager();
    ASSERT_TRUE(runLoad(manager));
    manager->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    options->m_fBackgroundVolume = 0.8f;  // not applied
    clearPlayed();
    manager->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    EXPECT_TRUE(played().empty());
    EXPECT_FLOAT_EQ(manager->m_audioBackground.get()->volume(), 0.3f);
}

TEST_F(SoundTest, SwitchingSoundOffAndOnWhileMusicPlays) {
    GameOptionManager* options = addOptions(1, 0.4f, 0.6f, 0.9f);
    GameSoundManager* manager = addManager();
    ASSERT_TRUE(runLoad(manager));
    manager->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    engine::AudioSource* background = manager->m_audioBackground.get();

    // Written straight to the field, so the call on the next line is the only thing that can
    // change the source.
    options->m_nUseSound = 0;
    manager->ApplyGameSoundOnOff();
    EXPECT_FLOAT_EQ(background->volume(), 0.0f);
    // Muting works through the volume and does not stop the source, so switching sound on again
    // continues the music where it has got to.
    h->frame(3);
    EXPECT_TRUE(background->isPlaying()) << "the music goes on silently";

    options->m_nUseSound = 1;
    manager->ApplyGameSoundOnOff();
    EXPECT_FLOAT_EQ(background->volume(), 0.4f);
    EXPECT_TRUE(background->isPlaying());
}

// The switch decides between the stored volume and 0, while the single-volume calls ignore it:
// with sound off, ApplyBackgroundVolume still sets 0.2. Sources without a clip are passed over, so
// the word source keeps 1.0 in every row, even when its own volume is applied.
TEST_F(SoundTest, ApplyingActsOnlyOnSourcesHoldingAClip) {
    struct Case {
        const char* name;
        int useSound;
        void (GameSoundManager::*apply)();
        float background, effect, word;  // volumes afterwards; the effect source holds a clip
    };
    const std::vector<Case> cases = {
        {"switch on", 1, &GameSoundManager::ApplyGameSoundOnOff, 0.2f, 0.5f, 1.0f},
        {"switch off", 0, &GameSoundManager::ApplyGameSoundOnOff, 0.0f, 0.0f, 1.0f},
        {"background whatever the switch", 0, &GameSoundManager::ApplyBackgroundVolume, 0.2f, 1.0f, 1.0f},
        {"effect whatever the switch", 0, &GameSoundManager::ApplyEffectVolume, 1.0f, 0.5f, 1.0f},
        {"word source without a clip is left alone", 1, &GameSoundManager::ApplyWordVolume, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        addOptions(c.useSound, 0.2f, 0.5f, 0.7f);
        GameSoundManager* manager = addManager();
        // Only background and effect get the clip. The word source is left without one as the
        // counterexample.
        auto clip = std::make_shared<engine::AudioClip>("held", nullptr, 1.0);
        manager->m_audioBackground.get()->clip = clip;
        manager->m_audioEffect.get()->clip = clip;
        (manager->*c.apply)();
        EXPECT_FLOAT_EQ(manager->m_audioBackground.get()->volume(), c.background);
        EXPECT_FLOAT_EQ(manager->m_audioEffect.get()->volume(), c.effect);
        EXPECT_FLOAT_EQ(manager->m_audioWord.get()->volume(), c.word);
    }
}

// Clips passed in directly go to the word source, at the word volume. The clip's name is logged
// first in all three cases, and the reason for not playing follows where there is one.
TEST_F(SoundTest, PlayByClip) {
    struct Case {
        const char* name;
        int useSound;
        bool removeWordSource;
        bool plays;
        const char* line;  // logged after the clip's line, or null
    };
    for (Case c : {Case{"sound on", 1, false, true, nullptr},
                   Case{"sound off", 0, false, false, "GameOptionManager.Instance.useSound == 0"},
                   Case{"no word source", 1, true, false, "m_audioWord == null"}}) {
        SCOPED_TRACE(c.name);
        boot();
        addOptions(c.useSound, 0.2f, 0.5f, 0.7f);
        GameSoundManager* manager = addManager();
        // Clears the reference after start-up, since a source missing at start-up would be added
        // by the manager.
        if (c.removeWordSource) manager->m_audioWord.reset();
        // Loaded straight from the audio system: playing by clip does not use the manager's table,
        // so no run-time load is needed.
        auto word = h->runtime().audio().loadClip("Sound/hint");
        ASSERT_NE(word, nullptr);
        h->clearLog();
        clearPlayed();
        manager->PlaySound_ByClip(word);
        EXPECT_TRUE(h->logged("PlaySound_ByClip : hint"));
        if (c.line) {
            EXPECT_TRUE(h->logged(c.line));
        }
        // The line about the sound switch must not appear when the clip does play.
        if (c.plays) {
            EXPECT_FALSE(h->logged("GameOptionManager.Instance.useSound == 0"));
        }
        auto got = played();
        ASSERT_EQ(got.size(), c.plays ? 1u : 0u);
        if (c.plays) {
            EXPECT_EQ(got[0].clip, "hint");
            EXPECT_FALSE(got[0].loop);
            // 0.7 is the word volume; 0.2 or 0.5 would mean that the background or effect volume
            // was used.
            EXPECT_FLOAT_EQ(got[0].volume, 0.7f);
            EXPECT_EQ(manager->m_audioWord.get()->clip, nullptr) << "a one-shot";
        }
    }
}

// With no options manager to ask, the sound manager uses the values a newly constructed one holds:
// sound on, background 0.1, effect 1.0. These are not the defaults of a fresh install, where
// loading gives 0.1 for the effect volume as well.
TEST_F(SoundTest, WithoutTheOptionsManagerAFreshCopysValuesHold) {
    GameSoundManager* manager = addManager();
    ASSERT_TRUE(runLoad(manager));
    clearPlayed();
    manager->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    manager->PlaySound_ByDefine(GAME_SOUND::button, false);
    auto got = played();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0].volume, 0.1f);
    EXPECT_FLOAT_EQ(got[1].volume, 1.0f);
}
