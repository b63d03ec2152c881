#include "framework/widgets/ImageNumber.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void ImageNumber::onCreate() {
    m_rt = sceneObject()->getComponent<engine::RectTransform>();
    m_image = sceneObject()->getComponent<engine::Image>();
}

void ImageNumber::SetNumber(int number) {
    // A digit template with too few sprites must not take the counter down with it.
    if (number < 0 || static_cast<std::size_t>(number) >= m_spriteNumbers.size() || !m_spriteNumbers[number]) {
        Debug::LogError(fmt::format("ImageNumber : no sprite for {0}", number), this);
        return;
    }
    const engine::SpriteRef& sprite = m_spriteNumbers[number];
    if (auto* image = m_image.get()) image->sprite = sprite;
    // Canvas units times pixels per unit: the sprite's size in pixels.
    m_width = sprite->width() * sprite->pixelsPerUnit;
    m_height = sprite->height() * sprite->pixelsPerUnit;
    if (auto* rt = m_rt.get()) {
        rt->setSize({m_width, m_height});
        sceneObject()->transform().localScale = glm::vec3(1.0f);
    }
}

void ImageNumber::SetPosX(float x) {
    if (auto* rt = m_rt.get()) rt->anchoredPosition.x = x;
}
