#pragma once
// Animation state driven by named parameters. This is the parameter store; states, clips,
// normalised time and animation events build on it.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    void setInteger(std::string_view name, int value) { m_ints[std::string(name)] = value; }
    int getInteger(std::string_view name) const {
        auto it = m_ints.find(name);
        return it == m_ints.end() ? 0 : it->second;
    }
    void setFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    float getFloat(std::string_view name) const {
        auto it = m_floats.find(name);
        return it == m_floats.end() ? 0.0f : it->second;
    }
    void setBool(std::string_view name, bool value) { m_bools[std::string(name)] = value; }
    bool getBool(std::string_view name) const {
        auto it = m_bools.find(name);
        return it != m_bools.end() && it->second;
    }
    float speed = 1.0f;

private:
    std::map<std::string, int, std::less<>> m_ints;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, bool, std::less<>> m_bools;
};

}  // namespace engine
