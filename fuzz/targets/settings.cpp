// The settings file (Settings::loadFile): any bytes in a regular file are read without a fault,
// and no more values come out than the file has lines with an '='.
#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "fuzz/FuzzSupport.h"

namespace {

// One file per process, rewritten for every input; the folder goes at a normal exit.
struct SettingsFile {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lexidash-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::path file = folder / "lexidash.conf";
    SettingsFile() {
        std::filesystem::create_directories(folder);
        engine::Log::setStderr(false);
    }
    ~SettingsFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SettingsFile settingsFile;
    const auto input = fuzz::bytesOf(data, size);
    fuzz::writeFile(settingsFile.file, input);

    engine::Settings settings;
    FUZZ_CHECK(settings.loadFile(settingsFile.file), "a regular file was not read");
    const auto equalSigns = static_cast<std::size_t>(std::count(input.begin(), input.end(), '='));
    FUZZ_CHECK(settings.size() <= equalSigns, "more values than lines with an '='");
    (void)settings.get("tts_host");
    (void)settings.get("tls_ca_file", "none");
    return 0;
}
