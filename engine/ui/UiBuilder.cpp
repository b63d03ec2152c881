/*
 * Assembles UI objects by creating an object under its parent and adding the rectangle and visible
 * or interactive components. button() is composed from the other helpers, so a change to their
 * defaults or anchoring reaches buttons too.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

SceneObject* rect(SceneObject* parent, std::string name, glm::vec2 position, glm::vec2 size, glm::vec2 anchor) {
    SceneObject* o = SceneObject::create(std::move(name), parent);
    auto* rt = o->addComponent<RectTransform>();
    // Equal anchors cancel the parent's size out of the layout, so sizeDelta is the actual size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

SceneObject* stretched(SceneObject* parent, std::string name) {
    SceneObject* o = SceneObject::create(std::move(name), parent);
    o->addComponent<RectTransform>()->stretch();
    return o;
}

SceneObject* canvas(std::string name, int sortingOrder, SceneObject* parent) {
    SceneObject* o = SceneObject::create(std::move(name), parent);
    o->addComponent<RectTransform>()->stretch();
    o->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

Image* image(SceneObject* object, std::string_view spritePath, Color color) {
    auto* img = object->addComponent<Image>();
    if (!spritePath.empty()) img->setSprite(spritePath);
    img->color = color;
    return img;
}

Text* text(SceneObject* object, std::string value, int fontSize, Color color, TextAlign align) {
    auto* t = object->addComponent<Text>();
    t->setText(std::move(value));
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

Button* button(SceneObject* parent, std::string name, glm::vec2 position, glm::vec2 size, std::string_view spritePath,
               std::string label, int fontSize, Color labelColor) {
    SceneObject* o = rect(parent, std::move(name), position, size);
    // Without a sprite path the background is blue, because the default white label would vanish
    // on white.
    Image* background = image(o, spritePath, spritePath.empty() ? Color::rgba8(80, 120, 200) : Color::white());
    auto* b = o->addComponent<Button>();
    // The button's state tint assigns this image's colour outright, on a press for example.
    b->targetGraphic = background;
    SceneObject* labelObject = stretched(o, "Text");
    Text* caption = text(labelObject, std::move(label), fontSize, labelColor);
    // A channel sum above 2.4 counts as a light label: white, at 3.0, gets the dark shadow, while
    // pure yellow, at 2.0, does not.
    if (labelColor.r + labelColor.g + labelColor.b > 2.4f) caption->shadowColor = Color::rgba8(43, 45, 66, 150);
    return b;
}

}  // namespace engine::ui
