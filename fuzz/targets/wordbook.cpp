// The word book (Tbl_Word_Custom): any bytes load without a fault, nothing stored is lost (a file
// that is not kept was replaced only by the default content), and a save reads back as the word
// book that was saved.
#include "data/wordbook/Tbl_Word_Custom.h"
#include "fuzz/RecordSupport.h"

namespace {

bool sameBook(const Tbl_Word_Custom& a, const Tbl_Word_Custom& b) {
    if (a.listWordStage.size() != b.listWordStage.size()) return false;
    for (std::size_t i = 0; i < a.listWordStage.size(); ++i) {
        const auto& sa = a.listWordStage[i]->listWordSection;
        const auto& sb = b.listWordStage[i]->listWordSection;
        if (a.listWordStage[i]->nStageIndex != b.listWordStage[i]->nStageIndex || sa.size() != sb.size())
            return false;
        for (std::size_t k = 0; k < sa.size(); ++k) {
            if (sa[k]->nSectionIndex != sb[k]->nSectionIndex || sa[k]->listWord->size() != sb[k]->listWord->size())
                return false;
            for (std::size_t w = 0; w < sa[k]->listWord->size(); ++w) {
                const Tbl_Word_Data& x = *(*sa[k]->listWord)[w];
                const Tbl_Word_Data& y = *(*sb[k]->listWord)[w];
                if (x.alphabet != y.alphabet || x.mean != y.mean) return false;
            }
        }
    }
    return true;
}

bool isDefaultBook(const Tbl_Word_Custom& book) {
    auto words = book.GetTblWordStage_Custom(0);
    return words->size() == 1 && words->front()->alphabet == "test";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkRoundTrip(
        "word_custom.xml", fuzz::bytesOf(data, size), [](const std::string& path) { return Tbl_Word_Custom(path); },
        sameBook, isDefaultBook, [](const Tbl_Word_Custom&) { return false; });
    return 0;
}
