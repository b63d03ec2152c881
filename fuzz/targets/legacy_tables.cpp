// The node-list XML reader and the legacy tables on top of it (the language list, the grade and
// insurance tables): any bytes read without a fault, within the nesting bound, and written out
// again without one.
#include "data/legacy/LanguageData.h"
#include "data/legacy/LevelData.h"
#include "framework/storage/XMLHandler.h"
#include "fuzz/FuzzSupport.h"

namespace {

int depthOf(const XmlNodeList& list) {
    int deepest = 0;
    for (const XmlNodeTable& node : list)
        if (const XmlNodeList* children = node.nodes()) deepest = std::max(deepest, depthOf(*children));
    return list.empty() ? 0 : deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    const std::string_view bytes = fuzz::bytesOf(data, size);

    XmlNodeList list = XMLHandler::ParseXML(bytes);
    FUZZ_CHECK(depthOf(list) <= XMLHandler::kMaxDepth + 1, "a node list nests past the bound");
    for (const XmlNodeTable& node : list) FUZZ_CHECK(node.has(XMLHandler::NODE_NAME), "a node without its name");
    const std::string written = XMLHandler::ParseArrayList(list);
    (void)XMLHandler::ParseXML(written);

    world.putResource("_Settings/languages.xml", bytes);
    world.putResource("_Settings/grade_table.xml", bytes);
    world.putResource("_Settings/ins_table.xml", bytes);
    LanguageData languages;
    if (list.empty()) FUZZ_CHECK(languages.GetDataCount() == 1, "an empty language list is not one name");
    for (int i = 0; i < languages.GetDataCount(); ++i) (void)languages.GetName(i);

    LevelData levels;
    levels.LoadLevelData();
    levels.LoadInsuranceData();
    for (const auto& [level, row] : levels.GRADE_TABLE()) {
        FUZZ_CHECK(level == row.gradeLevel, "a grade is filed under another level");
        (void)levels.GetTotalInsuranceMoney(row.insLevel);
    }
    for (const auto& [level, row] : levels.INSURANCE_TABLE())
        FUZZ_CHECK(level == row.insLevel, "an insurance row is filed under another level");
    return 0;
}
