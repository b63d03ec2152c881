#include "game/question/layouts/QuestionBoardLayout.h"

// Placeholder bodies; the question board fills them in.
WordControlMgr* buildQuestionBoard(engine::SceneObject&) { return nullptr; }
void registerQuestionTemplates(engine::Templates&) {}
