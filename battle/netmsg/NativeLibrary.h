#pragma once
// A shared library opened by full path on first use, with its entry points bound one by one on
// their first call. The dynamic loader's search path never takes part, so nothing in the working
// directory can stand in for the library. Failures raise NetMessageError.

#include <map>
#include <mutex>
#include <string>

namespace battle::netmsg {

class NativeLibrary {
public:
    // `path` is the library file's full path.
    explicit NativeLibrary(std::string path) : m_path(std::move(path)) {}
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    const std::string& path() const { return m_path; }

    // The entry point's address; opens the library first when needed. Raises when the library
    // or the symbol cannot be found.
    void* symbol(const char* name);

    template <class Fn>
    Fn* function(const char* name) {
        return reinterpret_cast<Fn*>(symbol(name));
    }

private:
    std::string m_path;
    void* m_handle = nullptr;
    std::map<std::string, void*, std::less<>> m_bound;
    std::mutex m_lock;
};

}  // namespace battle::netmsg
