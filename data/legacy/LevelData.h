#pragma once
// The grade and insurance tables, read from "_Settings/grade_table" and "_Settings/ins_table"
// when asked (they start empty), and the money text form they use: up to three groups of a
// decimal integer and its unit, "t" (10^12), "m" (10^8) and "w" (1), in that order
// ("3t25m7000w", "1m5w", "0w").

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/legacy/InsuranceData.h"
#include "data/legacy/UserGradeData.h"

class LevelData {
public:
    LevelData() = default;

    void LoadData() {}
    void SaveData() {}

    // Rows whose numbers or money do not parse, or whose level is already in the table, are
    // logged and skipped; the others load.
    bool LoadLevelData();
    bool LoadInsuranceData();
    // False (logged) when the file cannot be written.
    bool SaveLevelData() const;
    bool SaveInsuranceData() const;

    // The level of the first grade (in level order) named gradeStr; 0 when none is.
    int GetGradeLevel(std::string_view gradeStr) const;
    // Four blanks when there is no such grade.
    std::string GetGradeName(int level) const;
    // One blank when there is no such insurance level.
    std::string GetInsuranceName(int level) const;
    // -1 when there is no such grade.
    std::int64_t GetGradeUpMoney(int level) const;
    std::int64_t GetGradeDownMoney(int level) const;
    int GetGradeCount() const { return static_cast<int>(levelDataTable.size()); }
    // -1 when there is no such level.
    std::int64_t GetCurrentInsuranceMoney(int level) const;
    // The insurance money of levels 0 to level together; -1 (logged when a level below it is
    // missing or the sum does not fit) when it cannot be formed.
    std::int64_t GetTotalInsuranceMoney(int level) const;

    // -1 for no text; 0 for a text without any unit letter. A group that is not a decimal
    // integer, groups out of order, or an amount beyond 64 bits are logged and give -1.
    static std::int64_t GetMoneyFromStr(std::string_view numStr);
    // The same, with nullopt where GetMoneyFromStr logs a failure.
    static std::optional<std::int64_t> TryGetMoneyFromStr(std::string_view numStr);
    // The empty text for a negative amount.
    static std::string GetMoneyStrFromLong(std::int64_t num);

    const std::map<int, UserGradeData>& GRADE_TABLE() const { return levelDataTable; }
    const std::map<int, InsuranceData>& INSURANCE_TABLE() const { return insDataTable; }

    std::string dir = "_Settings/";
    std::string gradePath = "grade_table";
    std::string insPath = "ins_table";
    std::map<int, UserGradeData> levelDataTable;
    std::map<int, InsuranceData> insDataTable;
    // The device language each table was written for; -1 stands for none known.
    int gradeLanguageType = -1;
    int insLanguageType = -1;
};
