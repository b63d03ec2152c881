#pragma once
// Key state for the current frame. Backends queue key events; the frame loop applies them at
// the start of a frame, so "down" and "up" hold for exactly one frame. A key changes at most
// once a frame: a tap within one frame is down (and held) in that frame and up in the next.
// Text editing does not poll that state: it gets every typed text and every editing key press
// of the frame, in the order they came.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    // From a backend or a test, at any time during a frame; applied at the next frame. A press
    // of an editing key is also a text edit.
    void queueKey(KeyCode key, bool down);
    // The auto-repeat of a held key: an edit for an editing key; the key state stays.
    void queueKeyRepeat(KeyCode key);
    // Called by the frame loop.
    void beginFrame();
    void releaseAll();

    bool getKey(KeyCode key) const { return m_held.count(static_cast<int>(key)) != 0; }
    bool getKeyDown(KeyCode key) const { return m_down.count(static_cast<int>(key)) != 0; }
    bool getKeyUp(KeyCode key) const { return m_up.count(static_cast<int>(key)) != 0; }
    // By name ("left", "space", ...); an unknown name is never held.
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;

    // Virtual buttons and axes: "Horizontal" and "Vertical" (arrows and WASD), buttons "Submit"
    // (Return, Space), "Cancel" (Escape), "Jump" (Space), "Fire1" (Left Ctrl). Unknown names: 0 / false.
    float getAxisRaw(std::string_view axis) const;
    bool getButton(std::string_view button) const;
    bool getButtonDown(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;

    // The pointer (mouse or touch) in window pixels, y downwards. Events are applied in order at
    // the next frame, where the UI routes each of them.
    enum class PointerPhase { Move, Down, Up };
    struct PointerEvent {
        PointerPhase phase;
        float x, y;
    };
    void queuePointer(PointerPhase phase, float x, float y);
    void queueScroll(float dy) { m_pendingScroll += dy; }
    // Typed text (UTF-8), from the platform's text input.
    void queueText(std::string_view utf8);
    const std::vector<PointerEvent>& pointerEvents() const { return m_pointerEvents; }
    float pointerX() const { return m_pointerX; }
    float pointerY() const { return m_pointerY; }
    bool pointerHeld() const { return m_pointerHeld; }
    // The pointer's movement since the previous frame, in window pixels.
    float pointerDeltaX() const { return m_pointerX - m_pointerPrevX; }
    float pointerDeltaY() const { return m_pointerY - m_pointerPrevY; }
    float scrollDelta() const { return m_scroll; }
    // Backspace, Delete, the arrows, Home, End and Return.
    static bool isEditingKey(KeyCode key);
    // What text editing takes this frame, in order: typed text (UTF-8) or an editing key.
    struct TextEdit {
        KeyCode key = KeyCode::None;  // None: `text` was typed
        std::string text;
    };
    const std::vector<TextEdit>& textEdits() const { return m_edits; }

    // The current run's input.
    static Input& shared();

private:
    void queueEditKey(KeyCode key);
    struct Event {
        int key;
        bool down;
    };
    std::vector<Event> m_queue;
    std::vector<PointerEvent> m_pendingPointer, m_pointerEvents;
    float m_pointerX = 0, m_pointerY = 0;
    float m_pointerPrevX = 0, m_pointerPrevY = 0;
    bool m_pointerHeld = false;
    float m_pendingScroll = 0, m_scroll = 0;
    std::vector<TextEdit> m_pendingEdits, m_edits;
    std::unordered_set<int> m_held, m_down, m_up;
};

}  // namespace engine
