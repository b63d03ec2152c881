// Course progress (Tbl_StageSection): any bytes load without a fault, nothing stored is lost,
// and a save reads back as the table that was saved.
#include "data/progress/Tbl_StageSection.h"
#include "fuzz/RecordSupport.h"

namespace {

// Compares by position, so the same stages in another order count as different. Each size check
// comes before the loop that indexes b with a's bounds.
bool sameTable(const Tbl_StageSection& a, const Tbl_StageSection& b) {
    if (a.listStage.size() != b.listStage.size()) return false;
    for (std::size_t i = 0; i < a.listStage.size(); ++i) {
        const Tbl_Stage& sa = *a.listStage[i];
        const Tbl_Stage& sb = *b.listStage[i];
        if (sa.nStageIndex != sb.nStageIndex || sa.listSection.size() != sb.listSection.size()) return false;
        for (std::size_t k = 0; k < sa.listSection.size(); ++k) {
            const Tbl_Section& ca = *sa.listSection[k];
            const Tbl_Section& cb = *sb.listSection[k];
            if (ca.nSectionIndex != cb.nSectionIndex) return false;
            // A section whose GetData() is null is compared as a default-built record: null on one
            // side equals stored defaults on the other, but differs from a record with any
            // compared field changed. The references below may bind to this local, so it has to
            // live as long as they do.
            const Tbl_StageSection_Data fresh;
            const Tbl_StageSection_Data& da = ca.GetData() ? *ca.GetData() : fresh;
            const Tbl_StageSection_Data& db = cb.GetData() ? *cb.GetData() : fresh;
            if (!fuzz::sameStored(da.fBestDistance, db.fBestDistance) ||
                !fuzz::sameStored(da.fPassLimitDistance, db.fPassLimitDistance) || da.isPass != db.isPass ||
                da.isLock != db.isLock || da.nStarCount != db.nStarCount)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The lambda builds the table directly as its return value, so loading through it needs no
    // copy or move of the table.
    fuzz::checkRoundTrip(
        "StageSectionInfo.xml", fuzz::bytesOf(data, size),
        [](const std::string& path) { return Tbl_StageSection(path); }, sameTable);
    return 0;
}
