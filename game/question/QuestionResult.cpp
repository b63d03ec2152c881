#include "game/question/QuestionResult.h"

// Placeholder bodies; the answer feedback fills them in.
void QuestionResult::start() {}
void QuestionResult::update() {}
