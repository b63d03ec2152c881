// World particles: bursts, lifetime, emission rate, the time scale, and their billboards in the
// world draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/testing/Harness.h"

using engine::ParticleEmitter;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// The tests build their Harness before calling this. The default position lies 10 units along z,
// where the camera from makeCamera, left at its default transform, draws it.
ParticleEmitter* makeEmitter(glm::vec3 position = {0, 0, 10}) {
    SceneObject* o = SceneObject::create("Sparks");
    o->transform().localPosition = position;
    return o->addComponent<ParticleEmitter>();
}

void makeCamera() {
    auto* camera = SceneObject::create("Camera")->addComponent<engine::Camera>();
    camera->perspective = true;
}

}  // namespace

TEST(ParticleEmitterTest, ABurstLivesForItsLifetime) {
    struct Case {
        int count;
        float lifetime;
    };
    const Case cases[] = {{1, 0.5f}, {12, 0.6f}, {40, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Harness h;
        ParticleEmitter* e = makeEmitter();
        e->lifetime = c.lifetime;
        e->burst(c.count);
        // A burst takes effect at once, with no frame in between.
        EXPECT_EQ(e->aliveCount(), static_cast<std::size_t>(c.count));
        h.advance(c.lifetime * 0.5);
        EXPECT_EQ(e->aliveCount(), static_cast<std::size_t>(c.count));
        // The extra 0.05 s carries the total past the lifetime despite frame rounding: for 0.6 s
        // the two advances make 0.3 + 0.35 = 0.65 s.
        h.advance(c.lifetime * 0.5 + 0.05);
        EXPECT_EQ(e->aliveCount(), 0u);
    }
}

TEST(ParticleEmitterTest, NothingOrNonsenseAskedForGivesNoParticles) {
    Harness h;
    ParticleEmitter* e = makeEmitter();
    e->burst(0);
    e->burst(-5);
    EXPECT_EQ(e->aliveCount(), 0u);
    // A lifetime that is not a number lets nothing outlive its first step.
    e->lifetime = std::nanf("");
    e->burst(3);
    h.frame();
    EXPECT_EQ(e->aliveCount(), 0u);
    e->lifetime = 0.6f;
    e->playing = true;  // rate 0: bursts only
    h.advance(1.0);
    EXPECT_EQ(e->aliveCount(), 0u);
}

TEST(ParticleEmitterTest, APausedGameFreezesThem) {
    Harness h;
    ParticleEmitter* e = makeEmitter();
    e->lifetime = 0.5f;
    e->burst(5);
    h.frame();
    const glm::vec3 before = e->particles().front().position;
    engine::Time::setTimeScale(0.0f);
    // Four times the lifetime, so particles that aged on unscaled time would be gone.
    h.advance(2.0);
    EXPECT_EQ(e->aliveCount(), 5u);
    EXPECT_EQ(e->particles().front().position, before);
    engine::Time::setTimeScale(1.0f);
    h.advance(0.6);
    EXPECT_EQ(e->aliveCount(), 0u);
}

TEST(ParticleEmitterTest, PlayingEmitsAtItsRateUntilStopped) {
    Harness h;
    ParticleEmitter* e = makeEmitter();
    e->rate = 32;
    // Longer than the two seconds simulated, so no particle expires and the alive count equals the
    // number emitted.
    e->lifetime = 10;
    e->play();
    h.advance(1.0);
    EXPECT_NEAR(static_cast<double>(e->aliveCount()), 32.0, 1.0);
    e->stop();
    h.advance(1.0);
    // Stopping leaves living particles alone; had emission gone on, the count would be near 64.
    EXPECT_NEAR(static_cast<double>(e->aliveCount()), 32.0, 1.0);
}

TEST(ParticleEmitterTest, TheyLeaveWithinTheSpreadAndFallUnderGravity) {
    struct Case {
        float spread;
        glm::quat rotation;
        glm::vec3 axis;
    };
    // The axis is the emitter's local up after rotation: 90 degrees about x turns (0, 1, 0) into
    // (0, 0, 1).
    const Case cases[] = {
        {0.0f, glm::quat(1, 0, 0, 0), {0, 1, 0}},
        {30.0f, glm::quat(1, 0, 0, 0), {0, 1, 0}},
        {30.0f, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)), {0, 0, 1}},  // tipped forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        Harness h;
        ParticleEmitter* e = makeEmitter({0, 0, 0});
        e->sceneObject()->transform().localRotation = c.rotation;
        e->spread = c.spread;
        e->gravity = {0, 0, 0};
        e->burst(50);
        // No frame has run since the burst, so these are the velocities given at emission.
        for (const auto& p : e->particles()) {
            float speed = glm::length(p.velocity);
            EXPECT_GE(speed, e->speed.x - 1e-4f);
            EXPECT_LE(speed, e->speed.y + 1e-4f);
            // Rounding can push the dot product just above 1, where acos would give NaN.
            float angle = glm::degrees(std::acos(std::clamp(glm::dot(p.velocity / speed, c.axis), -1.0f, 1.0f)));
            // The slack is needed because acos is steep near 1: a dot product one float step below
            // 1 already reads as about 0.02 degrees.
            EXPECT_LE(angle, c.spread + 0.05f);
        }
    }
    Harness h;
    ParticleEmitter* e = makeEmitter({0, 0, 0});
    e->spread = 0;
    // Without a starting speed, gravity alone accounts for the drop.
    e->speed = {0, 0};
    e->lifetime = 5;
    e->burst(1);
    h.advance(1.0);
    EXPECT_LT(e->particles().front().position.y, -1.0f);  // -4 units/s² for 1 s: about -2
}

TEST(ParticleEmitterTest, TheSameSeedGivesTheSameParticles) {
    auto run = [] {
        engine::testing::HarnessOptions o;
        o.seed = 42;
        Harness h(o);
        ParticleEmitter* e = makeEmitter();
        e->burst(3);
        // The last of the three is compared, so random draws made for the earlier ones have to
        // match as well.
        return e->particles().back().velocity;
    };
    EXPECT_EQ(run(), run());
}

TEST(ParticleEmitterTest, TheyAreDrawnAsBillboardsThatShrinkAndFade) {
    Harness h;
    makeCamera();
    ParticleEmitter* e = makeEmitter();
    e->speed = {0, 0};
    e->gravity = {0, 0, 0};
    e->lifetime = 1.0f;
    h.frame();
    auto& renderer = h.backend().renderer();
    renderer.resetDrawCalls();
    h.frame();
    // What the scene draws while the emitter is empty; it is subtracted below so that the
    // particles alone are counted.
    const auto background = renderer.geometryVertices();
    e->burst(7);
    renderer.resetDrawCalls();
    h.frame();
    // Each billboard is two triangles, so seven particles add 42 vertices.
    EXPECT_EQ(renderer.geometryVertices() - background, 7u * 6u);
    const auto& p = e->particles().front();
    EXPECT_LT(e->sizeOf(p), e->startSize);
    EXPECT_LT(e->colorOf(p).a, 1.0f);
    // At the end of its life a particle has no size and draws nothing.
    ParticleEmitter::Particle old = p;
    // Ages a copy by hand, which reaches the exact end of life without a frame that would remove
    // the particle.
    old.age = e->lifetime;
    EXPECT_FLOAT_EQ(e->sizeOf(old), e->endSize);
    e->sceneObject()->setActive(false);
    renderer.resetDrawCalls();
    h.frame();
    EXPECT_EQ(renderer.geometryVertices(), background);
}

TEST(ParticleEmitterTest, LocalParticlesFollowTheEmitter) {
    Harness h;
    ParticleEmitter* e = makeEmitter({0, 0, 0});
    e->worldSpace = false;
    e->speed = {0, 0};
    e->gravity = {0, 0, 0};
    e->burst(1);
    e->sceneObject()->transform().localPosition = {3, 0, 0};
    // The particle was born at the origin and no frame has run, so the emitter's position must be
    // applied when asked, not stored at birth.
    EXPECT_EQ(e->worldPositionOf(e->particles().front()), glm::vec3(3, 0, 0));
    e->worldSpace = true;
    e->burst(1);
    e->sceneObject()->transform().localPosition = {5, 0, 0};
    // The newest particle was born in world space with the emitter at x = 3, and stays there when
    // the emitter moves on to 5.
    EXPECT_EQ(e->worldPositionOf(e->particles().back()), glm::vec3(3, 0, 0));
}
