// Objects that hide or end themselves: after a time, after their particles, at an animation
// event; and the recursive layer and renderer switches and the child lookup.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "framework/lifetime/LifetimeComponents.h"

using engine::SceneObject;
using engine::testing::Harness;

// The component counts harness time while its object is active and hides it when the timeout is
// used up. Showing the object again starts the count over.
TEST(LifetimeHelpersTest, ActivationTimeoutHidesAndRestartsWhenShownAgain) {
    Harness h;  // 1/64 s a frame
    auto* zero = SceneObject::create("Zero");
    // The object is inactive while the component is added, so activation, which starts the count,
    // comes as a separate step afterwards.
    zero->setActive(false);
    zero->addComponent<ActivationTimeoutObject>();
    // The timeout keeps its default here. No frame runs between this call and the check, so the
    // hiding happens inside setActive(true) itself.
    zero->setActive(true);
    EXPECT_FALSE(zero->activeSelf());  // hidden in the frame it was shown

    auto* obj = SceneObject::create("Timed");
    obj->setActive(false);
    obj->addComponent<ActivationTimeoutObject>()->timeout = 0.25f;
    obj->setActive(true);
    // 15 frames are 15/64 = 0.234 s, just short of 0.25 s. The next three make 18/64 = 0.281 s, so
    // the checks stand on either side of the limit without depending on the exact frame.
    h.frame(15);
    EXPECT_TRUE(obj->activeSelf());
    h.frame(3);
    EXPECT_FALSE(obj->activeSelf());
    obj->setActive(true);
    // The old count is dropped, and setActive has already added one step of 1/64 s before a frame
    // runs.
    EXPECT_FLOAT_EQ(obj->getComponent<ActivationTimeoutObject>()->ellapsed, 0.0f + 1.0f / 64.0f);
    h.frame(15);
    EXPECT_TRUE(obj->activeSelf());  // the full time again
    h.frame(3);
    EXPECT_FALSE(obj->activeSelf());
}

TEST(LifetimeHelpersTest, DestroyTimeoutAndParticlesEndTheirObjects) {
    Harness h;
    auto* timed = SceneObject::create("Timed");
    timed->addComponent<DestroyTimeoutObject>()->timeout = 0.5f;
    auto* sparks = SceneObject::create("Sparks");
    sparks->addComponent<engine::ParticleEmitter>()->duration = 1.0f;
    sparks->addComponent<AutoDestroyParticles>();
    auto* plain = SceneObject::create("Plain");
    // No ParticleEmitter is on this object, so there is no end to wait for and it must outlive the
    // test.
    plain->addComponent<AutoDestroyParticles>();
    // 20 frames are 0.3125 s, before the 0.5 s timeout; 40 are 0.625 s, after it. The half second
    // that follows brings the total to 1.125 s, past the emitter's duration of 1 s.
    h.frame(20);
    EXPECT_NE(h.runtime().findObject("Timed"), nullptr);
    h.frame(20);
    // Looked up by name, because the pointer from create must not be followed once the object may
    // be gone.
    EXPECT_EQ(h.runtime().findObject("Timed"), nullptr);
    EXPECT_NE(h.runtime().findObject("Sparks"), nullptr);
    h.advance(0.5);
    EXPECT_EQ(h.runtime().findObject("Sparks"), nullptr);
    EXPECT_NE(h.runtime().findObject("Plain"), nullptr);
}

TEST(LifetimeHelpersTest, AnimationEventsHideDestroyOrTransmit) {
    Harness h;
    auto* obj = SceneObject::create("Anim");
    auto* target = SceneObject::create("Target");
    auto* animator = obj->addComponent<engine::Animator>();
    animator->addState("clip", 1.0f, false);
    animator->addEvent("clip", 0.25f, "Other");
    animator->addEvent("clip", 0.5f, "OnAnimationEvent");
    int fired = 0;
    obj->addComponent<TransmitAnimationEvent>()->fireEvent = [&] { ++fired; };
    obj->addComponent<TransmitAnimationEvent>();  // nothing bound: nothing happens
    // With objTarget set, the event ends the target instead of the object that carries the
    // animator.
    obj->addComponent<DestroyOnAnimationEvent>()->objTarget = target;
    // The clip goes to 0.3 and passes only the event at 0.25. The second step goes to 0.6 and
    // passes the one at 0.5.
    animator->step(0.3f);
    EXPECT_EQ(fired, 0);  // another event's name
    animator->step(0.3f);
    EXPECT_EQ(fired, 1);
    // The check for the destroyed target comes after a full frame, not straight after the event.
    h.frame();
    EXPECT_EQ(h.runtime().findObject("Target"), nullptr);

    auto* self = SceneObject::create("Self");
    // Called directly, without an animator. With no objTarget the component hides its own object;
    // with one, as below, it hides the target and leaves its own object active.
    self->addComponent<DeactiveOnAnimationEvent>()->OnAnimationEvent();
    EXPECT_FALSE(self->activeSelf());
    auto* other = SceneObject::create("Other");
    auto* hider = SceneObject::create("Hider")->addComponent<DeactiveOnAnimationEvent>();
    hider->objTarget = other;
    hider->OnAnimationEvent();
    EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(hider->sceneObject()->activeSelf());
}

TEST(LifetimeHelpersTest, RecursiveSwitchesAndChildLookup) {
    Harness h;
    auto* root = SceneObject::create("Root");
    auto* a = SceneObject::create("A", root);
    auto* b = SceneObject::create("B", a);
    auto* c = SceneObject::create("C", root);
    // Root and C get no renderer, so the recursive switch has to pass over objects without one and
    // still reach B, two levels down.
    auto* ra = a->addComponent<engine::MeshRenderer>();
    auto* rb = b->addComponent<engine::MeshRenderer>();
    GameObjectHelper::SetLayerRecursively(root, 5);
    for (auto* o : {root, a, b, c}) EXPECT_EQ(o->layer(), 5);
    GameObjectHelper::EnableRendererRecursively(root, false);
    EXPECT_FALSE(ra->enabled());
    EXPECT_FALSE(rb->enabled());
    // A null root is accepted by both helpers; the test passes here by simply returning from the
    // calls.
    GameObjectHelper::SetLayerRecursively(nullptr, 1);
    GameObjectHelper::EnableRendererRecursively(nullptr, true);

    struct Case {
        const char* name;
        SceneObject* expected;
    };
    // A lookup that finds nothing returns the parent, not null, so a caller cannot detect a miss
    // with a null check. "B" is such a miss: it lies under A, the search does not go deeper by
    // itself, and only the path "A/B" reaches it.
    for (const Case& k : {Case{"A", a}, Case{"A/B", b}, Case{"C", c}, Case{"", root}, Case{"Nope", root}, Case{"B", root}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(TransformHelper::GetChild(k.name, root), k.expected);
    }
}

TEST(LifetimeHelpersTest, BackgroundImageShowsItsTexture) {
    Harness h;
    auto* obj = SceneObject::create("Bg");
    auto* bg = obj->addComponent<BackgroundImageComponent>();
    // The object has no Image of its own. The component provides one and has given it a sprite by
    // the end of the first frame.
    bg->texture = engine::Texture::create(4, 4, "bg");
    h.frame();
    auto* image = obj->getComponent<engine::Image>();
    // ASSERT rather than EXPECT: the lines below follow both pointers, so the test must end here
    // if either is null.
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->texture, bg->texture);
    auto other = engine::Texture::create(2, 2, "other");
    // SetTexture changes what the image shows at once but leaves the texture field at the first
    // texture.
    bg->SetTexture(other);
    EXPECT_EQ(image->sprite->texture, other);
    EXPECT_NE(bg->texture, other);
}
