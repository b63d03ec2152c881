// The typed object store (CXmlDataAccesor): any bytes in a stored object's file load without a
// fault, are kept in place or set aside (never lost), and a loaded object saves and reads back
// equal.
#include "data/storage/XmlDataAccesor.h"
#include "fuzz/FuzzSupport.h"
#include "tests/data/StoredScore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    const auto input = fuzz::bytesOf(data, size);
    world.putData("Score.txt", input);

    Score first;
    const bool loaded = CXmlDataAccesor::LoadPersistanceData(first, "Score");
    FUZZ_CHECK(world.keeps("Score.txt", input), "the input is neither in place nor set aside");
    if (!loaded) return 0;
    FUZZ_CHECK(CXmlDataAccesor::SavePersistanceData(first, "Saved"), "a loaded object could not be saved");
    Score second;
    FUZZ_CHECK(CXmlDataAccesor::LoadPersistanceData(second, "Saved"), "a saved object does not load");
    FUZZ_CHECK(first == second, "the saved object reads back different");
    return 0;
}
