#pragma once
// Helpers for building UI in code (scene layouts and template objects).

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;

namespace ui {

// An object with a rectangle under `parent`, anchored at `anchor` (both anchors) with the
// pivot in the middle.
SceneObject* rect(SceneObject* parent, std::string name, glm::vec2 position, glm::vec2 size,
                  glm::vec2 anchor = {0.5f, 0.5f});
// An object whose rectangle fills its parent.
SceneObject* stretched(SceneObject* parent, std::string name);
// A canvas root object (sorting order as given).
SceneObject* canvas(std::string name, int sortingOrder, SceneObject* parent = nullptr);
// An image of a sprite by resource path; a plain colour when the sprite is missing or empty.
Image* image(SceneObject* object, std::string_view spritePath = {}, Color color = Color::white());
Text* text(SceneObject* object, std::string value, int fontSize, Color color = Color::white(),
           TextAlign align = TextAlign::MiddleCenter);
// A button with a background sprite and a centred label child named "Text".
Button* button(SceneObject* parent, std::string name, glm::vec2 position, glm::vec2 size, std::string_view spritePath,
               std::string label, int fontSize = 34, Color labelColor = Color::white());

}  // namespace ui
}  // namespace engine
