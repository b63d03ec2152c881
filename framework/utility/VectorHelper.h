#pragma once
// Small vector operations for screens, the pointer, UI rectangles and text tables.

#include <map>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"

class VectorHelper {
public:
    using Hashtable = std::map<std::string, std::string, std::less<>>;

    static glm::vec3 GetDirection(glm::vec3 origin, glm::vec3 target) { return target - origin; }
    // Through the level handler's revert matrix, which nothing sets: (0, 0, 0) until then.
    static glm::vec3 ScreenToGUI(glm::vec3 point);
    // Integer halves of the main camera's pixel size, or of the screen without one.
    static glm::vec3 GetScreenCenter();
    // The pointer is the one touch there is: the mean of touchCount touches is its position,
    // and (0, 0, 0) for touchCount <= 0 or while it is not held.
    static glm::vec3 GetTouchPosition(int touchCount);
    static glm::vec3 GetTouchMove(int touchCount);
    // A missing key or a text that is no number reads as 0 (logged).
    static glm::vec3 FromHashtable(const Hashtable& ht, const std::string& x, const std::string& y,
                                   const std::string& z);
    static glm::vec2 FromHashtable(const Hashtable& ht, const std::string& x, const std::string& y);
    // A key already present keeps its text (logged).
    static Hashtable& ToHashtable(Hashtable& ht, glm::vec3 v, const std::string& x, const std::string& y,
                                  const std::string& z);
    static Hashtable& ToHashtable(Hashtable& ht, glm::vec2 v, const std::string& x, const std::string& y);
    // Strictly inside: a point on the border is outside.
    static bool InGUIRect(glm::vec3 point, const engine::Rect& rect) {
        return rect.x < point.x && point.x < rect.x + rect.w && rect.y < point.y && point.y < rect.y + rect.h;
    }
    static void LimitVector3(glm::vec3& v, float min, float max);
};
