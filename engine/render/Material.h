#pragma once
// A material: a shader name, a texture and named colour and float properties ("_Color" is the
// main colour). Renderers share one material or hold their own copy; every material, copies
// included, has its own instance id.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

class Texture;

class Material {
public:
    explicit Material(std::string shader = "Standard");
    // A copy has the same properties and a new instance id.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::int32_t instanceId() const { return m_id; }
    const std::string& shader() const { return m_shader; }
    std::string name;
    std::shared_ptr<Texture> mainTexture;

    bool hasProperty(std::string_view property) const;
    // Transparent black or 0 for a property it does not have.
    Color getColor(std::string_view property) const;
    float getFloat(std::string_view property) const;
    void setColor(std::string_view property, Color color) { m_colors[std::string(property)] = color; }
    void setFloat(std::string_view property, float value) { m_floats[std::string(property)] = value; }
    // The main colour, "_Color".
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

private:
    static std::int32_t nextId();

    std::int32_t m_id;
    std::string m_shader;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
