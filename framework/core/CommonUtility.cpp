/*
 * Defers calls through the single live component, edits the scene graph, and runs operations
 * looked up by component type. The registration methods fill static tables keyed by type, which
 * copyComponent and getAction read later, so a type must be registered before it is looked up. A
 * missing entry is no error: nothing is copied, or the callable comes back empty. Both alpha tween
 * resets share resetTween and differ only in where the start value comes from.
 */
#include "framework/core/CommonUtility.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

void CommonUtility::executeCoroutineEndOfFrame(Action func) { Instance()->StartCoroutineEndOfFrame(std::move(func)); }

void CommonUtility::executeCoroutineNextFrame(Action func) { Instance()->StartCoroutineNextFrame(std::move(func)); }

void CommonUtility::executeCoroutineConditionDelay(Predicate conditionToExecute, Predicate conditionToBreak,
                                                   Action func) {
    Instance()->StartCoroutineCondition(std::move(conditionToExecute), std::move(conditionToBreak), std::move(func));
}

void CommonUtility::executeCoroutineTimer(float time, Action func) { Instance()->StartCoroutineTimer(time, std::move(func)); }

void CommonUtility::OriginalHierachy(engine::SceneObject* parent, engine::SceneObject* tf) {
    if (!tf || tf->parent() == parent) return;
    // The pose is read before setParent, so whatever the move does to the local values is
    // overwritten afterwards. A UI rectangle gets its anchored position back instead of
    // localPosition.
    auto* rect = tf->getComponent<engine::RectTransform>();
    glm::vec2 anchored = rect ? rect->anchoredPosition : glm::vec2(0.0f);
    glm::vec3 position = tf->transform().localPosition;
    glm::quat rotation = tf->transform().localRotation;
    glm::vec3 scale = tf->transform().localScale;
    tf->setParent(parent);
    if (rect) rect->anchoredPosition = anchored;
    else tf->transform().localPosition = position;
    tf->transform().localRotation = rotation;
    tf->transform().localScale = scale;
}

void CommonUtility::IdenticalHierachy(engine::SceneObject* parent, engine::SceneObject* tf) {
    if (!tf) return;
    // The pose is reset even when tf already stands under parent, unlike in OriginalHierachy,
    // which then returns early.
    if (tf->parent() != parent) tf->setParent(parent);
    tf->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    tf->transform().localScale = glm::vec3(1.0f);
    if (auto* rect = tf->getComponent<engine::RectTransform>()) rect->anchoredPosition = glm::vec2(0.0f);
    else tf->transform().localPosition = glm::vec3(0.0f);
}

engine::SceneObject* CommonUtility::createGameObject(engine::SceneObject* parent, int layer) {
    auto* object = engine::SceneObject::create("New Game Object", parent);
    object->transform() = engine::Transform{};
    // A negative layer without a parent leaves the layer that create gave.
    if (layer >= 0) object->setLayer(layer);
    else if (parent) object->setLayer(parent->layer());
    return object;
}

engine::SceneObject* CommonUtility::findObjectInChild(engine::SceneObject* start, std::string_view name) {
    if (!start || start->childCount() == 0) return nullptr;
    // Each level is tried with find before its children are searched in turn. A match at this
    // level therefore wins over a deeper one, but a deep match under the first child wins over a
    // shallower one under the second.
    if (auto* direct = start->find(name)) return direct;
    for (std::size_t i = 0; i < start->childCount(); ++i)
        if (auto* found = findObjectInChild(start->child(i), name)) return found;
    return nullptr;
}

std::string CommonUtility::makeStringObjectHierarchy(const engine::SceneObject* obj) {
    std::string out;
    // An object without a parent ends the walk before its name is added, so a root or null gives
    // the empty text.
    for (const engine::SceneObject* o = obj; o && o->parent(); o = o->parent()) {
        if (!out.empty()) out += "-";
        out += o->name();
    }
    return out;
}

namespace {
// Collects handles first, because destroying children while indexing the live list could skip
// some. A child that goes away along with an earlier one leaves an empty handle, which the callers
// pass over.
std::vector<engine::Handle<engine::SceneObject>> childrenOf(engine::SceneObject* tf) {
    std::vector<engine::Handle<engine::SceneObject>> out;
    for (std::size_t i = 0; i < tf->childCount(); ++i) out.emplace_back(tf->child(i));
    return out;
}
}  // namespace

void CommonUtility::DestroyChildren(engine::SceneObject* tf) {
    for (auto& child : childrenOf(tf))
        if (auto* c = child.get()) c->destroy();
}

void CommonUtility::DestroyChildrenImediate(engine::SceneObject* tf) {
    for (auto& child : childrenOf(tf))
        if (auto* c = child.get()) c->destroyImmediate();
}

void CommonUtility::setTransformPosition(engine::SceneObject* tm, int xyz, float value) {
    vec3Cache = tm->worldPosition();
    (xyz == 0 ? vec3Cache.x : xyz == 1 ? vec3Cache.y : vec3Cache.z) = value;
    // The changed world point is turned into the parent's space, since only the local position is
    // stored. With an unrotated, unscaled parent at (10,0,0) and tm at world (12,0,0), setting x
    // to 15 stores local (5,0,0). A root uses the identity matrix.
    glm::mat4 parentWorld = tm->parent() ? tm->parent()->worldMatrix() : glm::mat4(1.0f);
    tm->transform().localPosition = glm::vec3(glm::inverse(parentWorld) * glm::vec4(vec3Cache, 1.0f));
}

void CommonUtility::setTransformLocalPosition(engine::SceneObject* tm, int xyz, float value) {
    vec3Cache = tm->transform().localPosition;
    (xyz == 0 ? vec3Cache.x : xyz == 1 ? vec3Cache.y : vec3Cache.z) = value;
    tm->transform().localPosition = vec3Cache;
}

std::map<std::type_index, CommonUtility::Copier>& CommonUtility::copiers() {
    // A local static is built on first use, so registrations made during static initialisation
    // find the table ready.
    static std::map<std::type_index, Copier> m;
    return m;
}

CommonUtility::NamedTable<void>& CommonUtility::actions() {
    static NamedTable<void> m;
    return m;
}

void CommonUtility::registerCopier(std::type_index type, Copier copier) { copiers()[type] = std::move(copier); }

void CommonUtility::registerAction(std::type_index type, std::string name, NamedAction action) {
    // Registering the same type and name again replaces the operation; callables already handed
    // out keep their own copy of the old one.
    actions()[type][std::move(name)] = std::move(action);
}

void CommonUtility::copyComponent(engine::SceneObject* target, const engine::Component* from) {
    if (!target || !from) return;
    // The lookup uses the object's exact runtime type, so a derived class needs its own copier
    // even when its base has one.
    auto it = copiers().find(std::type_index(typeid(*from)));
    if (it != copiers().end()) it->second(target, *from);
}

std::function<void()> CommonUtility::getAction(engine::Component* target, std::string_view name) {
    return bindNamed(actions(), target, name);
}

std::function<void()> CommonUtility::getAction(engine::SceneObject* target, std::string_view name) {
    // The components are gathered now, not when the callable runs; one added later is not called.
    return combineNamed(actions(), target, name);
}

void CommonUtility::resetTween(engine::TweenAlpha* tween, std::optional<float> from, float to, float duration, bool active) {
    if (!tween) return;
    engine::Tweener::begin<engine::TweenAlpha>(tween->sceneObject(), duration);
    // Without a given start, the fade begins at the value the tween reports now.
    tween->from = from ? *from : tween->value();
    tween->to = to;
    tween->sample(0.0f, false);
    // A positive duration leaves the tween to play. Otherwise an active reset jumps to the end and
    // switches it off, while an inactive one stays at the start sample with a zero duration.
    if (duration > 0.0f) return;
    if (active) {
        tween->sample(1.0f, true);
        tween->setEnabled(false);
    } else {
        tween->duration = 0.0f;
    }
}

void CommonUtility::resetTweenAlpha(engine::TweenAlpha* tween, float to, float duration, bool active, bool, bool) {
    resetTween(tween, std::nullopt, to, duration, active);
}

void CommonUtility::resetTweenAlphaEx(engine::TweenAlpha* tween, float from, float to, float duration, bool active,
                                      bool, bool) {
    resetTween(tween, from, to, duration, active);
}
