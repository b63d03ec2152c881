#pragma once
// The menu popups: "Popup Quest" with its rows, "GameOption", "Popup LanguageList" with its
// rows, and the how-to-play "Popup Explain".

namespace engine {
class Templates;
}  // namespace engine

void registerMenuPopupTemplates(engine::Templates& templates);
