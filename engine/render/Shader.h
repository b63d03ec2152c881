#pragma once
// A named shader of the drawing backend. The backend registers the ones it has; lookups by name
// answer those (or nothing). Shaders live until the program ends, so pointers to them stay valid.

#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    const std::string& name() const { return m_name; }

    // The shader of that name, or null when none is registered.
    static const Shader* find(std::string_view name);
    // Registers a shader (once per name) and returns it.
    static const Shader* add(std::string_view name);

    explicit Shader(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
};

}  // namespace engine
