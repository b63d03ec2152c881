#pragma once
// Copies template objects, or objects of the scene, under a parent, keeping the copy's own local
// pose.

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

class PrefabLoader {
public:
    static engine::SceneObject* load(const std::string& resourceName, engine::SceneObject* parent);
    static engine::SceneObject* loadPosition(const std::string& resourceName, glm::vec3 position, engine::SceneObject* parent);
    static engine::SceneObject* clone(engine::SceneObject* go, engine::SceneObject* parent);
};
