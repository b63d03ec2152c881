// The user's quests (Tbl_Quest from the data folder): any bytes load without a fault, nothing
// stored is lost, and a save reads back as the list that was saved.
#include "data/quests/Tbl_Quest.h"
#include "fuzz/RecordSupport.h"

namespace {

bool sameList(const Tbl_Quest& a, const Tbl_Quest& b) {
    if (a.listQuest().size() != b.listQuest().size()) return false;
    for (std::size_t i = 0; i < a.listQuest().size(); ++i) {
        const QuestData& x = *a.listQuest()[i];
        const QuestData& y = *b.listQuest()[i];
        if (x.questType != y.questType || x.questComplete != y.questComplete || x.questNowCount != y.questNowCount ||
            x.questMaxCount != y.questMaxCount || x.questNowValue != y.questNowValue ||
            x.questMaxValue != y.questMaxValue || x.questRewardCount != y.questRewardCount ||
            x.questStringType != y.questStringType)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkRoundTrip(
        "Quest.xml", fuzz::bytesOf(data, size), [](const std::string& path) { return Tbl_Quest(path, false); },
        sameList, [](const Tbl_Quest&) { return false; },
        // An empty list is never written.
        [](const Tbl_Quest& list) { return list.listQuest().empty(); });
    return 0;
}
