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
    fuzz::checkRoundTrip(
        "Character.xml", fuzz::bytesOf(data, size),
        [](const std::string& path) { return Tbl_Character(path, kResource); }, sameList,
        [](const Tbl_Character&) { return false; },
        // An empty list is never written.
        [](const Tbl_Character& list) { return list.listCharacter().empty(); });
    return 0;
}
