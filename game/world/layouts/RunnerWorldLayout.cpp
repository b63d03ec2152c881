#include "game/world/layouts/RunnerWorldLayout.h"

// Placeholder bodies; the runner world fills them in.
void buildRunnerWorld(engine::Scene&) {}
void registerRunnerWorldTemplates(engine::Templates&) {}
