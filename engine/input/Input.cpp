/*
 * Collects key, text, pointer and scroll events between frames and turns them into the state that
 * polling code reads. The queue calls only append to pending lists; beginFrame moves these into
 * the current frame's lists and works out held, down and up keys from them. Names, virtual buttons
 * and axes are then answered from those three key sets, so nothing queued shows before the next
 * beginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    static const std::array<std::pair<std::string_view, KeyCode>, 16> named{{
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"space", KeyCode::Space},
        {"escape", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},
        {"left shift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"left ctrl", KeyCode::LeftControl},
        {"right ctrl", KeyCode::RightControl},
        {"back", KeyCode::Escape},
    }};
    // Names match exactly and in lower case: "a" gives a key, "A" gives none.
    for (auto [n, code] : named)
        if (n == name) return code;
    if (name.size() == 1) {
        char c = name[0];
        // The cast holds because letter and digit codes in KeyCode equal their ASCII values.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
    }
    return std::nullopt;
}

bool Input::isEditingKey(KeyCode key) {
    switch (key) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
        case KeyCode::Home:
        case KeyCode::End:
        case KeyCode::Return: return true;
        default: return false;
    }
}

void Input::queueKey(KeyCode key, bool down) {
    m_queue.push_back(Event{static_cast<int>(key), down});
    if (down) queueEditKey(key);
}

// Leaves m_queue alone, so a repeat moves a text cursor again but never makes getKeyDown true a
// second time.
void Input::queueKeyRepeat(KeyCode key) { queueEditKey(key); }

void Input::queueEditKey(KeyCode key) {
    if (isEditingKey(key)) m_pendingEdits.push_back(TextEdit{key, {}});
}

void Input::queueText(std::string_view utf8) {
    if (utf8.empty()) return;
    // Text joins the last edit unless that is a key, which keeps the order: "a", "b", Backspace,
    // "c" become "ab", Backspace, "c".
    if (m_pendingEdits.empty() || m_pendingEdits.back().key != KeyCode::None) m_pendingEdits.emplace_back();
    m_pendingEdits.back().text += utf8;
}

void Input::queuePointer(PointerPhase phase, float x, float y) { m_pendingPointer.push_back(PointerEvent{phase, x, y}); }

void Input::beginFrame() {
    m_pointerEvents = std::move(m_pendingPointer);
    // A moved-from vector has unspecified contents, so it is cleared before new events are
    // appended.
    m_pendingPointer.clear();
    // Saved before the events are applied, so the delta spans all of this frame's moves together.
    m_pointerPrevX = m_pointerX;
    m_pointerPrevY = m_pointerY;
    for (const auto& e : m_pointerEvents) {
        m_pointerX = e.x;
        m_pointerY = e.y;
        if (e.phase == PointerPhase::Down) m_pointerHeld = true;
        // A press and release within one frame leave this false; only pointerEvents still shows
        // the click.
        if (e.phase == PointerPhase::Up) m_pointerHeld = false;
    }
    m_scroll = m_pendingScroll;
    m_pendingScroll = 0;
    m_edits = std::move(m_pendingEdits);
    m_pendingEdits.clear();
    m_down.clear();
    m_up.clear();
    // A key changes at most once a frame: a press and its release in one frame show as a press
    // now and a release next frame, so that code polling once a frame sees every tap. Whatever
    // follows a key's change waits, in order, for the next frame.
    std::vector<Event> later;
    std::unordered_set<int> changed;
    // Down, up, down of one key in a single batch plays out over three frames: down, then up, then
    // down.
    for (const Event& e : m_queue) {
        if (changed.count(e.key) != 0) {
            later.push_back(e);
            continue;
        }
        // Insert and erase report whether the state really changed. A second press of a held key,
        // or a release of one not held, is dropped without using up the key's one change for this
        // frame.
        const bool change = e.down ? m_held.insert(e.key).second : m_held.erase(e.key) != 0;
        if (!change) continue;
        (e.down ? m_down : m_up).insert(e.key);
        changed.insert(e.key);
    }
    m_queue = std::move(later);
}

// Only queues the releases: the keys stay held until the next beginFrame, which then reports them
// as up.
void Input::releaseAll() {
    for (int key : m_held) m_queue.push_back(Event{key, false});
}

bool Input::getKey(std::string_view name) const {
    auto code = keyCodeFromName(name);
    return code && getKey(*code);
}
bool Input::getKeyDown(std::string_view name) const {
    auto code = keyCodeFromName(name);
    return code && getKeyDown(*code);
}
bool Input::getKeyUp(std::string_view name) const {
    auto code = keyCodeFromName(name);
    return code && getKeyUp(*code);
}

namespace {
struct ButtonKeys {
    std::string_view name;
    std::array<KeyCode, 2> keys;
};
constexpr std::array<ButtonKeys, 4> kButtons{{
    {"Submit", {KeyCode::Return, KeyCode::Space}},
    {"Cancel", {KeyCode::Escape, KeyCode::None}},
    {"Jump", {KeyCode::Space, KeyCode::None}},
    {"Fire1", {KeyCode::LeftControl, KeyCode::None}},
}};

const ButtonKeys* findButton(std::string_view name) {
    for (const auto& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

template <class Test>
bool anyKey(std::string_view button, Test test) {
    const ButtonKeys* b = findButton(button);
    if (!b) return false;
    // None fills the unused slot and is skipped, so an event with key code 0 cannot trigger a
    // button.
    return std::any_of(b->keys.begin(), b->keys.end(), [&](KeyCode k) { return k != KeyCode::None && test(k); });
}
}  // namespace

// Opposite directions held together cancel to 0, and an arrow plus its letter key still gives 1,
// not 2.
float Input::getAxisRaw(std::string_view axis) const {
    auto held = [this](KeyCode a, KeyCode b) { return getKey(a) || getKey(b); };
    if (axis == "Horizontal")
        return (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) - (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    if (axis == "Vertical")
        return (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) - (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
    return 0.0f;
}

bool Input::getButton(std::string_view button) const {
    return anyKey(button, [this](KeyCode k) { return getKey(k); });
}
// Each key counts by itself: pressing Space while Return is held reports "Submit" as down again.
bool Input::getButtonDown(std::string_view button) const {
    return anyKey(button, [this](KeyCode k) { return getKeyDown(k); });
}
bool Input::getButtonUp(std::string_view button) const {
    return anyKey(button, [this](KeyCode k) { return getKeyUp(k); });
}

Input& Input::shared() { return Runtime::current().input(); }

}  // namespace engine
