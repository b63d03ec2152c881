#pragma once
// Readers of line-oriented text assets: one value per line, read in a fixed order by a reader
// function the caller supplies. Each reader sets its result to the default, consumes its lines
// and answers whether the value parsed; it never throws and never looks back.
//
//     TextAssetUtility::readAsset("Table/ErrorCodes", [&](LineReader& tr) {
//         return TextAssetUtility::readInteger(tr, count, 0);
//     });

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/EnumInfo.h"
#include "framework/storage/LineReader.h"

namespace engine {
class Shader;
}

class TextAssetUtility {
public:
    using Reader = std::function<bool(LineReader&)>;

    // False for an empty address, no action, or no such text asset (nothing logged: callers log
    // their own text); otherwise what the action answers over the asset's lines.
    static bool readAsset(std::string_view address, const Reader& action);

    // A decimal integer with an optional sign, blanks around it allowed.
    static bool readInteger(LineReader& tr, int& result, int defaultValue);
    // "True" or "False" in any letter case.
    static bool readBoolean(LineReader& tr, bool& result, bool defaultValue);
    // A finite decimal number (an exponent is allowed; the decimal mark is always ".").
    static bool readFloat(LineReader& tr, float& result, float defaultValue);
    // Three float lines; stops at the first that fails, leaving the lines after it unread.
    static bool readVector3(LineReader& tr, glm::vec3& result);
    // A member name (exactly) or number of the enumeration; an unknown one answers false.
    static bool readEnum(LineReader& tr, const engine::EnumInfo& enumType, long long& result, long long defaultValue);
    template <engine::ReflectedEnum T>
    static bool readEnum(LineReader& tr, T& result, T defaultValue) {
        long long value = static_cast<long long>(defaultValue);
        bool ok = readEnum(tr, engine::enumInfoOf<T>(), value, value);
        result = static_cast<T>(value);
        return ok;
    }
    // The "[ANCV]" form: the marker line, the wrap modes before and after, the key count, then
    // five lines per key (in-tangent, out-tangent, tangent mode, time, value). A count that is
    // not positive, or larger than the lines left can hold, answers false with the default.
    static bool readAnimationCurve(LineReader& tr, engine::AnimationCurve& result,
                                   const engine::AnimationCurve& defaultValue);
    // One line naming a shader; true when a shader of that name exists (it becomes the result),
    // otherwise the result is the default.
    static bool readShader(LineReader& tr, const engine::Shader*& shader, const engine::Shader* defaultValue);
    // Reads nothing: the result is the default.
    template <class T>
    static bool readObject(LineReader&, T& result, const T& defaultValue) {
        result = defaultValue;
        return true;
    }

    // The text of the first line of the form.
    static constexpr std::string_view kCurveMarker = "[ANCV]";
};
