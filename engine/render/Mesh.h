#pragma once
// Mesh data held by an object: vertices, texture coordinates and triangles, with bounds. The
// world draw knows only its shapes; a mesh is what builders and colliders hand each other.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    bool operator==(const Bounds&) const = default;
};

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<std::int32_t> triangles;
    std::vector<glm::vec3> normals;
    Bounds bounds;

    // The box around the vertices.
    void recalculateBounds();
    // One normal per vertex, the sum of its triangles' faces, normalised.
    void recalculateNormals();
};
using MeshRef = std::shared_ptr<Mesh>;

class MeshFilter : public Component {
public:
    MeshRef sharedMesh;
};

class MeshCollider : public Component {
public:
    MeshRef sharedMesh;
};

}  // namespace engine
