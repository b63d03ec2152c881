/*
 * Registers each renderer in the component list and manages its materials. They stay shared until
 * materials() or material() is first called, which swaps in copies once; setting shared materials
 * again resets that state.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/ComponentList.h"

namespace engine {

MeshRenderer::MeshRenderer() { ComponentList<MeshRenderer>::add(this); }

void MeshRenderer::setSharedMaterial(MaterialRef material) {
    m_materials.clear();
    if (material) m_materials.push_back(std::move(material));
    m_ownCopies = false;
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialRef> materials) {
    // Nulls are dropped here, and setSharedMaterial skips them too, because materials()
    // dereferences each entry when it copies.
    std::erase(materials, nullptr);
    m_materials = std::move(materials);
    m_ownCopies = false;
}

const std::vector<MaterialRef>& MeshRenderer::materials() {
    if (!m_ownCopies) {
        for (auto& m : m_materials) m = std::make_shared<Material>(*m);
        m_ownCopies = true;
    }
    return m_materials;
}

MaterialRef MeshRenderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

}  // namespace engine
