/*
 * Registers one template for each runner model file and builds the runner's object tree when a
 * template is used. Registration only lists file names; the callback reads and parses its file at
 * the first build and reuses the parsed model afterwards. The builder puts the controllers,
 * animator and pose on the root and the visible parts below a child named Model, which is what the
 * pose moves. It finds joints by name, so it relies on the unique part names that the parser
 * ensures.
 */
#include "game/runner/layouts/RunnerModels.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/ResourceStore.h"
#include "framework/logging/Debug.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerModel.h"
#include "game/runner/RunnerPose.h"

namespace {

using engine::SceneObject;

constexpr const char* kRunnerFolder = "Prefabs/Runner/";

// The registered runner templates of this run.
engine::RunScoped<std::vector<std::string>> s_runnerTemplates;

engine::MeshRenderer* addMesh(SceneObject* object, const ShapePart& shape, glm::vec3 center) {
    auto* mesh = object->addComponent<engine::MeshRenderer>();
    mesh->shape = shape.sphere ? engine::MeshShape::Sphere : engine::MeshShape::Box;
    mesh->size = shape.size;
    mesh->center = center;
    mesh->color = shape.color;
    return mesh;
}

void addAnimator(SceneObject& root) {
    auto* animator = root.addComponent<engine::Animator>();
    animator->addState("idle1", 2.4f, true);
    animator->addState("idle", 2.4f, true);
    // The lengths of run, attack and the idle states equal the cycle constants in the pose code;
    // change them together, or the motion no longer fits the state.
    animator->addState("run", 0.6f, true);
    animator->addState("jump", 0.7f, false);
    animator->addState("damage", 0.6f, false);
    animator->addState("attack", 0.5f, false);
    animator->mapInteger("animation", RunnerController::kIdle, "idle");
    animator->mapInteger("animation", RunnerController::kRun, "run");
    animator->mapInteger("animation", RunnerController::kJump, "jump");
    animator->mapInteger("animation", RunnerController::kDamage, "damage");
    animator->mapInteger("animation", RunnerController::kAttack, "attack");
    // The strike lands at the top of the swing.
    animator->addEvent("attack", 0.25f, "CharacterHitFromAniEvent");
}

}  // namespace

void buildRunnerModel(SceneObject& root, const RunnerModel& model) {
    root.addComponent<RunnerController>();
    auto* controller = root.addComponent<engine::CharacterController>();
    // The parser accepts heights from 0.5 to 4, but the controller is held to 1 to 2.2: a height
    // of 4 gives 2.2 with the centre at 1.1, so its lower end stays at the root's origin.
    controller->height = std::clamp(model.height, 1.0f, 2.2f);
    controller->radius = 0.3f;
    controller->center = glm::vec3(0.0f, controller->height / 2.0f, 0.0f);
    addAnimator(root);
    auto* pose = root.addComponent<RunnerPose>();

    // Leaning and lifting act on this child, so the pose does not overwrite the root's own
    // transform.
    SceneObject* body = SceneObject::create("Model", &root);
    pose->m_body = body;
    if (model.parts.empty()) {
        // A model that could not be read still shows where the runner is.
        SceneObject* stand = SceneObject::create("body", body);
        stand->transform().localPosition = glm::vec3(0.0f, controller->height / 2.0f, 0.0f);
        addMesh(stand, ShapePart{false, glm::vec3(0.5f, controller->height, 0.35f), glm::vec3(0.0f),
                                 engine::Color::rgba8(0xa7, 0xb0, 0xc0)},
                glm::vec3(0.0f));
    }
    // Limbs with a joint become joint objects so that the pose can turn them (and whatever is
    // attached to them) about that point.
    std::map<std::string, SceneObject*> joints;
    // All joints are made first because an attached part can come before its limb in the list. A
    // part with a pivot goes under the body even if it also has an `attach`.
    for (const RunnerPart& part : model.parts) {
        if (!part.pivot) continue;
        SceneObject* joint = SceneObject::create(part.name, body);
        joint->transform().localPosition = *part.pivot;
        // The mesh is offset from the joint so that it rests where the model puts it: pivot y 0.8
        // and part y 0.3 give a centre of -0.5, and 0.8 - 0.5 is 0.3 again.
        addMesh(joint, part.shape, part.shape.pos - *part.pivot);
        joints[part.name] = joint;
    }
    for (const RunnerPart& part : model.parts) {
        if (part.pivot) continue;
        auto limb = part.attach.empty() ? joints.end() : joints.find(part.attach);
        SceneObject* parent = limb != joints.end() ? limb->second : body;
        SceneObject* object = SceneObject::create(part.name, parent);
        // A parent other than the body came from `joints`, which holds only parts with a pivot, so
        // with unique names this dereference has a value.
        const glm::vec3 origin = parent == body ? glm::vec3(0.0f) : *model.part(part.attach)->pivot;
        object->transform().localPosition = part.shape.pos - origin;
        addMesh(object, part.shape, glm::vec3(0.0f));
    }
    auto joint = [&](const char* name) -> SceneObject* {
        auto it = joints.find(name);
        return it == joints.end() ? nullptr : it->second;
    };
    // The pose turns these four joints only. A missing one gives a null handle, which the pose
    // skips, and a joint of another name stays still.
    pose->m_legL = joint("leg_l");
    pose->m_legR = joint("leg_r");
    pose->m_armL = joint("arm_l");
    pose->m_armR = joint("arm_r");
}

void registerRunnerModelTemplates(engine::Templates& templates, const engine::ResourceStore& resources) {
    auto& registered = s_runnerTemplates.get();
    registered.clear();
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path folder = resources.root() / "Prefabs" / "Runner";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    if (ec) Debug::LogError(fmt::format("resource file not exist : {}", kRunnerFolder));
    // Directory order is unspecified; sorting gives the same list for the same files.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = kRunnerFolder + name;
        // Read when first built and kept for the run: a runner is made at every game start.
        auto cache = std::make_shared<std::optional<RunnerModel>>();
        // Copies of the callback share one cache through the pointer. A failed read or parse is
        // cached too, as a model without parts, so its messages are logged once and later builds
        // show the plain box.
        templates.add(path, [path, cache](SceneObject& root) {
            if (!cache->has_value()) {
                RunnerModel model;
                auto text = engine::Runtime::current().resources().readText(path);
                if (!text) {
                    Debug::LogError(fmt::format("resource file not exist : {}", path));
                } else {
                    std::vector<std::string> problems;
                    if (auto parsed = RunnerModel::parse(*text, problems)) model = std::move(*parsed);
                    for (const auto& problem : problems) Debug::LogWarning(fmt::format("{} : {}", path, problem));
                }
                *cache = std::move(model);
            }
            buildRunnerModel(root, **cache);
        });
        registered.push_back(path);
    }
}

std::vector<std::string> runnerModelTemplates() { return s_runnerTemplates.get(); }
