#pragma once

namespace engine {
class Templates;
}

// The popup canvas and the OK and Yes/No dialogs, built in code.
void registerPopupTemplates(engine::Templates& templates);
