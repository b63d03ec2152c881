/*
 * Opens a shared library at the first symbol lookup and remembers each address found, with one
 * lock over both the handle and the table.
 */
#include "battle/netmsg/NativeLibrary.h"

#include <dlfcn.h>

#include "battle/netmsg/NetMessage.h"

namespace battle::netmsg {

NativeLibrary::~NativeLibrary() {
    // Addresses handed out earlier die with the handle, so callers must not keep them longer than
    // this object.
    if (m_handle) dlclose(m_handle);
}

void* NativeLibrary::symbol(const char* name) {
    std::lock_guard guard(m_lock);
    if (const auto it = m_bound.find(name); it != m_bound.end()) return it->second;
    if (!m_handle) {
        // A name without a slash would go through the search path.
        if (m_path.find('/') == std::string::npos)
            throw NetMessageError("Unable to load DLL '" + m_path + "': not a full path");
        // A failed open leaves m_handle null, so the next lookup tries again.
        m_handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* why = dlerror();
            throw NetMessageError("Unable to load DLL '" + m_path + "': " + (why ? why : "unknown error"));
        }
    }
    dlerror();
    void* address = dlsym(m_handle, name);
    if (!address) throw NetMessageError("Unable to find an entry point named '" + std::string(name) + "' in DLL '" + m_path + "'");
    m_bound.emplace(name, address);
    return address;
}

}  // namespace battle::netmsg
