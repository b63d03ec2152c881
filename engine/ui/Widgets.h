#pragma once
// The interactive widgets: Button, Toggle (with ToggleGroup), Slider, ScrollRect, InputField.
// Listeners are added and removed in code by the token add() returns.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class RectTransform;
class SceneObject;
class Text;

template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;
    int add(Fn fn) {
        int token = m_next++;
        m_list.emplace_back(token, std::move(fn));
        return token;
    }
    void remove(int token) {
        std::erase_if(m_list, [token](const auto& e) { return e.first == token; });
    }
    void clear() { m_list.clear(); }
    std::size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    // In the order added; a listener added or removed meanwhile counts from the next call.
    void invoke(Args... args) const {
        auto copy = m_list;
        for (auto& [token, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Fn>> m_list;
    int m_next = 1;
};

// Shows pressed and disabled states by tinting its target graphic.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on);
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color::rgba8(200, 200, 200);
    Color disabledColor = Color::rgba8(200, 200, 200, 128);

    bool handlesPress() const override { return true; }
    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onPointerCancel() override;
    bool pressed() const { return m_pressed; }
    // Interactable and not inside a canvas group that turns interaction off.
    bool acceptsInput() const;

protected:
    void applyTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

class Button : public Selectable {
public:
    Listeners<> onClick;
    // Runs when the pointer goes down on the button (while the UI routes input).
    Listeners<> onPointerDownEvent;

    void onPointerDown(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData&) override;
};

class ToggleGroup;

class Toggle : public Selectable {
public:
    Listeners<bool> onValueChanged;
    // Shown while on (a check mark).
    Handle<SceneObject> graphic;

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on, bool notify = true);
    void setGroup(ToggleGroup* group);
    ToggleGroup* group() const;

    void onCreate() override { applyGraphic(); }
    // The check mark is usually assigned after creation.
    void start() override { applyGraphic(); }
    void onDestroy() override;
    void onPointerClick(const PointerEventData&) override;

private:
    void applyGraphic();
    bool m_isOn = false;
    Handle<ToggleGroup> m_group;
};

// At most one of its toggles is on; with allowSwitchOff false, exactly one stays on once set.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void registerToggle(Toggle* toggle);
    void unregisterToggle(Toggle* toggle);
    void notifyOn(Toggle* toggle);
    bool anyOn() const;
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Handle<Toggle>> m_toggles;
};

class Slider : public Selectable {
public:
    Listeners<float> onValueChanged;
    Listeners<> onPointerUpEvent;
    Handle<RectTransform> fillRect;    // its right anchor follows the value
    Handle<RectTransform> handleRect;  // its x anchor follows the value
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float value() const { return m_value; }
    void setValue(float v, bool notify = true);
    float normalizedValue() const;

    bool handlesDrag() const override { return true; }
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onCreate() override { updateVisuals(); }

private:
    void setFromPointer(const PointerEventData& e);
    void updateVisuals();
    float m_value = 0.0f;
};

// Drags or scrolls its content inside its viewport, clamped to the content's extent.
class ScrollRect : public Component, public PointerHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: its own rectangle
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60.0f;

    bool handlesDrag() const override { return true; }
    bool handlesScroll() const override { return true; }
    void onDrag(const PointerEventData& e) override;
    void onScroll(float delta) override;
    // 1 at the top, 0 at the bottom, as a list is read.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    void clamp();

private:
    RectTransform* viewRect() const;
};

// A one-line text entry: the pointer focuses it; typed text (Hangul included) goes in at the
// caret, which starts at the end. Backspace and Delete remove the character before and after
// it, Left and Right move it a character, Home and Up to the start, End and Down to the end;
// Return ends the edit. Each frame's edits apply in the order they were made.
class InputField : public Selectable {
public:
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;
    Handle<Text> textComponent;
    Handle<SceneObject> placeholder;
    int characterLimit = 0;  // 0: none

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    bool focused() const { return m_focused; }
    void activate();
    void deactivate();

    void onPointerClick(const PointerEventData&) override;
    void update() override;
    void onDisable() override { deactivate(); }

private:
    void refresh();
    bool apply(const Input::TextEdit& edit);
    std::string m_text;
    std::size_t m_caret = 0;  // a byte offset on a character boundary
    bool m_focused = false;
};

}  // namespace engine
