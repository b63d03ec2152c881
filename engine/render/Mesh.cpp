/*
 * Derives a mesh's bounds and normals from its vertices and triangles. The results are stored in
 * the mesh, so they go stale when its vertices change until these methods run again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3) and size (2, 4, 6).
    bounds = Bounds{(lo + hi) * 0.5f, hi - lo};
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles[i]), b = static_cast<std::size_t>(triangles[i + 1]),
                   c = static_cast<std::size_t>(triangles[i + 2]);
        // A negative index becomes a huge size_t in the cast, so this test drops it as well.
        if (a >= n || b >= n || c >= n) continue;
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A zero sum, as for a vertex in no triangle, stays zero, since normalising it would divide by
    // zero.
    for (auto& v : normals)
        if (glm::length(v) > 0.0f) v = glm::normalize(v);
}

}  // namespace engine
