/*
 * Builds a unit quad in code and hands it to the object's filter, renderer and collider, adding
 * the first two when absent. A renderer already present keeps its material. Running it again
 * replaces the mesh.
 */
#include "framework/drawing/MeshBuilder.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void MeshBuilder::build() {
    engine::SceneObject* obj = sceneObject();
    auto* filter = obj->getComponent<engine::MeshFilter>();
    if (!filter) filter = obj->addComponent<engine::MeshFilter>();
    auto* renderer = obj->getComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = obj->addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(std::make_shared<engine::Material>("Transparent/Diffuse"));
    }
    // A centred width of 0.5 starts at (1 - 0.5) / 2 = 0.25 and so shows 0.25 to 0.75.
    const glm::vec2 o = center ? glm::vec2((1.0f - widthTexCoord) / 2.0f, (1.0f - heightTexCoord) / 2.0f) : glm::vec2(0.0f);
    auto mesh = std::make_shared<engine::Mesh>();
    // Corner order is bottom left, top left, bottom right, top right; uv and triangles depend on
    // it.
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    mesh->uv = {o, o + glm::vec2(0.0f, heightTexCoord), o + glm::vec2(widthTexCoord, 0.0f),
                o + glm::vec2(widthTexCoord, heightTexCoord)};
    mesh->triangles = {0, 1, 3, 0, 3, 2};
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    filter->sharedMesh = mesh;
    // Set after recalculateBounds, whose box would be flat in z.
    filter->sharedMesh->bounds = engine::Bounds{glm::vec3(0.0f), glm::vec3(1.0f)};
    // What the world draw shows: its quad facing -z with that part of the texture.
    renderer->shape = engine::MeshShape::Quad;
    renderer->groundQuad = false;
    renderer->size = glm::vec3(1.0f, 1.0f, 0.0f);
    renderer->uvRect = engine::Rect{o.x, o.y, widthTexCoord, heightTexCoord};
    if (auto* collider = obj->getComponent<engine::MeshCollider>()) collider->sharedMesh = filter->sharedMesh;
}
