/*
 * Runs the delayed and event-driven endings of scene objects, and holds helpers that work on an
 * object's children. The two timeout components share one frame-by-frame countdown and differ only
 * in when it starts and what it does at the end: one begins at each enabling and hides, the other
 * begins once at the start and destroys. The particle variant uses a single delayed call instead.
 */
#include "framework/lifetime/LifetimeComponents.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/render/Images.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace {

// The test comes before the count, so a timeout of 0 ends in the frame the task starts.
template <class Self, class End>
engine::Task countDown(Self* self, End end) {
    // The count restarts from zero here, so an object shown again gets its full time.
    self->ellapsed = 0.0f;
    // The timeout is read anew each frame, so a change during the wait takes effect. With a
    // timeout of 1.0 and frames of 0.4 the count goes 0.4, 0.8, 1.2, and the end runs in the
    // fourth frame.
    while (self->ellapsed < self->timeout) {
        self->ellapsed += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    end(self->sceneObject());
}

// The child count is read again at each step, but a visit must not remove or reorder children, or
// the index would skip some.
template <class F>
void walk(engine::SceneObject* obj, const F& visit) {
    if (!obj) return;
    visit(obj);
    for (std::size_t i = 0; i < obj->childCount(); ++i) walk(obj->child(i), visit);
}

}  // namespace

void ActivationTimeoutObject::onEnable() {
    startTask(countDown(this, [](engine::SceneObject* o) { o->setActive(false); }));
}

void DestroyTimeoutObject::start() {
    startTask(countDown(this, [](engine::SceneObject* o) { o->destroy(); }));
}

void AutoDestroyParticles::start() {
    auto* particles = sceneObject()->getComponent<engine::ParticleEmitter>();
    if (!particles) return;
    // The object may be destroyed by other code before the delay ends; the handle then gives null
    // and the call does nothing, where a raw pointer would dangle.
    engine::Handle<engine::SceneObject> object(sceneObject());
    invoke("AutoDestroy", particles->duration, [object] {
        if (auto* o = object.get()) o->destroy();
    });
}

void DeactiveOnAnimationEvent::OnAnimationEvent() {
    engine::SceneObject* target = objTarget.get();
    (target ? target : sceneObject())->setActive(false);
}

void DestroyOnAnimationEvent::OnAnimationEvent() {
    engine::SceneObject* target = objTarget.get();
    (target ? target : sceneObject())->destroy();
}

void BackgroundImageComponent::start() { SetTexture(texture); }

void BackgroundImageComponent::SetTexture(std::shared_ptr<engine::Texture> t) {
    auto* image = sceneObject()->getComponent<engine::Image>();
    if (!image) image = sceneObject()->addComponent<engine::Image>();
    if (!image) return;
    if (!t) {
        image->sprite = nullptr;
        return;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::move(t);
    // The name is read through the sprite because t was moved from on the line before.
    sprite->name = sprite->texture->name();
    image->sprite = sprite;
}

void GameObjectHelper::SetLayerRecursively(engine::SceneObject* obj, int newLayer) {
    walk(obj, [newLayer](engine::SceneObject* o) { o->setLayer(newLayer); });
}

void GameObjectHelper::EnableRendererRecursively(engine::SceneObject* obj, bool enabled) {
    walk(obj, [enabled](engine::SceneObject* o) {
        // An object without a mesh renderer is passed over, but the walk still goes on to its
        // children.
        if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setEnabled(enabled);
    });
}

engine::SceneObject* TransformHelper::GetChild(const std::string& name, engine::SceneObject* t) {
    if (!t || name.empty()) return t;
    engine::SceneObject* found = t->find(name);
    return found ? found : t;
}
