// The option file (OptionFileManager): any bytes load without a fault, a file read only in part
// is set aside by the first save, and what a save wrote reads back whole, to the same tables and
// the same bytes.
#include "data/options/OptionFileManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The values of every key the first read found, through each table's getter.
std::string dump(const OptionFileManager& options, std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::string key(line.substr(0, line.find('\t')));
        out += key + "=" + std::to_string(options.getInt(key, -7)) + "," + (options.getBool(key, false) ? "T" : "F") +
               "," + std::to_string(options.getFloat(key, -7.0f)) + "," + options.getString(key, "<none>") + "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    const auto input = fuzz::bytesOf(data, size);
    world.putData("options.txt", input);

    OptionFileManager first("options.txt", false);
    const std::string firstDump = dump(first, input);
    const bool partial = first.readInPart();
    FUZZ_CHECK(first.saveSettings(), "the option file could not be saved");
    // What was read whole is in the tables; what was not stays on disk beside the new file.
    if (partial) FUZZ_CHECK(world.keeps("options.txt", input), "a partly read file was not set aside");
    const auto saved = fuzz::readFile(world.dataDir() / "options.txt");
    FUZZ_CHECK(saved.has_value(), "the save left no file");

    OptionFileManager second("options.txt", false);
    FUZZ_CHECK(!second.readInPart(), "a saved file did not read whole");
    FUZZ_CHECK(dump(second, input) == firstDump, "the saved tables read back different");
    FUZZ_CHECK(second.saveSettings(), "the read-back tables could not be saved");
    FUZZ_CHECK(fuzz::readFile(world.dataDir() / "options.txt") == saved, "saving what a save read back gave other bytes");
    return 0;
}
