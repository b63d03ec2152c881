#pragma once
// Readable class names ("EventManager", not "N3lex12EventManagerE") for log lines and object names.

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without namespaces or template arguments' namespaces stripped.
std::string typeName(const std::type_info& type);

template <class T>
const std::string& typeName() {
    static const std::string name = typeName(typeid(T));
    return name;
}

}  // namespace engine
