#pragma once

#include <cstdint>
#include <string>

// One row of the insurance table.
struct InsuranceData {
    int insLevel = -1;
    std::string insName;
    std::int64_t insMoney = -1;

    bool operator==(const InsuranceData&) const = default;
};
