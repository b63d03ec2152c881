#pragma once
// Typed access to the preference store under keys named after PrefsKey values plus a free
// suffix ("LOCAL_LOGIN_ID" + "_2"). Values travel as a PrefsValue; a value of the wrong kind for
// the save type is logged and stored nowhere.

#include <string>
#include <string_view>
#include <variant>

#include "engine/core/EnumInfo.h"

using PrefsValue = std::variant<std::monostate, bool, int, float, std::string>;

class PrefsManager {
public:
    LEXI_NESTED_ENUM(PrefsKey, int, LAST_LOGIN_PLATFORM, LAST_SERVICE_PLATFORM, LOCAL_LOGIN_ID, GOOGLE_LOGIN_ID,
                     STREAM_LOGIN_ID, LAST_SELECTED_SERVER_IP, SEE_PROVISION, LAST_LOGIN_STORE, Count,
                     UPDATE_LASTLOGIN_CHECK, PLATFORM_LOGIN_EVENT_HANDLED, SOUND_MUSIC, SOUND_EFFECT,
                     SETTING_ALARM_GAME_INVITE, SETTING_ALLOW_GAME_INVITE, SETTING_ALARM_LED);
    enum class PrefsSaveType { BOOL = 0, INT = 1, FLOAT = 2, STRING = 3 };

    static std::string GetKey(PrefsKey key, std::string_view addkey = {});
    static bool Has(PrefsKey key, std::string_view addkey = {});
    // Stores `data` (a flag as 1 or 0) and saves the store. False (logged) when `data` does not
    // hold the kind `type` names, or `type` is none of the four.
    static bool Save(PrefsKey key, PrefsSaveType type, const PrefsValue& data, std::string_view addkey = {});
    // BOOL: `default_` when absent, else whether the stored integer is 1. INT, FLOAT: the stored
    // value, 0 when absent. STRING: the stored text, empty when absent. Otherwise nothing.
    static PrefsValue Load(PrefsKey key, PrefsSaveType type, std::string_view addkey = {},
                           const PrefsValue& default_ = {});
    static int Load_int(std::string_view key);
    static float Load_float(std::string_view key);
    static std::string Load_string(std::string_view key);
    // Removes the key when present; saves nothing.
    static void Delete(PrefsKey key, std::string_view addkey = {});
};
