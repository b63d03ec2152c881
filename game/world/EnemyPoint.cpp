/*
 * Instantiates the obstacle template as a child of this point when the component starts, then
 * resets its local pose so that it stands exactly on the point. An empty path leaves the point
 * bare without logging.
 */
#include "game/world/EnemyPoint.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "framework/logging/Debug.h"

void EnemyPoint::start() {
    if (prefab.empty()) return;
    engine::SceneObject* obstacle = engine::Runtime::current().templates().instantiate(prefab, sceneObject());
    if (!obstacle) {
        Debug::LogError(fmt::format("resource file not exist : {}", prefab));
        return;
    }
    obstacle->transform().localPosition = glm::vec3(0.0f);
    obstacle->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
