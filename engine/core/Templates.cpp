/*
 * Keeps builder functions by path and runs one to make a new object under a parent. Lookups take a
 * string_view without building a string, and adding a path again replaces its builder.
 */
#include "engine/core/Templates.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Templates::add(std::string path, Builder build) { m_builders[std::move(path)] = std::move(build); }

bool Templates::has(std::string_view path) const { return m_builders.find(path) != m_builders.end(); }

SceneObject* Templates::instantiate(std::string_view path, SceneObject* parent) const {
    auto it = m_builders.find(path);
    if (it == m_builders.end()) return nullptr;
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    auto& rt = Runtime::current();
    // Read only after the batch block has closed, since creation notices run there and may affect
    // the object.
    Handle<SceneObject> root;
    {
        Runtime::CreationBatch batch(rt);
        SceneObject* object = SceneObject::create(std::move(name), parent);
        root = object;
        it->second(*object);
        // The builder may have destroyed or renamed the root, so the marker goes onto its present
        // name.
        if (object->isAlive()) object->setName(object->name() + std::string(SceneObject::kCopyMarker));
    }
    return root.get();
}

Templates& Templates::shared() { return Runtime::current().templates(); }

}  // namespace engine
