#pragma once
// A private folder for one test holding a resource folder and a data folder side by side, with
// a harness using both; removed afterwards. Whatever escaped the data folder upwards lands in
// it, where a test can see it.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/testing/Harness.h"

class ScratchResources {
public:
    ScratchResources() : m_root(makeRoot()), m_harness(std::in_place, options(m_root)) {}
    ~ScratchResources() {
        m_harness.reset();  // it may still write into the data folder while it closes
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Writes a resource file, e.g. write("_Settings/languages.xml", "...").
    void write(std::string_view path, std::string_view text) const {
        auto file = m_root / "resources" / std::string(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    engine::testing::Harness& harness() { return *m_harness; }
    // Log lines holding `part` anywhere.
    std::size_t countContaining(std::string_view part) const {
        std::size_t n = 0;
        for (const auto& line : m_harness->logTexts()) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    const std::filesystem::path& dataDir() const { return m_harness->dataDir(); }
    // The folder holding "resources" and "data".
    const std::filesystem::path& root() const { return m_root; }

private:
    static std::filesystem::path makeRoot() {
        static std::atomic<int> counter{0};
        auto root = std::filesystem::temp_directory_path() /
                    ("lexi-resources-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "resources");
        return root;
    }
    static engine::testing::HarnessOptions options(const std::filesystem::path& root) {
        engine::testing::HarnessOptions o;
        o.resources = root / "resources";
        o.dataDir = root / "data";
        return o;
    }

    std::filesystem::path m_root;
    std::optional<engine::testing::Harness> m_harness;
};
