// The legacy text assets from the resources, each fed the same bytes: the start-up text table
// "GlobalLocalization" loads (into a table or the fallback) without a fault and its tag
// expansion ends on whatever the table holds; the error-code table always answers code -1.
#include <algorithm>

#include "framework/legacy/ErrorCodesManager.h"
#include "framework/legacy/GlobalLocalization.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    world.putResource("GlobalLocalization.txt", fuzz::bytesOf(data, size));

    GlobalLocalization::load();
    FUZZ_CHECK(GlobalLocalization::loaded(), "the load left no table");
    FUZZ_CHECK(!GlobalLocalization::langs().empty(), "a table without languages");
    for (const std::string& code : GlobalLocalization::langs())
        FUZZ_CHECK(GlobalLocalization::getLocalization(code) != nullptr, "a listed language has no entries");

    // Every key's text, and the input itself, through the expansion: it must end, and bounded.
    const auto* entries = GlobalLocalization::getLocalization(GlobalLocalization::langs().front());
    for (const auto& [key, text] : *entries) {
        std::string out = GlobalLocalization::processString(text);
        FUZZ_CHECK(out.size() <= std::max(text.size(), GlobalLocalization::kMaxExpandedBytes),
                   "an expansion grew without bound");
    }
    (void)GlobalLocalization::processString(fuzz::bytesOf(data, size < 4096 ? size : 4096));

    ErrorCodesManager::loadFromText(fuzz::bytesOf(data, size));
    FUZZ_CHECK(ErrorCodesManager::errorCodes()->contains(-1), "no default error code");
    FUZZ_CHECK(ErrorCodesManager::errorCodes()->size() == ErrorCodesManager::errorCodeTitles()->size(),
               "messages and titles differ in number");
    for (const auto& [code, message] : *ErrorCodesManager::errorCodes())
        (void)ErrorCodesManager::getErrorString(code);
    return 0;
}
