#pragma once
// Finds what a UI tree draws outside the place it has: every line of every active label and every
// digit picture of a number display must lie inside
//   (i)   its own label's box (labels only; digit rows lie about their controller by design),
//   (ii)  the window,
//   (iii) the inner area of the nearest enclosing box, and
//   (iv)  clear of every active button it is not part of;
// and every active button's face must meet (ii) and (iii) too, since it is the box's content as
// much as a label is.
//
// A box is an object whose own rectangle is painted: by a visible image on it, or on a child
// stretched over it (a row's background). A sprite whose left edge, at mid-height, starts with
// our dark outline ink is framed; its frame, read off the sprite, is everything in its outer
// tenth that differs from what it shows a tenth in: the outline and any border line inside it.
// The inner area of a framed box is the box less that frame, scaled as the sprite is drawn, and
// less a margin of 2% of its shorter side, so nothing touches the border; a plain box keeps
// 1 pixel clear of its edge. A button that reaches past its box's outer edge sits on the edge
// on purpose (a corner close button) and is held to the window only.
//
// A button is an object with an enabled Selectable, or an image showing a button face
// ("button_..." sprites, a badge drawn as a button). A part belongs to a button below which it
// lies, or to the holder a button fills. Lines outside an enclosing mask are not drawn and so
// not checked; a line it cuts (a row scrolled half out of view) is held to the window only.
//
// The tree must have been drawn since its texts last changed (line rectangles are the last
// draw's).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "framework/widgets/ImageNumber.h"

namespace textfit {

using engine::Rect;
using engine::SceneObject;

struct Options {
    Rect window{0, 0, 450, 800};
    // Objects by name whose subtrees are left out, with the reason at the call site.
    std::vector<std::string> skip;
};

struct Failure {
    std::string path;  // of the label, digit or button
    std::string text;  // the label's text; "<digit>" or "<button>"
    std::string rule;  // "label", "window", "box <path>" or "button <path>"
    Rect line;
    Rect box;
};

namespace detail {

constexpr float kSlack = 0.5f;
constexpr float kPlainInset = 1.0f;
constexpr float kFrameMargin = 0.02f;

inline std::string describe(const Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f %.1f x %.1f)", r.x, r.y, r.w, r.h);
    return buffer;
}

inline bool inside(const Rect& part, const Rect& box) {
    return part.x >= box.x - kSlack && part.y >= box.y - kSlack && part.x + part.w <= box.x + box.w + kSlack &&
           part.y + part.h <= box.y + box.h + kSlack;
}

inline bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - kSlack && b.x < a.x + a.w - kSlack && a.y < b.y + b.h - kSlack &&
           b.y < a.y + a.h - kSlack;
}

inline bool sameRect(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack && std::abs(a.w - b.w) <= kSlack &&
           std::abs(a.h - b.h) <= kSlack;
}

inline std::optional<Rect> intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

inline Rect inset(const Rect& r, float dx, float dy) { return Rect{r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy}; }

inline std::string pathOf(const SceneObject* object) {
    std::string path;
    for (const SceneObject* o = object; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

inline bool visible(const engine::Image* image) {
    return image && image->isActiveAndEnabled() && image->color.a > 0.0f &&
           (!image->sprite || image->sprite->texture);
}

inline bool differs(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) > 0.1f || std::abs(a.g - b.g) > 0.1f || std::abs(a.b - b.b) > 0.1f ||
           std::abs(a.a - b.a) > 0.1f;
}

// The frame width of a sprite in its own pixels; 0 for a sprite that draws no frame.
inline float frameOf(const engine::Sprite& sprite) {
    const engine::Texture& t = *sprite.texture;
    const int w = t.width(), y = t.height() / 2;
    auto ink = [&](int x) {
        const engine::Color c = t.getPixel(x, y);
        return c.a > 0.8f && c.r < 0.3f && c.g < 0.3f && c.b < 0.35f;
    };
    int x = 0;
    while (x < std::min(8, w) && !ink(x)) ++x;
    if (x >= std::min(8, w)) return 0.0f;
    // The fill is what the sprite shows a tenth of its width in; everything before that which
    // differs from it (the outline, a border line drawn inside it) is frame.
    const int band = w / 10;
    const engine::Color fill = t.getPixel(band, y);
    int end = x;
    for (int i = x; i < band; ++i)
        if (differs(t.getPixel(i, y), fill)) end = i + 1;
    return static_cast<float>(end);
}

// The inner area of `object` when it is a box.
inline std::optional<Rect> innerArea(const SceneObject* object, const engine::UiSystem& ui) {
    const Rect rect = ui.screenRectOf(object);
    const engine::Image* paint = object->getComponent<engine::Image>();
    if (!visible(paint)) {
        paint = nullptr;
        for (std::size_t i = 0; i < object->childCount() && !paint; ++i) {
            const SceneObject* child = object->child(i);
            auto* image = child->getComponent<engine::Image>();
            if (child->activeInHierarchy() && visible(image) && sameRect(ui.screenRectOf(child), rect)) paint = image;
        }
    }
    if (!paint) return std::nullopt;
    if (!paint->sprite) return inset(rect, kPlainInset, kPlainInset);
    const float frame = frameOf(*paint->sprite);
    if (frame <= 0.0f) return inset(rect, kPlainInset, kPlainInset);
    const float margin = kFrameMargin * std::min(rect.w, rect.h);
    return inset(rect, std::max(kPlainInset, frame * rect.w / paint->sprite->width() + margin),
                 std::max(kPlainInset, frame * rect.h / paint->sprite->height() + margin));
}

inline bool isButton(const SceneObject* object) {
    for (auto* s : object->getComponents<engine::Selectable>())
        if (s->isActiveAndEnabled()) return true;
    auto* image = object->getComponent<engine::Image>();
    return visible(image) && image->sprite && image->sprite->name.rfind("button_", 0) == 0;
}

inline bool isUnder(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

struct Walk {
    const engine::UiSystem& ui;
    const Options& options;
    const SceneObject* root;
    std::vector<const SceneObject*> buttons;
    std::vector<Failure> failures;

    bool skipped(const SceneObject* o) const {
        return std::find(options.skip.begin(), options.skip.end(), o->name()) != options.skip.end();
    }

    void collect(const SceneObject* o, std::vector<const SceneObject*>& labels) {
        if (!o->activeInHierarchy() || skipped(o)) return;
        if (o != root && o->getComponent<engine::Canvas>()) return;  // drawn on a canvas of its own
        if (isButton(o)) buttons.push_back(o);
        labels.push_back(o);
        for (std::size_t i = 0; i < o->childCount(); ++i) collect(o->child(i), labels);
    }

    // The clip of the masks above `o`, when there are any.
    std::optional<Rect> maskOf(const SceneObject* o, bool& hidden) const {
        std::optional<Rect> clip;
        for (const SceneObject* a = o->parent(); a; a = a->parent()) {
            auto* mask = a->getComponent<engine::RectMask>();
            if (!mask || !mask->isActiveAndEnabled()) continue;
            const Rect r = ui.screenRectOf(a);
            auto cut = clip ? intersect(*clip, r) : std::optional<Rect>(r);
            if (!cut) {
                hidden = true;
                return std::nullopt;
            }
            clip = cut;
        }
        return clip;
    }

    // The inner area of the nearest box above `o` that is not `o`'s own rectangle, with the box.
    // None for a button that reaches past that box's outer edge: it sits on the edge on purpose.
    std::optional<std::pair<Rect, const SceneObject*>> enclosing(const SceneObject* o, bool isButtonFace) const {
        const Rect own = ui.screenRectOf(o);
        for (const SceneObject* a = o->parent(); a; a = a->parent()) {
            const Rect outer = ui.screenRectOf(a);
            if (sameRect(outer, own)) continue;
            if (auto inner = innerArea(a, ui)) {
                if (isButtonFace && !inside(own, outer)) return std::nullopt;
                return std::pair{*inner, a};
            }
            if (a == root) break;
        }
        return std::nullopt;
    }

    // The object a button's face stands for: its holder when the button fills it.
    const SceneObject* ownerOf(const SceneObject* button) const {
        const SceneObject* parent = button->parent();
        if (parent && sameRect(ui.screenRectOf(parent), ui.screenRectOf(button))) return parent;
        return button;
    }

    void fail(const SceneObject* o, const std::string& text, std::string rule, const Rect& line, const Rect& box) {
        failures.push_back(Failure{pathOf(o), text, std::move(rule), line, box});
    }

    void checkPart(const SceneObject* o, const std::string& text, const std::vector<Rect>& lines,
                   const std::optional<Rect>& labelBox, bool isButtonFace) {
        bool hidden = false;
        const auto clip = maskOf(o, hidden);
        if (hidden) return;
        const auto box = enclosing(o, isButtonFace);
        for (Rect line : lines) {
            bool cut = false;
            if (clip) {
                auto shown = intersect(line, *clip);
                if (!shown) continue;
                cut = !sameRect(*shown, line);
                line = *shown;
            }
            if (!inside(line, options.window)) fail(o, text, "window", line, options.window);
            if (cut) continue;
            if (labelBox && !inside(line, *labelBox)) fail(o, text, "label", line, *labelBox);
            if (box && !inside(line, box->first)) fail(o, text, "box " + pathOf(box->second), line, box->first);
            if (isButtonFace) continue;
            for (const SceneObject* button : buttons) {
                if (isUnder(o, ownerOf(button))) continue;
                bool buttonHidden = false;
                auto buttonClip = maskOf(button, buttonHidden);
                if (buttonHidden) continue;
                Rect face = ui.screenRectOf(button);
                if (buttonClip) {
                    auto cut = intersect(face, *buttonClip);
                    if (!cut) continue;
                    face = *cut;
                }
                if (overlaps(line, face)) fail(o, text, "button " + pathOf(button), line, face);
            }
        }
    }

    void run() {
        std::vector<const SceneObject*> objects;
        collect(root, objects);
        for (const SceneObject* o : objects) {
            if (auto* text = o->getComponent<engine::Text>();
                text && text->isActiveAndEnabled() && text->color.a > 0.0f && !text->text().empty())
                checkPart(o, text->text(), text->lineRects(), ui.screenRectOf(o), false);
            if (auto* digit = o->getComponent<ImageNumber>(); digit && digit->isActiveAndEnabled())
                checkPart(o, "<digit>", {ui.screenRectOf(o)}, std::nullopt, false);
        }
        for (const SceneObject* button : buttons) checkPart(button, "<button>", {ui.screenRectOf(button)}, std::nullopt, true);
    }
};

}  // namespace detail

// Everything under `root` (itself included) that does not fit, in tree order.
inline std::vector<Failure> check(const SceneObject* root, const engine::UiSystem& ui, const Options& options = {}) {
    detail::Walk walk{ui, options, root, {}, {}};
    if (root) walk.run();
    return walk.failures;
}

// One line per failure: path, text, what it leaves and both rectangles.
inline std::string report(const std::vector<Failure>& failures) {
    std::string out;
    for (const Failure& f : failures)
        out += f.path + " \"" + f.text + "\" outside " + f.rule + ": " + detail::describe(f.line) +
               (f.rule.rfind("button", 0) == 0 ? " over " : " not in ") + detail::describe(f.box) + "\n";
    return out;
}

}  // namespace textfit
