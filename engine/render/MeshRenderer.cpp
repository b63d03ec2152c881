#include "engine/render/MeshRenderer.h"

#include "engine/render/ComponentList.h"

namespace engine {

MeshRenderer::MeshRenderer() { ComponentList<MeshRenderer>::add(this); }

}  // namespace engine
