#pragma once
// The question board of "Main": prompt panel, slot/tile/choice templates, tools, combo and the
// feedback popups, built under the game canvas.

#include "game/question/WordControlMgr.h"

namespace engine {
class SceneObject;
class Templates;
}  // namespace engine

WordControlMgr* buildQuestionBoard(engine::SceneObject& canvas);
void registerQuestionTemplates(engine::Templates& templates);
