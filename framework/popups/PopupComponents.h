#pragma once
// The small components of the popup system: the scene stamp, the ease-in, its opt-out, and a
// holder of texts set where it is placed.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/ComponentBase.h"

// The build index of the scene a popup was opened in.
class GameModelSceneLevelIdentifier : public engine::Component {
public:
    int level = -1;
};

// A popup's pop: from scaleFrom up to scaleTo, then back to its own scale, linear.
class PopupEase : public ComponentBase {
public:
    float timeScale = 1.0f;
    float scaleFrom = 0.5f;
    float scaleTo = 1.1f;
    float timeEaseOut = 0.15f;
    float timeEaseIn = 0.1f;

    void start() override { Action(); }
    void Action();
};

// A popup that carries it is shown at once at its own size.
class PopupEaseIgnore : public engine::Component {};

class StringHolder : public engine::Component {
public:
    std::vector<std::string> content;
};
