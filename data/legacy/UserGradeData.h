#pragma once

#include <cstdint>
#include <string>

// One row of the grade table: the money to fall back a grade or to rise, and the insurance
// that goes with the grade.
struct UserGradeData {
    int gradeLevel = -1;
    std::string gradeName;
    std::int64_t downgradeMoney = -1;
    std::int64_t upgradeMoney = -1;
    int insLevel = -1;
    std::int64_t insMoney = -1;

    bool operator==(const UserGradeData&) const = default;
};
