#pragma once
// "Popup DialogList": the words of a section with the challenge button, and its word rows.

namespace engine {
class Templates;
}  // namespace engine

void registerWordListTemplates(engine::Templates& templates);
