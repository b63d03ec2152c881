#pragma once
// A private resource folder for one test, with a harness reading from it and its own data
// folder; removed afterwards.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/testing/Harness.h"

class ScratchResources {
public:
    ScratchResources() : m_root(makeRoot()), m_harness(options(m_root)) {}
    ~ScratchResources() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Writes a resource file, e.g. write("_Settings/languages.xml", "...").
    void write(std::string_view path, std::string_view text) const {
        auto file = m_root / std::string(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    engine::testing::Harness& harness() { return m_harness; }
    // Log lines holding `part` anywhere.
    std::size_t countContaining(std::string_view part) const {
        std::size_t n = 0;
        for (const auto& line : m_harness.logTexts()) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    const std::filesystem::path& dataDir() const { return m_harness.dataDir(); }

private:
    static std::filesystem::path makeRoot() {
        static std::atomic<int> counter{0};
        auto root = std::filesystem::temp_directory_path() /
                    ("lexi-resources-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        return root;
    }
    static engine::testing::HarnessOptions options(const std::filesystem::path& root) {
        engine::testing::HarnessOptions o;
        o.resources = root;
        return o;
    }

    std::filesystem::path m_root;
    engine::testing::Harness m_harness;
};
