/*
 * Sizes the two filter arrays, a negative size counting as zero, and searches or clears them;
 * nameList and realID start empty, whatever the size.
 */
#include "framework/utility/DataFilter.h"

#include <algorithm>

DataFilter::DataFilter(int size)
    : useFilter(static_cast<std::size_t>(std::max(size, 0)), false),
      filterID(static_cast<std::size_t>(std::max(size, 0)), 0) {}

int DataFilter::GetFakeID(int id) const {
    auto it = std::find(realID.begin(), realID.end(), id);
    return it == realID.end() ? 0 : static_cast<int>(it - realID.begin());
}

void DataFilter::Deactivate() { std::fill(useFilter.begin(), useFilter.end(), false); }
