#pragma once
// Poses a runner model from its animator's state and time (animator speed included): limbs
// swing about their joints, the body leans and breathes, and a hit flashes the colours. Extras
// attached to a limb are children of its joint, so they swing with it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/ComponentBase.h"

class RunnerPose : public ComponentBase {
public:
    // Degrees about the x axis of each joint (positive swings the far end backwards), the
    // body's forward lean in degrees, its lift and its height scale, and whether it flashes.
    struct Pose {
        float legL = 0, legR = 0, armL = 0, armR = 0;
        float lean = 0, lift = 0, breathe = 1;
        bool flash = false;
    };
    // `airborne` tucks the limbs whatever the state, since the runner keeps its run state in
    // the air.
    static Pose poseFor(std::string_view state, float seconds, bool airborne);

    void start() override;
    void lateUpdate() override;

    engine::Handle<engine::SceneObject> m_body;  // the model's root, leaned and lifted
    engine::Handle<engine::SceneObject> m_legL, m_legR, m_armL, m_armR;

private:
    struct Tint {
        engine::Handle<engine::MeshRenderer> mesh;
        engine::Color color;
    };
    std::vector<Tint> m_tints;
    bool m_flashing = false;
};
