/*
 * Keeps options in static members, so they are shared by the whole program and need no instance.
 * The sound setters all end in one private helper that stores the value and then raises the change
 * event. The derived class declares some of the fields again with values of its own, so the class
 * name used to reach such a field decides which copy is read or written.
 */
#pragma once
// Framework settings: class-wide values the event bus loads once per run. The sound values
// belong to a generic sound layer the game does not use; changing one announces the change on
// the bus. The message-box templates are declared and drive nothing
// (content-check: declared template paths).

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/events/HandlerTable.h"

class coreSettingBase {
public:
    static inline bool useLogSystem = true;
    static inline bool useCrashReporter = true;
    static inline int logWarningReportCount = -1;
    static inline int logFTPSetting_Port = 21;
    // Writing these fields directly raises no event; code that wants listeners told has to go
    // through the setters. Neither way limits the range, so a volume of 1.5 is stored as it is.
    static inline float sound_volume_BGM = 1.0f;
    static inline float sound_volume_SE = 1.0f;
    static inline float sound_volume_VOICE = 1.0f;
    static inline bool sound_mute_BGM = false;
    static inline bool sound_mute_SE = false;
    static inline bool sound_mute_VOICE = false;
    static inline bool mute_On_FocusLost_BGM = true;
    static inline bool mute_On_FocusLost_SE = true;
    static inline bool mute_On_FocusLost_VOICE = true;
    static inline std::vector<std::string> prefabAddress_msgbox_OkOnly{"Prefabs/GUIs/Common/msgbox_okonly"};
    static inline std::vector<std::string> prefabAddress_msgbox_YesNo{"Prefabs/GUIs/Common/msgbox_yesno",
                                                                      "Prefabs/GUIs/Common/msgbox_critical"};
    static inline bool useCustomMouseCursor = true;
    static inline glm::vec2 cursorHotspot_Normal{1, 1};
    static inline glm::vec2 cursorHotspot_Hover{1, 1};
    static inline glm::vec2 cursorHotspot_Down{1, 1};
    static constexpr const char* prefabAddress_modalCamera = "Common/GUI/Prefabs/Modala";
    static constexpr const char* concentrateEffectObjectName_Modal = "[ConcentrateEffect]";

    // Getter and setter share a name: without an argument the call reads, with one it writes.
    static float Sound_Volume_BGM() { return sound_volume_BGM; }
    // Forwards instead of storing the value itself, so one call raises one event.
    static void Sound_Volume_BGM(float v) { Sound_Actually_Volume_BGM(v); }
    static float Sound_Volume_SE() { return sound_volume_SE; }
    static void Sound_Volume_SE(float v) { Sound_Actually_Volume_SE(v); }
    static float Sound_Volume_VOICE() { return sound_volume_VOICE; }
    static void Sound_Volume_VOICE(float v) { Sound_Actually_Volume_VOICE(v); }
    // Reads the same field as Sound_Volume_BGM, so the two getters cannot disagree.
    static float Sound_Actually_Volume_BGM() { return sound_volume_BGM; }
    static void Sound_Actually_Volume_BGM(float v) { set(sound_volume_BGM, v); }
    static float Sound_Actually_Volume_SE() { return sound_volume_SE; }
    static void Sound_Actually_Volume_SE(float v) { set(sound_volume_SE, v); }
    static float Sound_Actually_Volume_VOICE() { return sound_volume_VOICE; }
    static void Sound_Actually_Volume_VOICE(float v) { set(sound_volume_VOICE, v); }
    static bool Sound_Mute_BGM() { return sound_mute_BGM; }
    // Muting leaves the stored volume alone: with 0.7 set, 0.7 is still there after unmuting.
    static void Sound_Mute_BGM(bool v) { set(sound_mute_BGM, v); }
    static bool Sound_Mute_SE() { return sound_mute_SE; }
    static void Sound_Mute_SE(bool v) { set(sound_mute_SE, v); }
    static bool Sound_Mute_VOICE() { return sound_mute_VOICE; }
    static void Sound_Mute_VOICE(bool v) { set(sound_mute_VOICE, v); }
    static bool Sound_Mute_OnFocusLost_BGM() { return mute_On_FocusLost_BGM; }
    static void Sound_Mute_OnFocusLost_BGM(bool v) { set(mute_On_FocusLost_BGM, v); }
    static bool Sound_Mute_OnFocusLost_SE() { return mute_On_FocusLost_SE; }
    static void Sound_Mute_OnFocusLost_SE(bool v) { set(mute_On_FocusLost_SE, v); }
    static bool Sound_Mute_OnFocusLost_VOICE() { return mute_On_FocusLost_VOICE; }
    static void Sound_Mute_OnFocusLost_VOICE(bool v) { set(mute_On_FocusLost_VOICE, v); }

    static void notifySoundOptionChanged();
    static void onApplicationFocusChanged();
    static float getVolumeForPlay(float volume, bool mute, bool muteOnFocusLost) { return volume; }
    static std::string processURL(const std::string& url) { return url; }
    static const HandlerTable& handlerTable();

private:
    // The value is stored before the event goes out, so a listener that reads the setting in its
    // handler sees the new one. There is no comparison with the old value: setting 1.0 over 1.0
    // raises the event too. Field and value must have the same type, since T is deduced from both.
    template <class T>
    static void set(T& field, T value) {
        field = value;
        notifySoundOptionChanged();
    }
};

// A static field declared again here hides the base's field but does not replace it: methods of
// coreSettingBase keep using the base copy, and a write to one copy leaves the other unchanged.
class coreSettings : public coreSettingBase {
public:
    // False here while coreSettingBase::useCustomMouseCursor starts as true.
    static inline bool useCustomMouseCursor = false;
    static inline std::vector<std::string> prefabAddress_msgbox_OkOnly{"Prefabs/GUIs/Common/msgbox_okonly",
                                                                       "Prefabs/GUIs/Common/msgbox_okonly2"};
    // A full list of its own, not an addition to the base's: only the first path is common to
    // both.
    static inline std::vector<std::string> prefabAddress_msgbox_YesNo{"Prefabs/GUIs/Common/msgbox_yesno",
                                                                      "Prefabs/GUIs/Common/msgbox_itemdelete"};
    static constexpr const char* mutexName = "609CE030-BA05-4feb-9042-761CBCE308C7";

    // Sets useCrashReporter, which is not declared again in this class, so the base's one copy
    // changes and both class names show it.
    static void loadSettings();
};
