#pragma once

namespace engine {
class Scene;
class Templates;
}

// "Loading": the persistent managers placed there, the sound manager with its three sources,
// the bar, the tip and the controller with its five manager templates.
void buildLoadingScene(engine::Scene& scene);
// The templates of the managers that the loading scene copies when they are missing.
void registerLoadingTemplates(engine::Templates& templates);
