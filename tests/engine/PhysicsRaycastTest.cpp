// Picking through the camera: the ray through a screen point, the nearest box it meets, and
// what it passes by (inactive boxes, boxes behind the camera, boxes beside the ray).

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Raycast.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace {

using engine::SceneObject;

// The same size goes into both screenPointToRay and worldToScreen, so a pixel from one is valid
// for the other. The screen centre is (360, 640).
constexpr int kWidth = 720, kHeight = 1280;

// SetUp puts an unrotated camera at z = -10, which looks along +z, so a box at the origin lies 10
// units ahead. Tests place boxes in world space, turn a screen pixel into a ray with pick, and
// compare what it met.
struct Picking : ::testing::Test {
    engine::testing::Harness h;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        SceneObject* o = SceneObject::create("Main Camera");
        o->setTag("MainCamera");
        o->transform().localPosition = {0.0f, 0.0f, -10.0f};
        camera = o->addComponent<engine::Camera>();
        camera->perspective = true;
    }
    // The size is the full edge length centred on the position, so the default box at z = 0
    // reaches from -0.5 to 0.5. The collider is returned so that a test can reach its scene
    // object.
    engine::BoxCollider* box(const char* name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f), const char* tag = "Untagged") {
        SceneObject* o = SceneObject::create(name);
        o->setTag(tag);
        o->transform().localPosition = at;
        auto* b = o->addComponent<engine::BoxCollider>();
        b->size = size;
        return b;
    }
    // Name and tag are joined into one string, so one comparison checks both, and a miss becomes
    // "none" instead of an empty result to unwrap.
    std::string pick(float x, float y) {
        auto hit = engine::raycast(engine::screenPointToRay(*camera, x, y, kWidth, kHeight));
        return hit ? hit->collider->sceneObject()->name() + "/" + hit->collider->sceneObject()->tag() : "none";
    }
    // The screen pixel of a world point, as the camera draws it.
    glm::vec2 screenOf(glm::vec3 world) {
        // A point without a screen position gives (-1, -1), which lies off the screen, so a case
        // built on it does not silently aim at a real pixel.
        auto p = camera->worldToScreen(world, kWidth, kHeight);
        return p ? glm::vec2(p->x, p->y) : glm::vec2(-1.0f);
    }
};

TEST_F(Picking, TheNearestBoxOnTheRayIsHit) {
    box("Far", {0, 0, 5}, glm::vec3(4.0f));
    box("Near", {0, 0, 0}, glm::vec3(1.0f), "characterpanel");
    // This box spans z = -22 to -18 on the line of the centre ray, but backwards from the camera.
    // It would be met only if negative distances counted.
    box("Behind", {0, 0, -20}, glm::vec3(4.0f));
    box("Right", {3, 2, 0});
    // The hidden box is nearer to the camera than "Near", so the centre pick would return it if
    // inactive objects were not skipped.
    SceneObject* hidden = box("Hidden", {0, 0, -5})->sceneObject();
    hidden->setActive(false);

    const glm::vec2 right = screenOf({3, 2, 0});
    struct Case {
        glm::vec2 at;
        std::string hit;
    };
    // The ray towards (1.2, 0, 5) moves 1.2 / 15 = 0.08 sideways per unit of depth. It passes the
    // near box at x = 0.76 to 0.84, outside its half width of 0.5, and meets the far box's front
    // at x = 1.04, inside its half width of 2.
    const Case cases[] = {
        {{kWidth / 2.0f, kHeight / 2.0f}, "Near/characterpanel"},
        // Beside the near box but still on the far one.
        {screenOf({1.2f, 0, 5}), "Far/Untagged"},
        {right, "Right/Untagged"},
        {{5.0f, 5.0f}, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(pick(c.at.x, c.at.y), c.hit) << c.at.x << "," << c.at.y;

    auto hit = engine::raycast(engine::screenPointToRay(*camera, kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight));
    ASSERT_TRUE(hit);
    // The distance runs to the front face, not the centre: from z = -10 to z = -0.5 is 9.5.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-4f);
}

TEST_F(Picking, TheRayFollowsTheCamerasTurnAndTheMainCameraIsTheTaggedOne) {
    // The second camera gets no main tag and is created after the fixture's, so it may be chosen
    // only once the first one is out of the running.
    SceneObject* side = SceneObject::create("Side Camera");
    auto* other = side->addComponent<engine::Camera>();
    other->perspective = true;
    EXPECT_EQ(engine::mainCamera(), camera);
    // With no tagged camera left the choice falls back to creation order here, and after that an
    // inactive camera is passed over.
    camera->sceneObject()->setTag("Untagged");
    EXPECT_EQ(engine::mainCamera(), camera);  // the first perspective camera
    camera->sceneObject()->setActive(false);
    EXPECT_EQ(engine::mainCamera(), other);
    camera->sceneObject()->setActive(true);

    // Turned 90 degrees to the right the camera looks along +x.
    camera->sceneObject()->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // "Ahead" is where the unturned camera would look, and "Aside" is 5 units along +x from the
    // camera. A ray that ignored the rotation would therefore pick "Ahead".
    box("Ahead", {0, 0, 0});
    box("Aside", {5, 0, -10});
    EXPECT_EQ(pick(kWidth / 2.0f, kHeight / 2.0f), "Aside/Untagged");
    const auto ray = engine::screenPointToRay(*camera, kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight);
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-5f);
}

TEST_F(Picking, ARayStartingInsideABoxHitsItAtOnce) {
    // The box spans -11 to -9 in z and so encloses the camera at -10. Since the ray starts inside,
    // its direction does not matter, and a pixel near the corner serves as well as the centre.
    box("Around", {0, 0, -10}, glm::vec3(2.0f));
    auto hit = engine::raycast(engine::screenPointToRay(*camera, 10.0f, 10.0f, kWidth, kHeight));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->sceneObject()->name(), "Around");
    // The hit is reported at the start of the ray, not at the face where the ray leaves the box.
    EXPECT_FLOAT_EQ(hit->distance, 0.0f);
}

}  // namespace
