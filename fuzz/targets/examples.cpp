// Example documents from the word-content host: any bytes are read (in the encoding their mark or
// declaration names) without a fault, and the text kept in the data folder reads back to the
// same example, so a cached example never differs from the downloaded one.
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"
#include "game/speech/WWWExampleManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::setStderr(false), true);
    (void)quiet;
    const std::string text = WWWExampleManager::GetTextWithoutBOM(fuzz::bytesOf(data, size));
    std::string error;
    const std::optional<WWWExample> example = WWWExampleManager::Parse(text, error);
    FUZZ_CHECK(example || !error.empty(), "a refused document names no reason");
    if (!example) return 0;
    FUZZ_CHECK(text.rfind("\xEF\xBB\xBF", 0) != 0, "the kept text starts with a byte-order mark");
    std::string again;
    const std::optional<WWWExample> cached = WWWExampleManager::Parse(WWWExampleManager::GetTextWithoutBOM(text), again);
    FUZZ_CHECK(cached, "the kept text does not read back: " + again);
    FUZZ_CHECK(cached->sentence_original == example->sentence_original && cached->mean == example->mean,
               "the kept text reads back to another example");
    return 0;
}
