#pragma once
// The widgets of the letter-tile board: a tile (`AlphabetButton`), a slot (`AlphabetHolder`),
// one row of tiles while it is laid out (`ButtonPositionControl`) and the per-word count of
// letter-tile questions that decides the fixed letters (`CheckShowAlphabet`). The battle board
// uses them as they are, so nothing here knows about the solo game.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

class ButtonPointerDown;

// The right/wrong mark both widgets show for a while after a verdict.
struct QuestionMark {
    engine::Handle<engine::SceneObject> correct;
    engine::Handle<engine::SceneObject> wrong;
};

class AlphabetButton : public engine::Component {
public:
    void onCreate() override;
    void update() override;

    void Reset();
    void SavePosition(glm::vec2 position) { m_vSavePosition = position; }
    void SaveScale(glm::vec3 scale) { m_vSaveScale = scale; }
    glm::vec2 GetSavePosition() const { return m_vSavePosition; }
    void ReturnSavePosition();
    void ReturnSaveScale();
    void Correct();
    void Wrong();

    std::string m_alphabet;
    glm::vec2 m_vSavePosition{0.0f, 0.0f};
    glm::vec3 m_vSaveScale{1.0f};
    engine::Handle<engine::RectTransform> m_rt;
    engine::Handle<engine::SceneObject> m_goCorrect;
    engine::Handle<engine::SceneObject> m_goWrong;
    bool m_isCheckDisplay = false;
    float m_fTime = 0.0f;
    float m_fDisplayDelay = 0.5f;
    bool m_isFixed = false;
};

class AlphabetHolder : public engine::Component {
public:
    void onCreate() override;
    void update() override;

    void Reset();
    // True when the placed tile bears this slot's letter; then tells the bus (TRY_EVENT_TEST).
    bool Compare();
    void Correct();
    void Wrong();

    std::string m_alphabet;
    engine::Handle<ButtonPointerDown> m_alphabet_button;
    engine::Handle<engine::SceneObject> m_goCorrect;
    engine::Handle<engine::SceneObject> m_goWrong;
    bool m_isCheckDisplay = false;
    float m_fTime = 0.0f;
    float m_fDisplayDelay = 0.5f;
};

// One row of tiles while the board lays them out.
class ButtonPositionControl {
public:
    std::vector<engine::Handle<ButtonPointerDown>>& listButton() { return m_list_Button; }
    std::vector<engine::Handle<ButtonPointerDown>> m_list_Button;
};

// How many letter-tile questions of one word have been laid out in this game.
class CheckShowAlphabet {
public:
    void Reset() {
        alphabet.clear();
        count = 0;
    }
    std::string alphabet;
    int count = 0;
};
