#pragma once
// A simple shape drawn in the world by every perspective camera.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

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
    // The part of the texture a quad shows, in texture coordinates (0..1, origin bottom-left).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Materials, in order; the first one's main colour tints the shape and its texture is used
    // when there is no sprite. Shared materials may be used by other renderers as well.
    const std::vector<MaterialRef>& sharedMaterials() const { return m_materials; }
    MaterialRef sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front(); }
    void setSharedMaterial(MaterialRef material);
    void setSharedMaterials(std::vector<MaterialRef> materials);
    // This renderer's own materials: on first use every shared one is replaced by a copy.
    const std::vector<MaterialRef>& materials();
    MaterialRef material();

private:
    std::vector<MaterialRef> m_materials;
    bool m_ownCopies = false;
};

}  // namespace engine
