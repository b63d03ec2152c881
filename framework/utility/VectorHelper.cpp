/*
 * Converts screen points, reads the pointer as a single touch, and moves vectors in and out of
 * text tables. Both touch functions pass one gate first and answer zero unless one touch is asked
 * for while the pointer is held. The table functions work one component at a time through
 * readNumber() and writeNumber(), which log a bad key and carry on, so a vector can come out
 * partly filled.
 */
#include "framework/utility/VectorHelper.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "framework/core/CommonUtility.h"
#include "framework/legacy/LevelHandler.h"
#include "framework/logging/Debug.h"

glm::vec3 VectorHelper::ScreenToGUI(glm::vec3 point) {
    const int height = engine::Runtime::current().device().screenHeight();
    // The y axis is turned over before the matrix is applied: on a screen 1080 high, y 80 becomes
    // 1000. The w of 1 lets the matrix's translation take effect.
    const glm::vec4 p(point.x, static_cast<float>(height) - point.y, point.z, 1.0f);
    const glm::vec4 r = LevelHandler::Instance()->revertMatrix * p;
    return {r.x, r.y, r.z};
}

glm::vec3 VectorHelper::GetScreenCenter() {
    auto& rt = engine::Runtime::current();
    const int screenW = rt.device().screenWidth(), screenH = rt.device().screenHeight();
    int w = screenW, h = screenH;
    for (engine::Component* c : rt.components()) {
        auto* camera = dynamic_cast<engine::Camera*>(c);
        if (camera && camera->isAlive() && camera->sceneObject()->tag() == "MainCamera") {
            const engine::Rect px = camera->pixelRect(screenW, screenH);
            w = static_cast<int>(px.w);
            h = static_cast<int>(px.h);
            break;
        }
    }
    // Integer division drops the half pixel of an odd size: 1125 by 2001 gives (562, 1000).
    return {static_cast<float>(w / 2), static_cast<float>(h / 2), 0.0f};
}

namespace {
int touchesHeld() { return engine::Input::shared().pointerHeld() ? 1 : 0; }

bool touchCountFits(int touchCount) {
    if (touchCount <= 0) return false;
    // The held count is 0 or 1, so asking for 2 touches ends here each time, while zero and
    // negative counts have already returned without a warning.
    if (touchCount > touchesHeld()) {
        Debug::LogWarning(fmt::format("VectorHelper: {0} touches asked, {1} held", touchCount, touchesHeld()));
        return false;
    }
    return true;
}
}  // namespace

glm::vec3 VectorHelper::GetTouchPosition(int touchCount) {
    if (!touchCountFits(touchCount)) return glm::vec3(0.0f);
    const auto& input = engine::Input::shared();
    // Touch positions count from the bottom of the screen.
    const float height = static_cast<float>(engine::Runtime::current().device().screenHeight());
    return {input.pointerX(), height - input.pointerY(), 0.0f};
}

glm::vec3 VectorHelper::GetTouchMove(int touchCount) {
    if (!touchCountFits(touchCount)) return glm::vec3(0.0f);
    const auto& input = engine::Input::shared();
    // A movement is a difference, so the screen height cancels out and only the sign of y turns.
    return {input.pointerDeltaX(), -input.pointerDeltaY(), 0.0f};
}

namespace {
float readNumber(const VectorHelper::Hashtable& ht, const std::string& key) {
    auto found = ht.find(key);
    float value = 0.0f;
    if (found == ht.end()) {
        Debug::LogWarning(fmt::format("VectorHelper: no key {0}", key));
    } else if (!CommonUtility::floatParser(found->second, value)) {
        Debug::LogWarning(fmt::format("VectorHelper: {0} is no number", key));
    }
    return value;
}

void writeNumber(VectorHelper::Hashtable& ht, const std::string& key, float value) {
    // emplace() does not overwrite: to store a new vector under the same keys, the caller has to
    // erase them first.
    if (!ht.emplace(key, fmt::format("{}", value)).second)
        Debug::LogWarning(fmt::format("VectorHelper: key {0} already present", key));
}
}  // namespace

glm::vec3 VectorHelper::FromHashtable(const Hashtable& ht, const std::string& x, const std::string& y,
                                      const std::string& z) {
    // Braces evaluate left to right, so warnings appear in x, y, z order.
    return {readNumber(ht, x), readNumber(ht, y), readNumber(ht, z)};
}

glm::vec2 VectorHelper::FromHashtable(const Hashtable& ht, const std::string& x, const std::string& y) {
    return {readNumber(ht, x), readNumber(ht, y)};
}

VectorHelper::Hashtable& VectorHelper::ToHashtable(Hashtable& ht, glm::vec3 v, const std::string& x,
                                                   const std::string& y, const std::string& z) {
    writeNumber(ht, x, v.x);
    writeNumber(ht, y, v.y);
    writeNumber(ht, z, v.z);
    return ht;
}

VectorHelper::Hashtable& VectorHelper::ToHashtable(Hashtable& ht, glm::vec2 v, const std::string& x,
                                                   const std::string& y) {
    writeNumber(ht, x, v.x);
    writeNumber(ht, y, v.y);
    return ht;
}

// Limits each component by itself, which can change the direction: (5, 0.5, -3) within 0 to 1
// becomes (1, 0.5, 0). If min is above max, the second test wins and ordinary numbers end at max.
void VectorHelper::LimitVector3(glm::vec3& v, float min, float max) {
    for (int i = 0; i < 3; ++i) {
        if (v[i] < min) v[i] = min;
        if (v[i] > max) v[i] = max;
    }
}
