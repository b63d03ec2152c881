#pragma once
// The question board of "Main": prompt panel, slot/tile/choice templates, tools, combo and the
// feedback popups, built under the game canvas.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "game/question/WordControlMgr.h"

namespace engine {
class Image;
class SceneObject;
class Templates;
class Text;
}  // namespace engine
class ButtonPointerDown;
class QuestionResultMgr;

// The parts the solo board and the battle board share, so both look and lay out alike.
namespace questionlayout {

inline constexpr const char* kHolder = "Prefabs/Question/AlphabetHolder";
inline constexpr const char* kTile = "Prefabs/Question/AlphabetButton";
inline constexpr const char* kChoice = "Prefabs/Question/AnswerButton";

// A square tool button with an icon; acts on pointer-down.
ButtonPointerDown* toolButton(engine::SceneObject* parent, std::string name, glm::vec2 position, std::string_view face,
                              std::string_view icon);

// Built first: the board over the canvas, the answer panel whose coordinates the slots, tiles
// and choices use, the prompt with its text and the speaker tool.
struct BoardHead {
    engine::SceneObject* board = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* prompt = nullptr;
    engine::Text* meanText = nullptr;
    ButtonPointerDown* speaker = nullptr;
};
BoardHead buildBoardHead(engine::SceneObject& canvas, std::string name);

// Built last, so they lie over the rest: the eraser beside the tile rows, the word's picture
// panel (hidden) and the parent of the fail popups with its manager.
struct BoardTail {
    ButtonPointerDown* eraser = nullptr;
    engine::SceneObject* picturePanel = nullptr;
    engine::SceneObject* picture = nullptr;
    engine::Image* pictureImage = nullptr;
    QuestionResultMgr* results = nullptr;
};
BoardTail buildBoardTail(engine::SceneObject* board);

}  // namespace questionlayout

WordControlMgr* buildQuestionBoard(engine::SceneObject& canvas);
void registerQuestionTemplates(engine::Templates& templates);
