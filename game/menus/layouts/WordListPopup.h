#pragma once
// "Popup DialogList": the words of a section with the challenge button, and its word rows; the
// word book's add-word and edit-word popups.

namespace engine {
class Templates;
}  // namespace engine

void registerWordListTemplates(engine::Templates& templates);
