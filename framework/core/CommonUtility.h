#pragma once
// The framework's utility class. It is itself a single-instance component, which hosts
// deferred actions that must outlive their caller and every scene load (the event bus's
// delayed continuation, for one); its other operations work on the scene graph.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "framework/core/CommonState.h"
#include "framework/core/UniqueComponent.h"

namespace engine {
class Canvas;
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

    // Operations with a result of type T. They have a table of their own per T, so getFunc<T>
    // finds neither an action nor an operation with a result of another type.
    template <class T>
    using NamedFunc = std::function<T(engine::Component&)>;
    template <class T>
    static void registerFunc(std::type_index type, std::string name, NamedFunc<T> func) {
        funcs<T>()[type][std::move(name)] = std::move(func);
    }
    // As getAction, yielding the operation's result; a combination yields the last one's. A
    // component destroyed meanwhile yields T{}.
    template <class T>
    static std::function<T()> getFunc(engine::Component* target, std::string_view name) {
        return bindNamed(funcs<T>(), target, name);
    }
    template <class T>
    static std::function<T()> getFunc(engine::SceneObject* target, std::string_view name) {
        return combineNamed(funcs<T>(), target, name);
    }

    static void resetTweenAlpha(engine::TweenAlpha* tween, float to, float duration, bool active, bool resetCurve,
                                bool resetEvent);
    static void resetTweenAlphaEx(engine::TweenAlpha* tween, float from, float to, float duration, bool active,
                                  bool resetCurve, bool resetEvent);

    // Scratch vector of the two position setters.
    static inline glm::vec3 vec3Cache{0.0f};

    // ---- Text, numbers and time -------------------------------------------------------------
    // A date-time as the clock values it holds (no zone attached), to the microsecond.
    using DateTime = std::chrono::local_time<std::chrono::microseconds>;
    // A decimal integer with an optional sign and blanks around it, the same in every locale,
    // within 32 bits; anything else gives defaultValue.
    static int toInteger(std::string_view str, int defaultValue);
    // n in front of dest (index < 0), before the character at index, or after dest.
    static std::string appendString(const std::string& dest, const std::string& n, int index);
    // A negative n gives the empty text (logged).
    static std::string makeString(char character, int n);
    static std::string makeString(const std::string& s, int n);
    // Line linenum (from 0) of fullstring cut at line feeds only; lineStartIndex is where it
    // starts, or -1 (and the empty text) for a line that is not there.
    static std::string getLine(std::string_view fullstring, int linenum);
    static std::string getLine(std::string_view fullstring, int linenum, int& lineStartIndex);
    // The Unix epoch in local clock values, with the offset that applied at the epoch.
    static DateTime dateTimePivot();
    static DateTime getDateTimeFrom(double timeStamp);
    static double getTimestampFrom(DateTime dateTime);
    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name ("red", "grey", ...), in any
    // letter case; anything else gives transparent black.
    static engine::Color ToColor(std::string_view color);
    // Some key's value above `value` (or equal to it with includeEquals); an empty curve has none.
    static bool hasCurveOverValue(const engine::AnimationCurve& curve, float value, bool includeEquals);
    static bool hasCurveUnderValue(const engine::AnimationCurve& curve, float value, bool includeEquals);
    // Maps the keys onto insertPreMute..1, with a flat lead-in at muteValue before them when
    // insertPreMute is above 0; tangents stay as they were. An empty curve becomes 0..1.
    static void normalizeCurve(engine::AnimationCurve& curve, float insertPreMute, float muteValue, bool careTangent);

    // ---- System services, screenshot, square mesh and modal overlay ---------------------------
    static std::string Clipboard();
    static void Clipboard(const std::string& text);
    // The last address the host's own name resolves to; empty when it resolves to none.
    static std::string GetIP();
    // The first non-empty hardware address, "00:1A:2B:3C:4D:5E"; empty when there is none.
    static std::string GetMacAddress();
    enum class DocumentsPlatform { SecondPhone, Android, Other };
    static std::string pathForDocumentsFile(const std::string& filename, bool dataFolder);
    // The rule itself, for a given platform and its two folders.
    static std::string pathForDocumentsFile(const std::string& filename, bool dataFolder, DocumentsPlatform platform,
                                            const std::string& appDataPath, const std::string& persistentDataPath);
    // The PNG is written at the end of this frame; EVENT_APPLICATION_SCREEN_SHOT_SAVED follows
    // once the file exists (nothing is raised after a failed write). Empty address: the
    // desktop folder; empty filename: "ScreenShot_<local y_m_d_h_m_s>.png". Returns the path.
    static std::string makeScreenShot(const std::string& address, const std::string& filename);
    // A one-unit square facing -z in the object's XY plane.
    static void buildSimpleSquareMesh(engine::SceneObject* obj);
    // Builds the overlay from "Common/GUI/Prefabs/Modala" once; a copy without a canvas is not
    // kept.
    static void makeModalCamera();
    static engine::Canvas* getModalCamera();
    static void setInputBlockForModal(bool tf);
    static engine::TweenAlpha* setAlphaModalEffect(float alpha, float duration);
    static engine::TweenAlpha* getAlphaModalEffect();
    static int getCurrentModalCount() { return requestCount_Modal; }

    static inline engine::Random random{};
    static inline glm::vec2 vec2Cache{0.0f};
    static inline int requestCount_Modal = 0;
    static inline int importantModalSwitching = 0;
    static inline std::map<int, bool> camInputOptions;
    static inline engine::Handle<engine::Canvas> cameraModal;
    static inline engine::Handle<engine::Canvas> cameraImportantModal;
    static inline engine::Handle<engine::SceneObject> concentrateEffectModal;
    static inline engine::Handle<engine::SceneObject> concentrateEffectImportantModal;
    static inline engine::Handle<engine::TweenAlpha> concentrateEffectModalTA;
    static inline engine::Handle<engine::TweenAlpha> concentrateEffectImportantModalTA;
    static inline float concentrateEffectModalAlphaDef = 0.0f;
    static inline float concentrateEffectImportantModalAlphaDef = 0.0f;

    // Desktop program start: the desktop browser it started exists on no platform here, so it
    // starts nothing and answers false.
    static bool openURL_IE(const std::string& url);

    // Operation lines: operands joined by + - * /, evaluated strictly left to right (no
    // precedence, no unary minus); parentheses keep an operator inside its operand.
    template <class T>
    using TypeParser = std::function<bool(const std::string& arg, T& outArg)>;
    // The tokens operand, operator, ..., operand; none for a line that starts or ends with an
    // operator, holds two in a row, or is empty.
    static std::optional<std::vector<std::string>> parseOperationLine(const std::string& operationLine);
    // False for a line that does not tokenise or an operand that does not parse; outValue then
    // holds the value reached so far. A calc that answers an empty optional (an integer division
    // by zero) also ends the line with false.
    template <class T, class Calc>
    static bool compileOperationLine(const std::string& line, const TypeParser<T>& parser, Calc&& operatorCalc,
                                     T defaultValue, T& outValue);
    static bool compileOperationLine_Int(const std::string& line, int& outValue);
    static bool compileOperationLine_Float(const std::string& line, float& outValue);
    static bool compileOperationLine_Vector3(const std::string& line, glm::vec3& outValue);
    // Optional sign and white space around, 32-bit range; outArg 0 on failure.
    static bool intParser(const std::string& arg, int& outArg);
    static bool floatParser(const std::string& arg, float& outArg);
    static bool stringParser(const std::string& arg, std::string& outArg) {
        outArg = arg;
        return true;
    }
    // "(x,y,z)", blanks allowed inside the parentheses only.
    static bool vector3Parser(const std::string& arg, glm::vec3& outArg);
    // + - * wrap around the int range; any other operator divides, truncating (the lowest int by
    // -1 wraps too). A division by zero answers 0: the evaluator refuses it before calling.
    static int intOperatorCalc(char op, int a, int b);
    static float floatOperatorCalc(char op, float a, float b);
    // + and -; any other operator gives the cross product.
    static glm::vec3 vec3OperatorCalc(char op, const glm::vec3& a, const glm::vec3& b);
    // Drops the blanks that stand outside (), {}, [] and <>.
    static std::string removeSpaceOperationLine(const std::string& operationLine);

    // Geometry: directions as angles, convex outlines, polygon areas and centroids.
    struct Math {
        // Degrees counter-clockwise from +x, in [0, 360); t = o gives 90.
        static float getAngle360(glm::vec2 o, glm::vec2 t);
        // Signed, positive for counter-clockwise order; 0 for no points.
        static float getArea2D(std::span<const glm::vec2> vertices);
        static glm::vec2 getCenterOfMass(std::span<const glm::vec2> vertices);
        static glm::vec3 getCenterOfMass2DXY(std::span<const glm::vec3> vertices);
        static glm::vec3 getCenterOfMass2DXZ(std::span<const glm::vec3> vertices);
        static glm::vec3 getCenterOfMass2DYZ(std::span<const glm::vec3> vertices);
        // Indices of the convex outline, counter-clockwise from the lowest point; none for no
        // points. Points on a straight edge are left out.
        static std::optional<std::vector<int>> extractOutline(std::span<const glm::vec2> vertices);

        struct VectorTransform {
            // (x, y), (x, z) and (y, z) of every point; none for no points.
            static std::optional<std::vector<glm::vec2>> XYz2XY(std::span<const glm::vec3> v);
            static std::optional<std::vector<glm::vec2>> XyZ2XY(std::span<const glm::vec3> v);
            static std::optional<std::vector<glm::vec2>> xYZ2XY(std::span<const glm::vec3> v);
            // World and local positions in order; a destroyed object (null) counts as the origin.
            static std::optional<std::vector<glm::vec3>> getPositions(std::span<engine::SceneObject* const> tr);
            static std::optional<std::vector<glm::vec3>> getLocalPositions(std::span<engine::SceneObject* const> tr);
        };
    };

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
    template <class R>
    using NamedTable = std::map<std::type_index, std::map<std::string, std::function<R(engine::Component&)>, std::less<>>>;

    static void resetTween(engine::TweenAlpha* tween, std::optional<float> from, float to, float duration, bool active);
    static std::map<std::type_index, Copier>& copiers();
    static NamedTable<void>& actions();
    template <class T>
    static NamedTable<T>& funcs() {
        static NamedTable<T> table;
        return table;
    }

    template <class R>
    static std::function<R()> bindNamed(const NamedTable<R>& table, engine::Component* target, std::string_view name) {
        if (!target || name.empty()) return {};
        auto byType = table.find(std::type_index(typeid(*target)));
        if (byType == table.end()) return {};
        auto it = byType->second.find(name);
        if (it == byType->second.end()) return {};
        engine::Handle<engine::Component> handle(target);
        std::function<R(engine::Component&)> op = it->second;
        return [handle, op]() -> R {
            if (auto* c = handle.get()) return op(*c);
            return R();
        };
    }

    template <class R>
    static std::function<R()> combineNamed(const NamedTable<R>& table, engine::SceneObject* target, std::string_view name) {
        if (!target || name.empty()) return {};
        std::vector<std::function<R()>> found;
        for (std::size_t i = 0; i < target->componentCount(); ++i)
            if (auto f = bindNamed(table, target->component(i), name)) found.push_back(std::move(f));
        if (found.empty()) return {};
        return [found]() -> R {
            for (std::size_t i = 0; i + 1 < found.size(); ++i) found[i]();
            return found.back()();
        };
    }
};

template <class T, class Calc>
bool CommonUtility::compileOperationLine(const std::string& line, const TypeParser<T>& parser, Calc&& operatorCalc,
                                         T defaultValue, T& outValue) {
    outValue = defaultValue;
    auto tokens = parseOperationLine(line);
    if (!tokens) return false;
    char pending = '+';
    for (std::size_t i = 0; i < tokens->size(); ++i) {
        const std::string& token = (*tokens)[i];
        if (i % 2 == 1) {
            pending = token.front();
            continue;
        }
        T value{};
        if (!parser(token, value)) return false;
        if (i == 0) {
            outValue = value;
            continue;
        }
        auto next = operatorCalc(pending, outValue, value);
        if constexpr (requires { next.has_value(); }) {
            if (!next) return false;
            outValue = *next;
        } else {
            outValue = next;
        }
    }
    return true;
}
