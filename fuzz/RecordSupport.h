#pragma once
// The load, save and reload property of the record files, shared by their targets.

#include <string>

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

}  // namespace fuzz
