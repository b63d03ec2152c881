#pragma once
// The runner model templates, one per file under "Prefabs/Runner/" of the resource store.

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Templates;
class ResourceStore;
}  // namespace engine

struct RunnerModel;

// A runner on `root`: RunnerController, CharacterController, the animator with the runner's
// states, the pose, and the parts as meshes (limbs under joint objects named after them).
void buildRunnerModel(engine::SceneObject& root, const RunnerModel& model);

// Registers "Prefabs/Runner/<name>" for every model file; each is read when first built.
void registerRunnerModelTemplates(engine::Templates& templates, const engine::ResourceStore& resources);
// The registered runner templates, in name order (RunnerManager's default list).
std::vector<std::string> runnerModelTemplates();
