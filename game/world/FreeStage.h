#pragma once
// A pooled track piece and the index of its template; free while the piece is inactive.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

struct FreeStage {
    int stageIndex = 0;
    engine::Handle<engine::SceneObject> goStage;
};
