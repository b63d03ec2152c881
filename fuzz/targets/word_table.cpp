// A course word table (Tbl_Word from the resources): any bytes read without a fault, in a
// content language that drops untranslated words and in English, which keeps them.
#include "data/words/Tbl_Word.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Every lookup finds what the lists hold.
void checkLookups(const Tbl_Word& table, bool dropsUntranslated) {
    for (const auto& stage : table.GetTblWordDataStage_All()) {
        FUZZ_CHECK(table.GetTblWordDataStage(stage->nStageIndex), "a stage of the list is not found");
        std::size_t words = 0;
        for (const auto& section : stage->listWordSection) {
            FUZZ_CHECK(section->listWord, "a section without its list");
            FUZZ_CHECK(table.GetTblWordSection(stage->nStageIndex, section->nSectionIndex), "a section is not found");
            FUZZ_CHECK(!table.GetWordData(stage->nStageIndex, section->nSectionIndex, -1), "a word at position -1");
            const int count = static_cast<int>(section->listWord->size());
            if (count > 0) FUZZ_CHECK(table.GetWordData(stage->nStageIndex, section->nSectionIndex, count - 1), "the last word is not found");
            for (const auto& word : *section->listWord)
                FUZZ_CHECK(!dropsUntranslated || word->alphabet != word->mean, "an untranslated word was kept");
            words += section->listWord->size();
        }
        FUZZ_CHECK(table.GetTblWordStage(stage->nStageIndex).size() >= words, "a stage's words are fewer than its sections hold");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    world.putResource("Table/WordTable_fuzz.xml", fuzz::bytesOf(data, size));
    checkLookups(Tbl_Word("Table/WordTable_fuzz", "ko"), true);
    checkLookups(Tbl_Word("Table/WordTable_fuzz", "en"), false);
    return 0;
}
