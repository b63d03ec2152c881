// The runner characters (Tbl_Character from the data folder): any bytes load without a fault,
// nothing stored is lost, and a save reads back as the list that was saved.
#include "data/characters/Tbl_Character.h"
#include "fuzz/RecordSupport.h"

namespace {

// The fuzz world has no resources, so the fallback table reads nothing.
constexpr const char* kResource = "Table/Character";

bool sameList(const Tbl_Character& a, const Tbl_Character& b) {
    if (a.listCharacter().size() != b.listCharacter().size()) return false;
    for (std::size_t i = 0; i < a.listCharacter().size(); ++i) {
        const CharacterData& x = *a.listCharacter()[i];
        const CharacterData& y = *b.listCharacter()[i];
        if (x.character_type != y.character_type || x.select != y.select || x.buy != y.buy ||
            x.buypoint != y.buypoint || x.level != y.level || !fuzz::sameStored(x.basespeed, y.basespeed) ||
            x.uipath != y.uipath || x.modelpath != y.modelpath)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    const fuzz::RecordNames names{"Character.xml"};
    const auto input = fuzz::bytesOf(data, size);
    world.putData(names.input, input);

    Tbl_Character first(names.input, kResource);
    FUZZ_CHECK(world.keeps(names.input, input), "the input file is neither in place nor set aside");
    // An empty list is never written.
    if (first.listCharacter().empty()) return 0;
    FUZZ_CHECK(first.WriteTable(names.saved), "the list could not be saved");
    Tbl_Character second(names.saved, kResource);
    FUZZ_CHECK(sameList(first, second), "the saved list reads back different");
    FUZZ_CHECK(second.WriteTable(names.resaved), "the read-back list could not be saved");
    fuzz::checkSameBytes(names);
    return 0;
}
