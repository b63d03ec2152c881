#pragma once
// The framework's utility class. It is itself a single-instance component, which hosts
// deferred actions that must outlive their caller and every scene load (the event bus's
// delayed continuation, for one); its other operations work on the scene graph.

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "framework/core/CommonState.h"
#include "framework/core/UniqueComponent.h"

namespace engine {
class TweenAlpha;
}

class CommonUtility : public UniqueComponent<CommonUtility> {
public:
    void onCreate() override { setInstance(); }

    static void executeCoroutineEndOfFrame(Action func);
    static void executeCoroutineNextFrame(Action func);
    static void executeCoroutineConditionDelay(Predicate conditionToExecute, Predicate conditionToBreak, Action func);
    static void executeCoroutineTimer(float time, Action func);

    static COMMON_STATE booleanToCommonState(bool tf) { return tf ? COMMON_STATE::CS_TRUE : COMMON_STATE::CS_FALSE; }
    static bool commonStateToBoolean(COMMON_STATE cs) { return cs == COMMON_STATE::CS_TRUE; }

    // Moves tf under parent keeping tf's local position (anchored position for UI rectangles),
    // rotation and scale as they were.
    static void OriginalHierachy(engine::SceneObject* parent, engine::SceneObject* tf);
    // Moves tf under parent and resets its local pose.
    static void IdenticalHierachy(engine::SceneObject* parent, engine::SceneObject* tf);
    // An empty object under parent (a root without one); layer < 0 takes the parent's layer.
    static engine::SceneObject* createGameObject(engine::SceneObject* parent, int layer);
    // A descendant (never start itself) by name or by a path of names.
    static engine::SceneObject* findObjectInChild(engine::SceneObject* start, std::string_view name);
    // The first object from start upwards that has a component of type T.
    template <class T>
    static engine::SceneObject* findComponentInParent(engine::SceneObject* start) {
        for (engine::SceneObject* o = start; o; o = o->parent())
            if (o->getComponent<T>()) return o;
        return nullptr;
    }
    // "B-A" for B under A under the root R; the root's own name is left out.
    static std::string makeStringObjectHierarchy(const engine::SceneObject* obj);
    static void DestroyChildren(engine::SceneObject* tf);
    static void DestroyChildrenImediate(engine::SceneObject* tf);
    // xyz 0 sets x, 1 sets y, anything else z.
    static void setTransformPosition(engine::SceneObject* tm, int xyz, float value);
    static void setTransformLocalPosition(engine::SceneObject* tm, int xyz, float value);
    template <class T>
    static T* attachComponent(engine::SceneObject* obj) {
        if (T* existing = obj->getComponent<T>()) return existing;
        return obj->addComponent<T>();
    }

    // Components that can be copied or called by name declare so here (there is no reflection).
    using Copier = std::function<void(engine::SceneObject* target, const engine::Component& from)>;
    using NamedAction = std::function<void(engine::Component&)>;
    static void registerCopier(std::type_index type, Copier copier);
    static void registerAction(std::type_index type, std::string name, NamedAction action);
    static void copyComponent(engine::SceneObject* target, const engine::Component* from);
    // A callable for the operation `name` of a component, or of every component of an object
    // that has one (called in component order); empty when none.
    static std::function<void()> getAction(engine::Component* target, std::string_view name);
    static std::function<void()> getAction(engine::SceneObject* target, std::string_view name);

    static void resetTweenAlpha(engine::TweenAlpha* tween, float to, float duration, bool active, bool resetCurve,
                                bool resetEvent);
    static void resetTweenAlphaEx(engine::TweenAlpha* tween, float from, float to, float duration, bool active,
                                  bool resetCurve, bool resetEvent);

    // Scratch vector of the two position setters.
    static inline glm::vec3 vec3Cache{0.0f};

    // Two lists, element by element in order; two missing lists are equal, a missing and a
    // present one are not.
    template <class T>
    static bool isEqualList(const std::vector<T>* a, const std::vector<T>* b) {
        if (!a || !b) return !a && !b;
        if (a->size() != b->size()) return false;
        for (std::size_t i = 0; i < a->size(); ++i)
            if (!((*a)[i] == (*b)[i])) return false;
        return true;
    }

private:
    static void resetTween(engine::TweenAlpha* tween, std::optional<float> from, float to, float duration, bool active);
    static std::map<std::type_index, Copier>& copiers();
    static std::map<std::type_index, std::map<std::string, NamedAction, std::less<>>>& actions();
};
