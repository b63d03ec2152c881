#pragma once
// Components that end, hide or re-route their scene objects without code on the owning screen:
// after a time, when a particle effect has played, or at an animation event.

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Texture;
}

// Hides its object once `timeout` seconds of game time have been counted since it was shown.
class ActivationTimeoutObject : public engine::Component {
public:
    float timeout = 0.0f;
    float ellapsed = 0.0f;
    void onEnable() override;
};

// Destroys its object once `timeout` seconds of game time have been counted since its start.
class DestroyTimeoutObject : public engine::Component {
public:
    float timeout = 0.0f;
    float ellapsed = 0.0f;
    void start() override;
};

// Destroys its object after its particle system's main duration; nothing without one.
class AutoDestroyParticles : public engine::Component {
public:
    void start() override;
};

// The animation event "OnAnimationEvent" calls OnAnimationEvent().
class AnimationEventComponent : public engine::Component, public engine::AnimationEventReceiver {
public:
    virtual void OnAnimationEvent() = 0;
    void receiveAnimationEvent(const std::string& function) override {
        if (function == "OnAnimationEvent") OnAnimationEvent();
    }
};

// Hides objTarget, or its own object without one.
class DeactiveOnAnimationEvent : public AnimationEventComponent {
public:
    engine::Handle<engine::SceneObject> objTarget;
    void OnAnimationEvent() override;
};

// Destroys objTarget, or its own object without one.
class DestroyOnAnimationEvent : public AnimationEventComponent {
public:
    engine::Handle<engine::SceneObject> objTarget;
    void OnAnimationEvent() override;
};

class TransmitAnimationEvent : public AnimationEventComponent {
public:
    using TransmitEvent = std::function<void()>;
    TransmitEvent fireEvent;
    void OnAnimationEvent() override {
        if (fireEvent) fireEvent();
    }
};

// Puts its texture on the object's screen image (its Image, added when missing).
class BackgroundImageComponent : public engine::Component {
public:
    std::shared_ptr<engine::Texture> texture;
    void start() override;
    // The field keeps its value.
    void SetTexture(std::shared_ptr<engine::Texture> t);
};

class GameObjectHelper {
public:
    // The object and everything below it, depth first, the object before its children.
    static void SetLayerRecursively(engine::SceneObject* obj, int newLayer);
    static void EnableRendererRecursively(engine::SceneObject* obj, bool enabled);
};

class TransformHelper {
public:
    // The descendant by name or path of names, or t itself for an empty or unknown name.
    static engine::SceneObject* GetChild(const std::string& name, engine::SceneObject* t);
};
