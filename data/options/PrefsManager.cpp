/*
 * Builds preference keys from an enum name plus a free suffix, and reads, writes or removes values
 * of four kinds under them in the running engine's preference store. Save and Load switch on the
 * same save type, so a caller has to load with the type it saved with. Save writes the store out
 * before it returns, while Delete leaves that to a later save.
 */
#include "data/options/PrefsManager.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "framework/logging/Debug.h"

namespace {

engine::Preferences& prefs() { return engine::Runtime::current().prefs(); }

}  // namespace

// No separator is put between the two parts, so the suffix must bring its own. Renaming a PrefsKey
// value changes the key and leaves values stored under the old name unread.
std::string PrefsManager::GetKey(PrefsKey key, std::string_view addkey) {
    return engine::enumName(key) + std::string(addkey);
}

bool PrefsManager::Has(PrefsKey key, std::string_view addkey) { return prefs().hasKey(GetKey(key, addkey)); }

bool PrefsManager::Save(PrefsKey key, PrefsSaveType type, const PrefsValue& data, std::string_view addkey) {
    const std::string name = GetKey(key, addkey);
    auto& store = prefs();
    bool fits = true;
    switch (type) {
        case PrefsSaveType::BOOL:
            // get_if matches the held alternative exactly and converts nothing: an int 1 passed as
            // BOOL is refused, not stored as true.
            if (const bool* b = std::get_if<bool>(&data)) store.setInt(name, *b ? 1 : 0);
            else fits = false;
            break;
        case PrefsSaveType::INT:
            if (const int* i = std::get_if<int>(&data)) store.setInt(name, *i);
            else fits = false;
            break;
        case PrefsSaveType::FLOAT:
            if (const float* f = std::get_if<float>(&data)) store.setFloat(name, *f);
            else fits = false;
            break;
        case PrefsSaveType::STRING:
            if (const std::string* s = std::get_if<std::string>(&data)) store.setString(name, *s);
            else fits = false;
            break;
        default: fits = false; break;
    }
    if (!fits)
        Debug::LogError(fmt::format("PrefsManager::Save : {} : the value does not fit the save type {}", name,
                                    static_cast<int>(type)));
    store.save();
    return fits;
}

PrefsValue PrefsManager::Load(PrefsKey key, PrefsSaveType type, std::string_view addkey, const PrefsValue& default_) {
    const std::string name = GetKey(key, addkey);
    const auto& store = prefs();
    switch (type) {
        case PrefsSaveType::BOOL:
            if (!store.hasKey(name)) return default_;
            // A stored 2 loads as false. An absent key with no `default_` given comes back as
            // monostate, not as a bool.
            return store.getInt(name) == 1;
        case PrefsSaveType::INT: return store.getInt(name, 0);
        case PrefsSaveType::FLOAT: return store.getFloat(name, 0.0f);
        case PrefsSaveType::STRING: return store.getString(name, "");
    }
    return {};
}

// These three take the finished key text, as GetKey returns it.
int PrefsManager::Load_int(std::string_view key) { return prefs().getInt(key); }
float PrefsManager::Load_float(std::string_view key) { return prefs().getFloat(key); }
std::string PrefsManager::Load_string(std::string_view key) { return prefs().getString(key); }

void PrefsManager::Delete(PrefsKey key, std::string_view addkey) {
    const std::string name = GetKey(key, addkey);
    if (prefs().hasKey(name)) prefs().deleteKey(name);
}
