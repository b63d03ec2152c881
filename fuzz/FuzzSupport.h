#pragma once
// What the fuzz targets share: one headless runtime per process with a private data folder and
// a private resource folder (both under TMPDIR, removed at a normal exit and emptied before
// every input), and the check that stops a run so that libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/testing/Harness.h"

namespace fuzz {

[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "\n== fuzz property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition, what)              \
    do {                                         \
        if (!(condition)) ::fuzz::fail(what);    \
    } while (0)

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("could not write the input file " + file.string());
}

inline std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The runtime the readers reach through Runtime::current(). Made on first use, so that a target
// which needs none pays nothing.
class World {
public:
    static World& get() {
        static World world;
        return world;
    }

    engine::testing::Harness& harness() { return *m_harness; }
    const std::filesystem::path& dataDir() const { return m_harness->dataDir(); }
    const std::filesystem::path& resourcesDir() const { return m_resources; }

    // Empties both folders and the kept log, so every input starts from the same state.
    void reset() {
        clear(dataDir());
        clear(m_resources);
        m_harness->clearLog();
    }
    // The input as a file of the data folder.
    void putData(std::string_view name, std::string_view bytes) { writeFile(dataDir() / name, bytes); }
    // The input as a resource ("Table/Fuzz" reads "<resources>/Table/Fuzz.xml").
    void putResource(std::string_view relativeFile, std::string_view bytes) {
        writeFile(m_resources / relativeFile, bytes);
    }
    // Whether some file of the data folder still holds `bytes`: under its name, or set aside.
    bool keeps(std::string_view name, std::string_view bytes) const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir(), ec)) {
            const std::string file = entry.path().filename().string();
            if (file != name && file.rfind(std::string(name) + ".bad-", 0) != 0) continue;
            if (readFile(entry.path()) == bytes) return true;
        }
        return false;
    }

    ~World() {
        m_harness.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_resources.parent_path(), ec);
    }

private:
    World() {
        m_resources = std::filesystem::temp_directory_path() / ("lexidash-fuzz-" + std::to_string(::getpid())) /
                      "resources";
        std::filesystem::create_directories(m_resources);
        engine::testing::HarnessOptions options;
        options.resources = m_resources;
        m_harness = std::make_unique<engine::testing::Harness>(options);
    }

    static void clear(const std::filesystem::path& folder) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

    std::filesystem::path m_resources;
    std::unique_ptr<engine::testing::Harness> m_harness;
};

}  // namespace fuzz
