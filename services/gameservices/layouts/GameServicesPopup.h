#pragma once

namespace engine {
class Templates;
}

// The leaderboards / achievements list popup.
void registerGameServicesTemplates(engine::Templates& templates);
