/*
 * Moves a character's box one axis at a time against the world boxes of the active colliders,
 * cutting each step short at the nearest solid one. Touched colliders are gathered during the
 * sweep and reported only after the object's position and grounded state are updated, so handlers
 * see the finished move. Because handlers may destroy objects, the list holds handles, which are
 * checked again before each report.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ComponentList.h"

namespace engine {
namespace {

constexpr float kTouch = 1e-4f;  // boxes this close count as touching, not overlapping

struct Box {
    BoxCollider* collider;
    glm::vec3 min, max;
};

bool isWithin(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Overlap on the two axes other than `axis`, touching excluded.
bool overlapsAcross(const glm::vec3& amin, const glm::vec3& amax, const Box& b, int axis) {
    // The margin keeps a floor from acting as a wall: with feet at 0 on a top face at 0, a
    // sideways step does not overlap it.
    for (int k = 0; k < 3; ++k) {
        if (k == axis) continue;
        if (!(amin[k] < b.max[k] - kTouch && amax[k] > b.min[k] + kTouch)) return false;
    }
    return true;
}

}  // namespace

// The object's scale and rotation play no part. With the defaults the box runs from the object's
// position up to 1.6 above it, 0.3 to each side.
glm::vec3 CharacterController::worldMin() const {
    glm::vec3 p = sceneObject() ? sceneObject()->worldPosition() : glm::vec3(0.0f);
    return p + center - glm::vec3(radius, height * 0.5f, radius);
}

glm::vec3 CharacterController::worldMax() const {
    glm::vec3 p = sceneObject() ? sceneObject()->worldPosition() : glm::vec3(0.0f);
    return p + center + glm::vec3(radius, height * 0.5f, radius);
}

void CharacterController::move(glm::vec3 motion) {
    SceneObject* self = sceneObject();
    if (!self) return;
    // A NaN or infinite motion would spoil the stored position for good. It counts as no motion,
    // which still clears the grounded state.
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) motion = glm::vec3(0.0f);

    glm::vec3 cmin = worldMin(), cmax = worldMax();
    glm::vec3 moved(0.0f);
    bool grounded = false;

    struct Touch {
        Handle<SceneObject> other;
        Handle<BoxCollider> collider;
        glm::vec3 normal;
    };
    std::vector<Touch> touches;
    auto touch = [&](BoxCollider* c, glm::vec3 normal) {
        // One report per collider with the first normal found, so a box met on y keeps its
        // vertical normal even if x meets it again.
        for (const auto& t : touches)
            if (t.collider.refersTo(c)) return;
        touches.push_back(Touch{c->sceneObject(), c, normal});
    };

    if (!m_colliderEnabled) {
        moved = motion;
    } else {
        std::vector<Box> boxes;
        for (BoxCollider* c : ComponentList<BoxCollider>::live()) {
            // Colliders on the character itself or on its descendants travel along and must not
            // block it.
            if (!c->isActiveAndEnabled() || isWithin(c->sceneObject(), self)) continue;
            boxes.push_back(Box{c, c->worldMin(), c->worldMax()});
        }
        const float skin = std::max(skinWidth, 0.0f);
        // y first so a landing settles before the sideways and forward motions slide along it.
        for (int axis : {1, 0, 2}) {
            float d = motion[axis];
            // An axis without motion tests nothing, so a purely sideways move leaves isGrounded()
            // false even on a floor. Callers that need it must include some downward motion.
            if (d == 0.0f) continue;
            float allowed = d;
            BoxCollider* blocker = nullptr;
            for (const Box& b : boxes) {
                if (!overlapsAcross(cmin, cmax, b, axis)) continue;
                float gap;
                if (d > 0.0f) {
                    // A solid box that already overlaps the character is passed over, so the
                    // character can walk out of it.
                    if (b.min[axis] < cmax[axis] - kTouch) continue;  // behind or already inside
                    gap = b.min[axis] - cmax[axis];
                    // Boxes up to one skin width past the end of the step count too, so the gap is
                    // kept even when the step alone would not reach them.
                    if (gap > d + skin) continue;
                } else {
                    if (b.max[axis] > cmin[axis] + kTouch) continue;
                    gap = cmin[axis] - b.max[axis];
                    if (gap > -d + skin) continue;
                }
                glm::vec3 normal(0.0f);
                normal[axis] = d > 0.0f ? -1.0f : 1.0f;
                if (b.collider->isTrigger) continue;
                touch(b.collider, normal);
                // Falling by 2 from 1 above a floor with skin 0.01 gives gap 1 and stop 0.99, so
                // the feet rest at 0.01. The next downward step finds stop 0 and is grounded
                // again. The lower limit of 0 prevents a push backwards when the gap is below the
                // skin.
                float stop = std::max(0.0f, gap - skin);
                if (stop < std::abs(allowed)) {
                    allowed = d > 0.0f ? stop : -stop;
                    blocker = b.collider;
                }
            }
            // Triggers never block; one the swept box reaches counts as touched.
            for (const Box& b : boxes) {
                if (!b.collider->isTrigger) continue;
                // Sweeps only the allowed distance, so a trigger behind a blocking wall is not
                // touched.
                glm::vec3 emin = cmin, emax = cmax;
                if (allowed > 0.0f) emax[axis] += allowed;
                else emin[axis] += allowed;
                bool inside = true;
                for (int k = 0; k < 3; ++k) inside = inside && emin[k] < b.max[k] && emax[k] > b.min[k];
                if (inside) touch(b.collider, glm::vec3(0.0f));
            }
            // The next axis starts from the position this one reached.
            cmin[axis] += allowed;
            cmax[axis] += allowed;
            moved[axis] = allowed;
            if (axis == 1 && d < 0.0f && blocker) grounded = true;
        }
    }

    // The motion is in world units; a parent's rotation and scale must not bend it.
    glm::vec3 localDelta = moved;
    if (SceneObject* parent = self->parent()) {
        glm::mat3 m(parent->worldMatrix());
        // A parent scaled to 0 on an axis has no inverse, so the world motion is then added
        // unchanged. Under a parent scaled by 2, a world step of 1 becomes 0.5.
        if (std::abs(glm::determinant(m)) > 1e-12f) localDelta = glm::inverse(m) * moved;
    }
    self->transform().localPosition += localDelta;
    m_grounded = grounded;

    if (touches.empty() || !onControllerHit) return;
    const float len = glm::length(motion);
    const glm::vec3 direction = len > 0.0f ? motion / len : glm::vec3(0.0f);
    Handle<CharacterController> me(this);
    for (const auto& t : touches) {
        // A handler may destroy the other object, another touched one, or this character.
        if (!me.get() || !isAlive()) return;
        SceneObject* other = t.other.get();
        BoxCollider* collider = t.collider.get();
        if (!other || !collider || !other->isAlive() || !collider->isAlive()) continue;
        // A copy, so a handler may replace or clear onControllerHit while it runs.
        auto handler = onControllerHit;
        if (handler) handler(ControllerHit{other, collider, t.normal, direction});
    }
}

}  // namespace engine
