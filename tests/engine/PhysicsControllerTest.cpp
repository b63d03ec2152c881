// The character controller against static boxes: falling and landing, sliding, the hit reports
// (once per box per move, safe when a handler destroys things) and a disabled collider.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/Harness.h"

using engine::BoxCollider;
using engine::CharacterController;
using engine::ControllerHit;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// The position is the centre of the box and the size its full extent: a height of 1 centred at y =
// -0.5 puts the top at 0.
BoxCollider* makeBox(const char* name, glm::vec3 position, glm::vec3 size, std::string tag = "Untagged") {
    SceneObject* o = SceneObject::create(name);
    o->transform().localPosition = position;
    o->setTag(std::move(tag));
    auto* box = o->addComponent<BoxCollider>();
    box->size = size;
    return box;
}

// A floor whose top is y = 0 and a runner standing `height` above it (its feet at its origin).
class PhysicsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        floor = makeBox("Floor", {0, -0.5f, 0}, {10, 1, 100});
        runner = SceneObject::create("Runner");
        controller = runner->addComponent<CharacterController>();
        // Records names in report order, so tests can check both which boxes were hit and in what
        // sequence. Some tests replace this handler with their own.
        controller->onControllerHit = [this](const ControllerHit& hit) { hits.push_back(hit.other->name()); };
    }
    void place(glm::vec3 p) { runner->transform().localPosition = p; }
    glm::vec3 position() const { return runner->transform().localPosition; }
    // Falls under gravity with the frame step until grounded or out of steps.
    int fall(float dt, int maxSteps) {
        float vy = 0;
        for (int i = 1; i <= maxSteps; ++i) {
            vy -= 9.8f * dt;
            controller->move({0, vy * dt, 0});
            if (controller->isGrounded()) return i;
        }
        return -1;
    }

    // Declared first, so it exists before SetUp creates objects and outlives the other members.
    Harness h;
    BoxCollider* floor = nullptr;
    SceneObject* runner = nullptr;
    CharacterController* controller = nullptr;
    std::vector<std::string> hits;
};

}  // namespace

TEST_F(PhysicsControllerTest, FallsOntoTheFloorAndIsGrounded) {
    struct Case {
        const char* what;
        float height, dt;
    };
    // In the last case each step adds about 1.09 units to the previous step's motion. After six
    // steps the runner has dropped 22.9 units, and the seventh asks for 7.6 more against a floor 1
    // unit thick, so looking at end positions alone could miss the floor.
    const Case cases[] = {
        {"a short drop at 60 Hz", 0.5f, 1.0f / 60.0f},
        {"a long drop at 60 Hz", 12.0f, 1.0f / 60.0f},
        {"steps longer than the floor is thick", 30.0f, 1.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place({0, c.height, 0});
        EXPECT_GT(fall(c.dt, 2000), 0);
        EXPECT_TRUE(controller->isGrounded());
        EXPECT_GE(position().y, 0.0f);
        // The controller stops a skin's width short of the surface instead of touching it, hence a
        // range and not exactly 0.
        EXPECT_LE(position().y, controller->skinWidth + 1e-4f);
        // Standing still on it: pressed down, still grounded, not sinking.
        controller->move({0, -0.05f, 0});
        EXPECT_TRUE(controller->isGrounded());
        EXPECT_GE(position().y, 0.0f);
    }
}

TEST_F(PhysicsControllerTest, GroundedOnlyWhenAMoveDownIsStopped) {
    struct Case {
        const char* what;
        glm::vec3 start, motion;
        bool grounded;
    };
    makeBox("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at y = 3
    // The floor ends at x = 5. The fourth case finishes at x = 6.5 yet counts as grounded, because
    // the downward part of a move is resolved before the sideways part, while the runner is still
    // over the floor. The ceiling case shows that being stopped vertically is not enough: the
    // motion has to point down.
    const Case cases[] = {
        {"landing", {0, 0.5f, 0}, {0, -1, 0}, true},
        {"falling freely", {0, 2.0f, 0}, {0, -0.5f, 0}, false},
        {"stopped going up by the ceiling", {0, 1.0f, 0}, {0, 1, 0}, false},
        {"walking off the edge of the floor", {4.5f, 0.005f, 0}, {2, -0.1f, 0}, true},
        {"off the floor, falling past it", {6.0f, 0.005f, 0}, {0, -0.1f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.start);
        controller->move(c.motion);
        EXPECT_EQ(controller->isGrounded(), c.grounded);
    }
}

TEST_F(PhysicsControllerTest, SlidesAlongXWhileAWallStopsItInZ) {
    makeBox("Wall", {0, 1, 3.5f}, {10, 2, 1});  // its near face at z = 3
    struct Case {
        const char* what;
        glm::vec3 motion;
        glm::vec3 expected;
    };
    // The runner's origin is its centre line, so it stops a radius plus the skin short of the
    // wall's face.
    const float stopZ = 3.0f - controller->radius - controller->skinWidth;
    // In the diagonal case x keeps its full 1.5 although z is cut short: the axes are resolved
    // separately, so a wall takes away just the part that runs into it.
    const Case cases[] = {
        {"straight into it", {0, 0, 5}, {0, 0.005f, stopZ}},
        {"diagonally into it", {1.5f, 0, 5}, {1.5f, 0.005f, stopZ}},
        {"short of it", {-1, 0, 1}, {-1, 0.005f, 1}},
        {"away from it", {0, 0, -2}, {0, 0.005f, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts slightly above the floor so that a purely horizontal move is not caught on it.
        place({0, 0.005f, 0});
        controller->move(c.motion);
        EXPECT_NEAR(position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(position().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(position().z, c.expected.z, 1e-4f);
    }
}

TEST_F(PhysicsControllerTest, EachTouchedBoxIsReportedOncePerMoveWithItsTag) {
    BoxCollider* robo = makeBox("Robot", {0, 0.5f, 2.0f}, {1, 1, 1}, "Robo");
    ControllerHit seen{};
    int roboHits = 0;
    // Replaces the handler from SetUp, so it has to record the names itself.
    controller->onControllerHit = [&](const ControllerHit& hit) {
        hits.push_back(hit.other->name());
        if (hit.other->tag() == "Robo") {
            ++roboHits;
            seen = hit;
        }
    };
    place({0, 0.005f, 0});
    // Down into the floor and forward into the robot: each once, in the order of the sweep.
    controller->move({0.2f, -0.1f, 3});
    EXPECT_EQ(hits, (std::vector<std::string>{"Floor", "Robot"}));
    EXPECT_EQ(roboHits, 1);
    EXPECT_EQ(seen.collider, robo);
    // The normal points from the box back at the runner, which came along +z.
    EXPECT_EQ(seen.normal, glm::vec3(0, 0, -1));
    EXPECT_GT(seen.moveDirection.z, 0.9f);
    // The next move reports again.
    hits.clear();
    // The runner already stands against both boxes, so hardly any motion is possible, yet both
    // must be reported: what has been reported is remembered for one move, not from move to move.
    controller->move({0, -0.1f, 0.5f});
    EXPECT_EQ(hits, (std::vector<std::string>{"Floor", "Robot"}));
}

TEST_F(PhysicsControllerTest, DisabledCollidersPassThroughAndReportNothing) {
    struct Case {
        const char* what;
        bool ownColliderOn, wallOn;
    };
    const Case cases[] = {{"the controller's collider off", false, true}, {"the wall's collider off", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider* wall = makeBox("Wall", {0, 1, 2.5f}, {10, 2, 1});
        wall->setEnabled(c.wallOn);
        SceneObject* body = SceneObject::create("Body");
        // One unit above the floor and moving horizontally, so the wall is the one box that could
        // be hit or could stop the move.
        body->transform().localPosition = {0, 1, 0};
        auto* cc = body->addComponent<CharacterController>();
        cc->setColliderEnabled(c.ownColliderOn);
        int reported = 0;
        cc->onControllerHit = [&](const ControllerHit&) { ++reported; };
        cc->move({0, 0, 5});
        // The wall fills z = 2 to 3; arriving at exactly 5 means it did not shorten the move.
        EXPECT_FLOAT_EQ(body->transform().localPosition.z, 5.0f);
        EXPECT_EQ(reported, 0);
        EXPECT_FALSE(cc->isGrounded());
        // Both are removed at once so the next case does not meet this case's wall or body.
        wall->sceneObject()->destroyImmediate();
        body->destroyImmediate();
    }
    // An inactive object's box does not count either.
    floor->sceneObject()->setActive(false);
    place({0, 0.5f, 0});
    controller->move({0, -2, 0});
    // Starting at 0.5 and moving down 2 ends at -1.5, straight through where the floor was.
    EXPECT_FLOAT_EQ(position().y, -1.5f);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsControllerTest, ATriggerIsReportedButNeverBlocks) {
    BoxCollider* gate = makeBox("Gate", {0, 1, 2}, {4, 2, 0.5f});
    gate->isTrigger = true;
    place({0, 0.005f, 0});
    // The gate spans z = 1.75 to 2.25, so the move passes right through it. With no downward part,
    // the floor does not appear among the hits.
    controller->move({0, 0, 4});
    EXPECT_FLOAT_EQ(position().z, 4.0f);
    EXPECT_EQ(hits, (std::vector<std::string>{"Gate"}));
}

TEST_F(PhysicsControllerTest, AHandlerMayDestroyWhatItHits) {
    struct Case {
        const char* what;
        bool immediate;
        bool destroyTheOtherRobotToo;
        bool destroyTheRunner;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"deferred destroy of the box hit", false, false, false, {"A", "B"}},
        {"immediate destroy of the box hit", true, false, false, {"A", "B"}},
        {"the first handler call removes the second box", true, true, false, {"A"}},
        {"the handler destroys the runner itself", true, false, true, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A covers x from -0.4 to 0 and B from 0 to 0.4, with their near faces both at z = 1. A
        // body centred at x = 0 therefore meets both in a single move, A first.
        BoxCollider* a = makeBox("A", {-0.2f, 1, 1.5f}, {0.4f, 2, 1}, "Robo");
        BoxCollider* b = makeBox("B", {0.2f, 1, 1.5f}, {0.4f, 2, 1}, "Robo");
        SceneObject* body = SceneObject::create("Body");
        body->transform().localPosition = {0, 0.5f, 0};
        auto* cc = body->addComponent<CharacterController>();
        std::vector<std::string> reported;
        // A handle yields null once its object is destroyed, so the handler can ask whether B
        // still exists; a plain pointer could not tell.
        engine::Handle<SceneObject> other = b->sceneObject();
        cc->onControllerHit = [&](const ControllerHit& hit) {
            reported.push_back(hit.other->name());
            // The body owns the controller whose move is still running, so move has to notice its
            // own end after the callback and report nothing further.
            if (c.destroyTheRunner) {
                body->destroyImmediate();
                return;
            }
            if (c.immediate) hit.other->destroyImmediate();
            else hit.other->destroy();
            // B is destroyed after the sweep touched it but before its own report, so the
            // controller must check each box again just before calling the handler.
            if (c.destroyTheOtherRobotToo)
                if (SceneObject* o = other.get(); o && o != hit.other) o->destroyImmediate();
        };
        // Taken before the move, because afterwards `a`, `b` and `body` may point at destroyed
        // objects.
        engine::Handle<SceneObject> left = a->sceneObject(), runnerBody = body;
        cc->move({0, 0, 3});
        EXPECT_EQ(reported, c.reported);
        // Runs a frame so that deferred destroys are carried out before the survivors are looked
        // up.
        h.frame();
        // Clears away whatever the case left, so the next one sweeps against its own boxes alone.
        for (auto* o : {left.get(), other.get(), runnerBody.get()})
            if (o) o->destroyImmediate();
    }
}

TEST_F(PhysicsControllerTest, MovingInsideAFrameWithADeferredDestroyLeavesTheBoxGone) {
    // The runner's own pattern: move in the update, destroy the obstacle from the handler.
    struct Mover : engine::Component {
        // Presses down a little every frame to stay grounded and asks for 0.1 forward, which makes
        // 3 units over 30 frames if nothing is in the way.
        void update() override { controller->move({0, -0.01f, 0.1f}); }
        CharacterController* controller = nullptr;
    };
    BoxCollider* robo = makeBox("Robot", {0, 0.5f, 1.0f}, {1, 1, 0.5f}, "Robo");
    engine::Handle<SceneObject> roboObject = robo->sceneObject();
    place({0, 0.005f, 0});
    runner->addComponent<Mover>()->controller = controller;
    int roboHits = 0;
    controller->onControllerHit = [&](const ControllerHit& hit) {
        // The floor is reported too, because of the downward press, and must not be counted or
        // destroyed.
        if (hit.other->tag() != "Robo") return;
        ++roboHits;
        hit.other->destroy();
    };
    h.frame(30);
    // Exactly one hit: the deferred destroy has to be carried out before the next frame's update,
    // or the runner would strike the box again.
    EXPECT_EQ(roboHits, 1);
    EXPECT_FALSE(roboObject.alive());
    // Once the obstacle is gone the runner goes on.
    EXPECT_GT(position().z, 1.5f);
}
