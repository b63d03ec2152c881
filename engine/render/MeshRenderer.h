#pragma once
// A simple shape drawn in the world by every perspective camera.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

struct Sprite;

enum class MeshShape { Box, Sphere, Quad, Billboard };

class MeshRenderer : public Component {
public:
    MeshRenderer();

    MeshShape shape = MeshShape::Box;
    // Full extents in local units (Quad: x by z on the ground plane when `groundQuad`, else x by
    // y facing -z; Sphere: the diameters; Billboard: x by y, always facing the camera).
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};  // local offset of the shape's centre
    Color color = Color::white();
    const Sprite* sprite = nullptr;  // textured quads and billboards
    bool groundQuad = true;
    bool unlit = false;  // ignore the light (signs, sky props)
};

}  // namespace engine
