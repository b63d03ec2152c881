/*
 * Implements the interactive widgets, which turn pointer, wheel or text events into a change of
 * state, bring the graphics or rectangles they refer to up to date and call their listeners.
 * acceptsInput() is the common gate, asked again at each stage because a widget can be blocked in
 * the middle of a press. Toggles and their group call each other to switch the others off when one
 * goes on. The slider and the scroll view work from canvas rectangles, and the input field edits
 * UTF-8 text at a byte offset while it holds the focus.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Backend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// ---- Selectable ------------------------------------------------------------------------------

void Selectable::setInteractable(bool on) {
    m_interactable = on;
    // Dropped here so that enabling the widget again does not bring back the pressed tint.
    if (!on) m_pressed = false;
    applyTint();
}

bool Selectable::acceptsInput() const {
    if (!m_interactable || !isActiveAndEnabled()) return false;
    // One enabled, non-interactable group anywhere above is enough to block input; a group further
    // down cannot allow it again.
    for (const SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->interactable) return false;
    return true;
}

void Selectable::applyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed. The colour is assigned, not multiplied, so a colour set directly
    // on the target lasts until the next tint.
    g->color = !m_interactable ? disabledColor : m_pressed ? pressedColor : normalColor;
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (!acceptsInput()) return;
    m_pressed = true;
    applyTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
    // No acceptsInput() check here: a widget blocked during the press must still lose its pressed
    // look.
    m_pressed = false;
    applyTint();
}

void Selectable::onPointerCancel() {
    m_pressed = false;
    applyTint();
}

// ---- Button ----------------------------------------------------------------------------------

void Button::onPointerDown(const PointerEventData& e) {
    // Checked here as well, because the early return in the base method would not stop the event
    // below.
    if (!acceptsInput()) return;
    Selectable::onPointerDown(e);
    onPointerDownEvent.invoke();
}

void Button::onPointerClick(const PointerEventData&) {
    if (acceptsInput()) onClick.invoke();
}

// ---- Toggle ----------------------------------------------------------------------------------

void Toggle::setIsOn(bool on, bool notify) {
    // An unchanged value calls no listeners, and neither does a refused one.
    if (on == m_isOn) return;
    if (!on) {
        if (auto* g = m_group.get(); g && !g->allowSwitchOff) {
            bool another = false;
            // With A the one toggle on, clicking A changes nothing, while clicking B switches A
            // off through notifyOn().
            for (Toggle* t : g->toggles()) another = another || (t != this && t->isOn());
            if (!another) return;  // the group keeps one on
        }
    }
    m_isOn = on;
    if (on)
        if (auto* g = m_group.get()) g->notifyOn(this);
    applyGraphic();
    if (notify) onValueChanged.invoke(m_isOn);
}

void Toggle::setGroup(ToggleGroup* group) {
    // The old group is left first, so the toggle is not listed in two groups.
    if (auto* old = m_group.get()) old->unregisterToggle(this);
    m_group = group;
    if (group) {
        group->registerToggle(this);
        // A toggle that joins while on switches off those already on in the group.
        if (m_isOn) group->notifyOn(this);
    }
}

ToggleGroup* Toggle::group() const { return m_group.get(); }

void Toggle::onDestroy() {
    if (auto* g = m_group.get()) g->unregisterToggle(this);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (acceptsInput()) setIsOn(!m_isOn);
}

void Toggle::applyGraphic() {
    if (SceneObject* g = graphic.get()) g->setActive(m_isOn);
}

void ToggleGroup::registerToggle(Toggle* toggle) {
    std::erase_if(m_toggles, [](const Handle<Toggle>& h) { return !h.get(); });
    for (auto& h : m_toggles)
        if (h.get() == toggle) return;
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::unregisterToggle(Toggle* toggle) {
    std::erase_if(m_toggles, [toggle](const Handle<Toggle>& h) { return !h.get() || h.get() == toggle; });
}

void ToggleGroup::notifyOn(Toggle* toggle) {
    // toggles() returns a copy, so a listener that registers or unregisters a toggle does not
    // disturb this loop.
    for (Toggle* t : toggles())
        if (t != toggle && t->isOn()) {
            // Switching the others off must not be refused for keeping one on.
            bool keep = allowSwitchOff;
            allowSwitchOff = true;
            t->setIsOn(false);
            allowSwitchOff = keep;
        }
}

bool ToggleGroup::anyOn() const {
    for (auto& h : m_toggles)
        if (auto* t = h.get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : m_toggles)
        if (auto* t = h.get()) out.push_back(t);
    return out;
}

// ---- Slider ----------------------------------------------------------------------------------

float Slider::normalizedValue() const {
    // An empty or reversed range reads as 0, which also avoids a division by zero.
    if (maxValue <= minValue) return 0.0f;
    return (m_value - minValue) / (maxValue - minValue);
}

void Slider::setValue(float v, bool notify) {
    // std::clamp requires its lower bound not to exceed the upper one, so the two ends are put in
    // order first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == m_value) {
        // The visuals are refreshed even for an unchanged value, since the range may have changed
        // and moved its place on the slider.
        updateVisuals();
        return;
    }
    m_value = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(m_value);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    // Just the right anchor moves, so the fill grows from its left edge; at 0.25 it ends a quarter
    // of the way along its parent. The handle gets equal anchors and so keeps its width.
    if (auto* fill = fillRect.get()) fill->anchorMax.x = n;
    if (auto* handle = handleRect.get()) {
        handle->anchorMin.x = n;
        handle->anchorMax.x = n;
    }
}

void Slider::setFromPointer(const PointerEventData& e) {
    auto* rt = sceneObject()->getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->worldRect();
    if (r.w <= 0) return;
    // For a slider 200 wide starting at 100, a pointer at 150 gives 0.25, which is 10 in a range
    // of 0 to 40. Positions beyond the ends are held at the ends.
    float n = std::clamp((e.position.x - r.x) / r.w, 0.0f, 1.0f);
    setValue(minValue + n * (maxValue - minValue));
}

void Slider::onPointerDown(const PointerEventData& e) {
    if (!acceptsInput()) return;
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Slider::onDrag(const PointerEventData& e) {
    if (acceptsInput()) setFromPointer(e);
}

void Slider::onPointerUp(const PointerEventData& e) {
    Selectable::onPointerUp(e);
    // Listeners hear of the release even when input was blocked during the drag.
    onPointerUpEvent.invoke();
}

// ---- ScrollRect ------------------------------------------------------------------------------

namespace {
// Canvas units per unit of the content's anchored position: its parent's scale, not its own.
glm::vec2 positionScale(const RectTransform* content) {
    return ui_layout::frameOf(content->sceneObject()->parent()).scale;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return v;
    return sceneObject()->getComponent<RectTransform>();
}

void ScrollRect::onDrag(const PointerEventData& e) {
    auto* c = content.get();
    if (!c) return;
    glm::vec2 scale = positionScale(c);
    // The delta is in canvas units, so at a scale of 0.5 a drag of 30 changes the position by 60
    // and the content keeps up with the pointer.
    if (horizontal && scale.x != 0) c->anchoredPosition.x += e.delta.x / scale.x;
    if (vertical && scale.y != 0) c->anchoredPosition.y += e.delta.y / scale.y;
    clamp();
}

void ScrollRect::onScroll(float delta) {
    auto* c = content.get();
    if (!c || !vertical) return;
    // Wheel up shows what is above: the content moves down.
    c->anchoredPosition.y -= delta * scrollSensitivity;
    clamp();
}

void ScrollRect::clamp() {
    auto* c = content.get();
    auto* v = viewRect();
    if (!c || !v) return;
    Rect view = v->worldRect();
    Rect body = c->worldRect();
    glm::vec2 scale = positionScale(c);
    if (vertical && scale.y != 0) {
        // Content taller than the view: its top may not go below the view's top, its bottom not above the view's bottom.
        float overflow = std::max(0.0f, body.h - view.h);
        // The y axis points up, so the top is y plus height. With a view from 0 to 100 and content
        // 300 high, the overflow is 200 and the top may lie between 100 and 300; a top at 90 is
        // shifted up by 10. Content that fits has no overflow and is held at the view's top.
        float top = body.y + body.h, viewTop = view.y + view.h;
        float shift = 0.0f;
        if (top < viewTop) shift = viewTop - top;
        else if (top > viewTop + overflow) shift = viewTop + overflow - top;
        c->anchoredPosition.y += shift / scale.y;
    }
    if (horizontal && scale.x != 0) {
        // The same rule from the left edge: it may lie between the view's left minus the overflow
        // and the view's left, so narrow content is held at the left.
        float overflow = std::max(0.0f, body.w - view.w);
        float shift = 0.0f;
        if (body.x > view.x) shift = view.x - body.x;
        else if (body.x < view.x - overflow) shift = view.x - overflow - body.x;
        c->anchoredPosition.x += shift / scale.x;
    }
}

float ScrollRect::verticalNormalizedPosition() const {
    auto* c = content.get();
    auto* v = viewRect();
    if (!c || !v) return 1.0f;
    Rect view = v->worldRect(), body = c->worldRect();
    float overflow = body.h - view.h;
    // Content that fits counts as being at the top, and the division below never sees zero.
    if (overflow <= 0) return 1.0f;
    float scrolled = (body.y + body.h) - (view.y + view.h);  // 0 at the top
    // 1 is the top and 0 the bottom: scrolled 50 of an overflow of 200 gives 0.75.
    return std::clamp(1.0f - scrolled / overflow, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float n) {
    auto* c = content.get();
    auto* v = viewRect();
    if (!c || !v) return;
    Rect view = v->worldRect(), body = c->worldRect();
    float overflow = std::max(0.0f, body.h - view.h);
    // The inverse of the getter: 0.75 with an overflow of 200 puts the content's top 50 above the
    // view's top.
    float wantedTop = view.y + view.h + (1.0f - std::clamp(n, 0.0f, 1.0f)) * overflow;
    float scale = positionScale(c).y;
    if (scale != 0) c->anchoredPosition.y += (wantedTop - (body.y + body.h)) / scale;
}

// ---- InputField ------------------------------------------------------------------------------

void InputField::setText(std::string text) {
    m_text = std::move(text);
    // The caret is a byte offset that must stay on a character boundary within the text; the old
    // one might not fit the new text. Listeners are not called for a text set this way.
    m_caret = m_text.size();
    refresh();
}

void InputField::activate() {
    if (m_focused || !acceptsInput()) return;
    m_focused = true;
    m_caret = m_text.size();
    Runtime::current().ui().setFocus(this);
    Runtime::current().backend().setTextInput(true);
}

void InputField::deactivate() {
    if (!m_focused) return;
    // Cleared first, so a listener that calls deactivate() again returns at once. onEndEdit comes
    // last, when the focus and text input are already released and a listener may activate a
    // field.
    m_focused = false;
    if (Runtime::current().ui().focus() == this) Runtime::current().ui().setFocus(nullptr);
    Runtime::current().backend().setTextInput(false);
    onEndEdit.invoke(m_text);
}

void InputField::onPointerClick(const PointerEventData&) { activate(); }

namespace {

using utf8::isContinuation;

std::size_t previousBoundary(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    // Steps back at least one byte, then over continuation bytes to the lead byte: from the end of
    // a three-byte character at offset 5 this gives 2.
    --at;
    while (at > 0 && isContinuation(s[at])) --at;
    return at;
}

std::size_t nextBoundary(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && isContinuation(s[at])) ++at;
    return at;
}

// Counts characters, not bytes: a Hangul syllable is one character.
std::size_t characterCount(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

}  // namespace

// Returns whether the text changed. Caret moves return false, so they trigger neither a refresh
// nor the listeners.
bool InputField::apply(const Input::TextEdit& edit) {
    switch (edit.key) {
        case KeyCode::None: {
            std::size_t count = characterCount(m_text);
            const std::string& typed = edit.text;
            bool changed = false;
            for (std::size_t i = 0; i < typed.size();) {
                const std::size_t next = nextBoundary(typed, i);
                // Line breaks are skipped without using up the limit, which keeps typed text on
                // one line.
                if (typed[i] != '\n' && typed[i] != '\r') {
                    // A limit of 0 or less means none. With a limit of 5 and 4 characters present,
                    // the first of three typed characters is taken and the rest dropped.
                    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
                    m_text.insert(m_caret, typed, i, next - i);
                    m_caret += next - i;
                    ++count;
                    changed = true;
                }
                i = next;
            }
            return changed;
        }
        case KeyCode::Backspace: {
            if (m_caret == 0) return false;
            const std::size_t from = previousBoundary(m_text, m_caret);
            m_text.erase(from, m_caret - from);
            m_caret = from;
            return true;
        }
        case KeyCode::Delete: {
            if (m_caret >= m_text.size()) return false;
            m_text.erase(m_caret, nextBoundary(m_text, m_caret) - m_caret);
            return true;
        }
        case KeyCode::LeftArrow: m_caret = previousBoundary(m_text, m_caret); return false;
        case KeyCode::RightArrow: m_caret = nextBoundary(m_text, m_caret); return false;
        case KeyCode::Home:
        // Typed text has a single line, so up and down act as Home and End.
        case KeyCode::UpArrow: m_caret = 0; return false;
        case KeyCode::End:
        case KeyCode::DownArrow: m_caret = m_text.size(); return false;
        default: return false;
    }
}

void InputField::update() {
    if (!m_focused) return;
    bool changed = false, ended = false;
    for (const Input::TextEdit& edit : Runtime::current().input().textEdits()) {
        // What follows Return in the same frame was typed after the edit ended.
        if (edit.key == KeyCode::Return) {
            ended = true;
            break;
        }
        // apply() stands on the left so that short-circuiting cannot skip an edit once something
        // has changed.
        changed = apply(edit) || changed;
    }
    if (changed) {
        // One refresh and one notification cover the frame's edits, and they come before
        // onEndEdit.
        refresh();
        onValueChanged.invoke(m_text);
    }
    if (ended) deactivate();
}

void InputField::refresh() {
    if (auto* t = textComponent.get()) t->setText(m_text);
    if (SceneObject* p = placeholder.get()) p->setActive(m_text.empty());
}

}  // namespace engine
