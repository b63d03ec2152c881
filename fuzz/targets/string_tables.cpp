// The UI string table and the language list (Tbl_String, Tbl_Language from the resources): any
// bytes read without a fault by both.
#include "data/strings/Tbl_String.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    world.putResource("Table/String_fuzz.xml", fuzz::bytesOf(data, size));

    Tbl_String strings("Table/String_fuzz");
    for (const auto& [key, value] : strings.dicString) {
        FUZZ_CHECK(strings.IsKey(key), "a key of the table is not a key");
        FUZZ_CHECK(strings.GetString(key).size() <= value.size(), "a string grew when its line breaks were made");
    }
    const std::string missing = "\x01 no such key";
    if (!strings.IsKey(missing))
        FUZZ_CHECK(strings.GetString(missing) == missing + " not regist string!", "a missing key's text is not the usual one");

    Tbl_Language languages("Table/String_fuzz");
    (void)languages.listLanguageData().size();
    return 0;
}
