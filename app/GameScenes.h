#pragma once

namespace engine {
class Runtime;
}

// Registers all thirteen scenes with their build indices and the framework's templates. The
// game starts in "Loading".
void registerGameScenes(engine::Runtime& runtime);
