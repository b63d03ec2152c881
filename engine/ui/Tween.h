#pragma once
// Tweens of alpha, scale and position. A tween samples its curve every frame from `from` to
// `to` over `duration` (after `delay`) and ends exactly on `to`, then disables itself and calls
// its finished listeners.
//
//     auto* t = TweenScale::begin(object, 0.15f);
//     t->from = glm::vec3(0.95f); t->to = glm::vec3(1.1f);

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace engine {

enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut };

class Tweener : public Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    TweenMethod method = TweenMethod::Linear;
    bool ignoreTimeScale = false;
    Listeners<> onFinished;

    // Restarts from the beginning and runs.
    void play();
    void resetToBeginning() { m_elapsed = 0.0f; }
    // factor 0..1; `finished` marks the last sample.
    void sample(float factor, bool finished);
    float elapsed() const { return m_elapsed; }
    void update() override;

    // The object's tween of type T (added when missing), restarted with the duration.
    template <class T>
    static T* begin(SceneObject* object, float duration) {
        T* t = object->getComponent<T>();
        if (!t) t = object->addComponent<T>();
        if (!t) return nullptr;
        t->duration = duration;
        t->delay = 0.0f;
        t->m_elapsed = 0.0f;
        t->setEnabled(true);
        return t;
    }

protected:
    virtual void onSample(float eased, bool finished) = 0;

private:
    float m_elapsed = 0.0f;
};

// The alpha of the object's graphic (or of its canvas group when it has one).
class TweenAlpha : public Tweener {
public:
    float from = 1.0f;
    float to = 1.0f;
    float value() const;
    void setValue(float alpha);

protected:
    void onSample(float eased, bool finished) override;
};

class TweenScale : public Tweener {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

protected:
    void onSample(float eased, bool finished) override;
};

// The anchored position of the object's rectangle (its local position when it has none).
class TweenPosition : public Tweener {
public:
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};

protected:
    void onSample(float eased, bool finished) override;
};

}  // namespace engine
