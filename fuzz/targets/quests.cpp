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
    auto& world = fuzz::World::get();
    world.reset();
    const fuzz::RecordNames names{"Quest.xml"};
    const auto input = fuzz::bytesOf(data, size);
    world.putData(names.input, input);

    Tbl_Quest first(names.input, false);
    FUZZ_CHECK(world.keeps(names.input, input), "the input file is neither in place nor set aside");
    // An empty list is never written.
    if (first.listQuest().empty()) return 0;
    FUZZ_CHECK(first.WriteTable(names.saved), "the list could not be saved");
    Tbl_Quest second(names.saved, false);
    FUZZ_CHECK(sameList(first, second), "the saved list reads back different");
    FUZZ_CHECK(second.WriteTable(names.resaved), "the read-back list could not be saved");
    fuzz::checkSameBytes(names);
    return 0;
}
