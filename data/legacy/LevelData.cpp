/*
 * Fills two maps keyed by level from XML item elements, writes them back, and converts money
 * between 64-bit amounts and unit text. A loader reads an element's attributes into a row struct,
 * stops at the first bad one, and passes the row with its error to addRow, which decides whether
 * it enters the map. Loading adds to what the maps hold and does not clear them, so a level
 * already present keeps its old row. The getters work on the maps alone and answer an absent level
 * with a fallback value.
 */
#include "data/legacy/LevelData.h"

#include <vector>

#include "framework/storage/DecimalText.h"
#include "framework/logging/Debug.h"
#include "framework/storage/XMLHandler.h"

namespace {

constexpr std::int64_t kTrillion = 1'000'000'000'000;
constexpr std::int64_t kHundredMillion = 100'000'000;

// What went wrong with a row, or nothing.
using RowError = std::optional<std::string>;

// An integer attribute; `fallback` when the row has none.
RowError readInt(const XmlNodeTable& item, std::string_view key, int fallback, int& out) {
    if (!item.has(key)) {
        out = fallback;
        return std::nullopt;
    }
    auto value = parseDecimal<int>(item.text(key));
    if (!value) return fmt::format("{} \"{}\" is not a decimal integer", key, item.text(key));
    // Reached only after a successful parse; on failure out keeps the value the caller gave it.
    out = *value;
    return std::nullopt;
}

// An absent attribute gives -1 here, and an empty one gives -1 through TryGetMoneyFromStr, so a
// row cannot tell the two apart.
RowError readMoney(const XmlNodeTable& item, std::string_view key, std::int64_t& out) {
    if (!item.has(key)) {
        out = -1;
        return std::nullopt;
    }
    auto value = LevelData::TryGetMoneyFromStr(item.text(key));
    if (!value) return fmt::format("{} \"{}\" is not a money text", key, item.text(key));
    out = *value;
    return std::nullopt;
}

// Every "item" child of every top node called topName.
std::vector<const XmlNodeTable*> items(const XmlNodeList& nodes, std::string_view topName) {
    // The pointers lead into nodes, so the caller must keep that list alive and unchanged while it
    // uses them. Both loaders hold it in a local for the whole loop.
    std::vector<const XmlNodeTable*> out;
    for (const XmlNodeTable& top : nodes) {
        const XmlNodeList* children = top.nodes();
        if (top.name() != topName || !children) continue;
        for (const XmlNodeTable& child : *children)
            if (child.name() == "item") out.push_back(&child);
    }
    return out;
}

// Takes error by value so the duplicate message can share the one logging path. A parse error
// comes first: the level is compared with the table only when the row read well. Of two rows with
// the same level, the one already in the table stays.
template <class Row>
void addRow(std::map<int, Row>& table, int level, Row row, const std::string& file, RowError error) {
    if (!error && table.count(level)) error = fmt::format("level {} is already in the table", level);
    if (error) {
        Debug::LogError(fmt::format("{}: a row is skipped: {}", file, *error));
        return;
    }
    table.emplace(level, std::move(row));
}

XmlNodeTable itemNode() { return XmlNodeTable("item"); }

// One top node holding the rows, written where the resource editor keeps the table.
bool writeTable(const std::string& dir, const std::string& file, const char* topName, XmlNodeList rows) {
    XmlNodeTable top(topName);
    top.add(std::string(XMLHandler::NODES), std::move(rows));
    return XMLHandler::SaveXML(dir, file, XmlNodeList{std::move(top)});
}

}  // namespace

bool LevelData::LoadLevelData() {
    const std::string file = dir + gradePath;
    XmlNodeList nodes = XMLHandler::LoadXML(file);
    for (const XmlNodeTable* item : items(nodes, "grade")) {
        UserGradeData row;
        row.gradeName = item->text("name");
        // Each later read runs only while error is empty, so the log names the row's first bad
        // attribute. A row without a "level" attribute is stored under -1, and a second such row
        // is then refused as a duplicate.
        RowError error = readInt(*item, "level", -1, row.gradeLevel);
        if (!error) error = readMoney(*item, "down", row.downgradeMoney);
        if (!error) error = readMoney(*item, "up", row.upgradeMoney);
        if (!error) error = readInt(*item, "insLevel", -1, row.insLevel);
        if (!error) error = readMoney(*item, "insMoney", row.insMoney);
        addRow(levelDataTable, row.gradeLevel, row, file, error);
    }
    return true;
}

bool LevelData::LoadInsuranceData() {
    const std::string file = dir + insPath;
    XmlNodeList nodes = XMLHandler::LoadXML(file);
    for (const XmlNodeTable* item : items(nodes, "insurance")) {
        InsuranceData row;
        row.insName = item->text("insName");
        RowError error = readInt(*item, "insLevel", -1, row.insLevel);
        if (!error) error = readMoney(*item, "insMoney", row.insMoney);
        addRow(insDataTable, row.insLevel, row, file, error);
    }
    return true;
}

bool LevelData::SaveLevelData() const {
    XmlNodeList children;
    for (const auto& [level, row] : levelDataTable) {
        XmlNodeTable item = itemNode();
        // The level comes from the row, not from the map key. The two agree for loaded rows
        // because addRow is given the row's own level as key; code that edits the public map must
        // keep them equal.
        item.add("level", std::to_string(row.gradeLevel));
        item.add("name", row.gradeName);
        // A negative amount becomes an empty text, which loads as -1 again, so an unset amount
        // survives a save and a load.
        item.add("down", GetMoneyStrFromLong(row.downgradeMoney));
        item.add("up", GetMoneyStrFromLong(row.upgradeMoney));
        item.add("insLevel", std::to_string(row.insLevel));
        item.add("insMoney", GetMoneyStrFromLong(row.insMoney));
        children.push_back(std::move(item));
    }
    return writeTable(dir, gradePath, "grade", std::move(children));
}

bool LevelData::SaveInsuranceData() const {
    XmlNodeList children;
    for (const auto& [level, row] : insDataTable) {
        XmlNodeTable item = itemNode();
        item.add("insLevel", std::to_string(row.insLevel));
        item.add("insName", row.insName);
        item.add("insMoney", GetMoneyStrFromLong(row.insMoney));
        children.push_back(std::move(item));
    }
    return writeTable(dir, insPath, "insurance", std::move(children));
}

// The map is ordered by level, not by name, so this walks the rows. A grade stored at level 0
// gives the same answer as an unknown name.
int LevelData::GetGradeLevel(std::string_view gradeStr) const {
    for (const auto& [level, row] : levelDataTable)
        if (row.gradeName == gradeStr) return row.gradeLevel;
    return 0;
}

std::string LevelData::GetGradeName(int level) const {
    auto it = levelDataTable.find(level);
    return it == levelDataTable.end() ? "    " : it->second.gradeName;
}

std::string LevelData::GetInsuranceName(int level) const {
    auto it = insDataTable.find(level);
    return it == insDataTable.end() ? " " : it->second.insName;
}

// A grade that exists also gives -1 when its "up" attribute was absent or empty.
std::int64_t LevelData::GetGradeUpMoney(int level) const {
    auto it = levelDataTable.find(level);
    return it == levelDataTable.end() ? -1 : it->second.upgradeMoney;
}

std::int64_t LevelData::GetGradeDownMoney(int level) const {
    auto it = levelDataTable.find(level);
    return it == levelDataTable.end() ? -1 : it->second.downgradeMoney;
}

std::int64_t LevelData::GetCurrentInsuranceMoney(int level) const {
    auto it = insDataTable.find(level);
    return it == insDataTable.end() ? -1 : it->second.insMoney;
}

// An absent level is answered quietly, while a gap below a present level is logged. With 100, 200
// and 300 at levels 0, 1 and 2, level 2 gives 600; without the row for level 1 it gives -1.
std::int64_t LevelData::GetTotalInsuranceMoney(int level) const {
    if (!insDataTable.count(level)) return -1;
    std::int64_t sum = 0;
    for (int l = 0; l <= level; ++l) {
        auto it = insDataTable.find(l);
        if (it == insDataTable.end()) {
            Debug::LogError(fmt::format("LevelData: insurance level {} below {} is missing", l, level));
            return -1;
        }
        // The builtin returns true when the sum does not fit, which avoids the undefined behaviour
        // of a plain signed overflow.
        if (__builtin_add_overflow(sum, it->second.insMoney, &sum)) {
            Debug::LogError(fmt::format("LevelData: the insurance money up to level {} does not fit", level));
            return -1;
        }
    }
    return sum;
}

// Looks for the units from largest to smallest and adds up their groups. In "3t25m7000w" the
// letters stand at 1, 4 and 9, so the groups are "3", "25" and "7000", and the total is
// 3,000,000,000,000 + 2,500,000,000 + 7,000 = 3,002,500,007,000.
std::optional<std::int64_t> LevelData::TryGetMoneyFromStr(std::string_view numStr) {
    if (numStr.empty()) return -1;
    std::int64_t total = 0;
    std::size_t mark = 0;
    // The digits of one group: from just after the previous unit (the start when there is none)
    // to this unit's letter.
    auto group = [&](std::size_t k, std::int64_t unit) -> bool {
        // A mark of 0 means no unit has been read yet.
        std::size_t from = mark == 0 ? 0 : mark + 1;
        // k - from is unsigned and would wrap to a huge length if the letter stood before the
        // group's start.
        if (k < from) return false;
        auto value = parseDecimal<std::int64_t>(numStr.substr(from, k - from));
        std::int64_t amount = 0;
        return value && !__builtin_mul_overflow(*value, unit, &amount) && !__builtin_add_overflow(total, amount, &total);
    };
    // Units out of order fail in the digits: in "5m3t" the group of "t" is "5m3", which is no
    // decimal integer.
    if (std::size_t k = numStr.find('t'); k != std::string_view::npos) {
        if (!group(k, kTrillion)) return std::nullopt;
        mark = k;
    }
    if (std::size_t k = numStr.find('m'); k != std::string_view::npos) {
        if (!group(k, kHundredMillion)) return std::nullopt;
        mark = k;
    }
    if (std::size_t k = numStr.find('w'); k != std::string_view::npos) {
        // mark is left alone because no group follows this one.
        if (!group(k, 1)) return std::nullopt;
    }
    return total;
}

// Both an empty text and a bad one give -1; only the bad one is logged. Callers that must tell
// them apart use TryGetMoneyFromStr.
std::int64_t LevelData::GetMoneyFromStr(std::string_view numStr) {
    auto value = TryGetMoneyFromStr(numStr);
    if (!value) {
        Debug::LogError(fmt::format("LevelData: \"{}\" is not a money text", numStr));
        return -1;
    }
    return *value;
}

// Splits the amount by division and carries the remainder down: 100,000,005 gives "1m" with 5
// left, then "5w".
std::string LevelData::GetMoneyStrFromLong(std::int64_t num) {
    std::string text;
    if (num >= kTrillion) {
        text += std::to_string(num / kTrillion) + "t";
        num %= kTrillion;
        // -1 marks that nothing is left, so the smaller units are skipped: 3,000,000,000,000 gives
        // "3t" and not "3t0w". A plain 0 never comes through here and still gives "0w".
        if (num == 0) num = -1;
    }
    if (num >= kHundredMillion) {
        text += std::to_string(num / kHundredMillion) + "m";
        num %= kHundredMillion;
        if (num == 0) num = -1;
    }
    if (num >= 0) text += std::to_string(num) + "w";
    return text;
}
