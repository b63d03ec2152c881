/*
 * Wraps manager and handle lookups so that popup code can call them without null checks of its
 * own. A missing manager or object turns the call into a no-op, or into a plain fallback value for
 * strings.
 */
#pragma once
// Small helpers the menu popups share: string lookups, sounds, labels and visibility.

#include <string>

#include "data/strings/QVTableManager.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/sound/GameSoundManager.h"

namespace menupopup {

// Without the tables the key itself is returned, so a label shows its key instead of staying
// blank.
inline std::string stringOf(const std::string& key) {
    auto* tables = QVTableManager::Instance();
    return tables ? tables->GetString(key) : key;
}

inline void setLabel(const engine::Handle<engine::Text>& label, const std::string& value) {
    if (auto* t = label.get()) t->setText(value);
}

inline void setShown(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

inline void playSound(GAME_SOUND sound) {
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(sound, false);
}

}  // namespace menupopup
