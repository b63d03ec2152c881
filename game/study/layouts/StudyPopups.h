#pragma once
// "Popup StudyWord" and "Popup StudyExample": the study popups opened from the word list.

namespace engine {
class Templates;
}  // namespace engine

void registerStudyTemplates(engine::Templates& templates);
