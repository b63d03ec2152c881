#pragma once
// Template objects by resource path ("Prefabs/Popup/Popup DialogOk"), built in code and
// instantiated under a parent. Creation notices of the whole copy run once it is built, in the
// order its components were added, before instantiate returns.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class Templates {
public:
    using Builder = std::function<void(SceneObject& root)>;

    // The copy's root bears the template's name (the last segment of the path unless the
    // builder renames it) followed by the copy marker: "Popup DialogOk(Clone)".
    void add(std::string path, Builder build);
    bool has(std::string_view path) const;
    // Null, without a log line, for an unknown path (callers log their own texts).
    SceneObject* instantiate(std::string_view path, SceneObject* parent = nullptr) const;

    static Templates& shared();

private:
    std::map<std::string, Builder, std::less<>> m_builders;
};

}  // namespace engine
