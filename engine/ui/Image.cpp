/*
 * Draws a sprite, or a flat rectangle when there is no texture, tinted by the colour and the
 * groups' alpha. draw() first drops what would be invisible, then fits the aspect, then cuts to
 * the fill.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Image::setSprite(std::string_view resourcePath) {
    sprite = Images::shared().sprite(resourcePath);
    return sprite != nullptr;
}

void Image::setNativeSize() {
    if (!sprite) return;
    if (auto* rt = sceneObject()->getComponent<RectTransform>()) rt->setSize({sprite->width(), sprite->height()});
}

void Image::draw(UiDrawContext& ctx) {
    Color tint = color;
    tint.a *= ctx.alpha;
    if (tint.a <= 0.0f) return;
    Rect dst = ctx.screenRect;
    const float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f) return;
    if (!sprite || !sprite->texture) {
        // A plain colour fills from the left as a sprite would.
        dst.w *= fill;
        ctx.renderer.fillRect(dst, tint);
        return;
    }
    Rect src = sprite->rect;
    // A sprite without a rectangle of its own shows the whole texture.
    if (src.w <= 0 || src.h <= 0) src = Rect{0, 0, static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height())};
    if (preserveAspect && src.w > 0 && src.h > 0) {
        float aspect = src.w / src.h;
        // A square sprite in a 200 x 100 box becomes 100 wide and moves 50 right.
        if (dst.w / dst.h > aspect) {
            float w = dst.h * aspect;
            dst.x += (dst.w - w) / 2;
            dst.w = w;
        } else {
            float h = dst.w / aspect;
            dst.y += (dst.h - h) / 2;
            dst.h = h;
        }
    }
    // Source and target shrink alike, so the picture is cut, not squeezed; the fill counts from
    // the fitted width.
    src.w *= fill;
    dst.w *= fill;
    ctx.renderer.drawTexture(*sprite->texture, src, dst, tint);
}

}  // namespace engine
