#include "game/menus/layouts/WordListPopup.h"

// Placeholder body; the word-list popup fills it in.
void registerWordListTemplates(engine::Templates&) {}
