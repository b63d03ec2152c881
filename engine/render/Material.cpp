/*
 * Keeps a material's colours and floats in two separate maps, looked up by property name. Both
 * constructors take an id from one atomic counter, so a copy carries equal values under a
 * different id.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

std::int32_t Material::nextId() {
    // Negative like the platform's run-time ids, never 0, which reads as "none".
    static std::atomic<std::int32_t> next{-1};
    // fetch_sub returns the value before the subtraction, so the ids run -1, -2, -3 and so on.
    return next.fetch_sub(1);
}

Material::Material(std::string shader) : m_id(nextId()), m_shader(std::move(shader)) {
    m_colors["_Color"] = Color::white();
}

// The copy points at the same texture object, while its property maps are separate and can change
// independently.
Material::Material(const Material& other)
    : name(other.name),
      mainTexture(other.mainTexture),
      m_id(nextId()),
      m_shader(other.m_shader),
      m_colors(other.m_colors),
      m_floats(other.m_floats) {}

bool Material::hasProperty(std::string_view property) const {
    return m_colors.find(property) != m_colors.end() || m_floats.find(property) != m_floats.end();
}

Color Material::getColor(std::string_view property) const {
    auto it = m_colors.find(property);
    return it == m_colors.end() ? Color::clear() : it->second;
}

float Material::getFloat(std::string_view property) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? 0.0f : it->second;
}

}  // namespace engine
