#pragma once
// The load, save and reload property of the record files, shared by their targets.

#include <string>
#include <string_view>

#include "data/storage/RecordFile.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

// A float as the record files keep it: the stored text has 7 significant digits, so a value
// read back equals the first one in that form, not always bit for bit.
inline bool sameStored(float a, float b) { return record::formatFloat(a) == record::formatFloat(b); }

// The three names one input goes through: the input itself, its first save and the save of
// what that save read back (which must be the same bytes).
struct RecordNames {
    std::string input;
    std::string saved = "fuzz-saved.xml";
    std::string resaved = "fuzz-resaved.xml";
};

inline void checkSameBytes(const RecordNames& names) {
    auto first = readFile(World::get().dataDir() / names.saved);
    auto second = readFile(World::get().dataDir() / names.resaved);
    FUZZ_CHECK(first && second, "a save left no file");
    FUZZ_CHECK(*first == *second, "saving what a save read back gave other bytes");
}

// One input through a record file: loaded as `fileName` (`load(path)` makes the table), kept in
// place or set aside (or, where `replacedByDefault` says so, replaced by the default content),
// saved, read back equal (`same`), and saved again to the same bytes. A table for which
// `neverWritten` holds is not saved by its owner, so the trip ends there.
template <class Load, class Same, class ReplacedByDefault, class NeverWritten>
void checkRoundTrip(const std::string& fileName, std::string_view input, Load load, Same same,
                    ReplacedByDefault replacedByDefault, NeverWritten neverWritten) {
    auto& world = World::get();
    world.reset();
    const RecordNames names{fileName};
    world.putData(names.input, input);

    auto first = load(names.input);
    FUZZ_CHECK(world.keeps(names.input, input) || replacedByDefault(first),
               "the input file is neither in place nor set aside");
    if (neverWritten(first)) return;
    FUZZ_CHECK(first.WriteTable(names.saved), "the table could not be saved");
    auto second = load(names.saved);
    FUZZ_CHECK(same(first, second), "the saved table reads back different");
    FUZZ_CHECK(second.WriteTable(names.resaved), "the read-back table could not be saved");
    checkSameBytes(names);
}

template <class Load, class Same>
void checkRoundTrip(const std::string& fileName, std::string_view input, Load load, Same same) {
    checkRoundTrip(
        fileName, input, load, same, [](const auto&) { return false; }, [](const auto&) { return false; });
}

}  // namespace fuzz
