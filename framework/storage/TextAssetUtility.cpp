#include "framework/storage/TextAssetUtility.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/TextUtil.h"
#include "engine/render/Shader.h"
#include "engine/storage/ResourceStore.h"
#include "framework/logging/Debug.h"
#include "framework/storage/DecimalText.h"

namespace {

// Plain decimal text with an optional exponent: from_chars alone would also take "inf", "nan"
// and hexadecimal-like forms.
std::optional<float> parseFloat(std::string_view s) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    std::string_view digits = !s.empty() && s.front() == '-' ? s.substr(1) : s;
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc{} || ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool TextAssetUtility::readAsset(std::string_view address, const Reader& action) {
    if (address.empty() || !action) return false;
    // Runs at every start: whatever goes wrong here is an answer, never an exception.
    try {
        auto* runtime = engine::Runtime::currentOrNull();
        if (!runtime) return false;
        auto text = runtime->resources().readText(address);
        if (!text) return false;
        std::string_view body = *text;
        if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
        LineReader reader{std::string(body)};
        return action(reader);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("text asset {} could not be read: {}", address, e.what()));
        return false;
    } catch (...) {
        Debug::LogError(fmt::format("text asset {} could not be read", address));
        return false;
    }
}

bool TextAssetUtility::readInteger(LineReader& tr, int& result, int defaultValue) {
    result = defaultValue;
    auto line = tr.readLine();
    if (!line) return false;
    auto value = parseDecimal<int>(engine::trim(*line));
    if (!value) return false;
    result = *value;
    return true;
}

bool TextAssetUtility::readBoolean(LineReader& tr, bool& result, bool defaultValue) {
    result = defaultValue;
    auto line = tr.readLine();
    if (!line) return false;
    std::string_view text = engine::trim(*line);
    if (equalsIgnoringCase(text, "true")) {
        result = true;
    } else if (equalsIgnoringCase(text, "false")) {
        result = false;
    } else {
        return false;
    }
    return true;
}

bool TextAssetUtility::readFloat(LineReader& tr, float& result, float defaultValue) {
    result = defaultValue;
    auto line = tr.readLine();
    if (!line) return false;
    auto value = parseFloat(engine::trim(*line));
    if (!value) return false;
    result = *value;
    return true;
}

bool TextAssetUtility::readVector3(LineReader& tr, glm::vec3& result) {
    result = glm::vec3(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        if (!readFloat(tr, result[axis], 0.0f)) return false;
    return true;
}

bool TextAssetUtility::readEnum(LineReader& tr, const engine::EnumInfo& enumType, long long& result,
                                long long defaultValue) {
    result = defaultValue;
    auto line = tr.readLine();
    if (!line) {
        Debug::LogWarning(fmt::format("text asset: no line left for a {}", enumType.name()));
        return false;
    }
    for (const auto& [value, name] : enumType.values()) {
        if (name == *line) {
            result = value;
            return true;
        }
    }
    if (auto number = parseDecimal<long long>(engine::trim(*line)); number && enumType.has(*number)) {
        result = *number;
        return true;
    }
    Debug::LogWarning(fmt::format("text asset: \"{}\" names no {}", *line, enumType.name()));
    return false;
}

bool TextAssetUtility::readAnimationCurve(LineReader& tr, engine::AnimationCurve& result,
                                          const engine::AnimationCurve& defaultValue) {
    result = defaultValue;
    auto marker = tr.readLine();
    if (!marker || *marker != kCurveMarker) return false;
    engine::WrapMode pre = engine::WrapMode::Default;
    engine::WrapMode post = engine::WrapMode::Default;
    if (!readEnum(tr, pre, engine::WrapMode::Default)) return false;
    if (!readEnum(tr, post, engine::WrapMode::Default)) return false;
    int count = 0;
    readInteger(tr, count, 0);
    if (count == 0) return false;
    // The count comes from the file: it must fit the lines that are really there before
    // anything is made for it.
    if (count < 0 || !tr.hasLines(static_cast<std::size_t>(count) * 5)) {
        Debug::LogWarning(fmt::format("text asset: a curve of {} keys with {} lines left", count, tr.linesLeft()));
        return false;
    }

    engine::AnimationCurve curve;
    curve.setPreWrapMode(pre);
    curve.setPostWrapMode(post);
    std::vector<engine::Keyframe> keys(static_cast<std::size_t>(count));
    bool ok = true;
    for (auto& key : keys) {
        int tangentMode = 0;  // the curve keeps no tangent mode: read so the lines stay in step
        ok = readFloat(tr, key.inTangent, 0.0f) && ok;
        ok = readFloat(tr, key.outTangent, 0.0f) && ok;
        ok = readInteger(tr, tangentMode, 0) && ok;
        ok = readFloat(tr, key.time, 0.0f) && ok;
        ok = readFloat(tr, key.value, 0.0f) && ok;
    }
    curve.setKeys(std::move(keys));
    result = std::move(curve);
    return ok;
}

bool TextAssetUtility::readShader(LineReader& tr, const engine::Shader*& shader, const engine::Shader* defaultValue) {
    readObject<const engine::Shader*>(tr, shader, nullptr);
    if (auto line = tr.readLine()) shader = engine::Shader::find(*line);
    if (shader) return true;
    shader = defaultValue;
    return false;
}
