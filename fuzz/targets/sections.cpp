// The word book's section progress (Tbl_CustomSection): any bytes load without a fault, nothing
// stored is lost, and a save reads back as the table that was saved.
#include "data/wordbook/Tbl_CustomSection.h"
#include "fuzz/RecordSupport.h"

namespace {

// Walks both tables in step and stops at the first difference; two empty tables match. Order
// matters, since entries are paired by position and not looked up by index value.
bool sameTable(const Tbl_CustomSection& a, const Tbl_CustomSection& b) {
    if (a.listStage.size() != b.listStage.size()) return false;
    for (std::size_t i = 0; i < a.listStage.size(); ++i) {
        const Tbl_Stage_Custom& sa = *a.listStage[i];
        const Tbl_Stage_Custom& sb = *b.listStage[i];
        if (sa.nStageIndex != sb.nStageIndex || sa.listSection.size() != sb.listSection.size()) return false;
        for (std::size_t k = 0; k < sa.listSection.size(); ++k) {
            // The size comparison above keeps k in range for sb too. The entries are dereferenced
            // unchecked, so neither list may hold a null pointer.
            const Tbl_Section_Custom& ca = *sa.listSection[k];
            const Tbl_Section_Custom& cb = *sb.listSection[k];
            if (ca.nSectionIndex != cb.nSectionIndex) return false;
            const Tbl_CustomSection_Data fresh;
            const Tbl_CustomSection_Data& da = ca.GetData() ? *ca.GetData() : fresh;
            const Tbl_CustomSection_Data& db = cb.GetData() ? *cb.GetData() : fresh;
            // Only the distance goes through fuzz::sameStored; the flag and the star count must be
            // exactly equal. A missing record has already been replaced by the defaults in fresh.
            if (!fuzz::sameStored(da.fBestDistance, db.fBestDistance) || da.isBuy != db.isBuy ||
                da.nStarCount != db.nStarCount)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkRoundTrip(
        "CustomSectionInfo.xml", fuzz::bytesOf(data, size),
        [](const std::string& path) { return Tbl_CustomSection(path); }, sameTable);
    return 0;
}
