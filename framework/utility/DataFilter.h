#pragma once
// The filter arrays of a language list: per filter entry whether it is on and its id, and the
// names and real ids of the listed items, in the same order.

#include <vector>
#include <string>

class DataFilter {
public:
    explicit DataFilter(int size);

    // The position of the first listed item whose real id is id, or 0 when none is (so an
    // absent id reads like the item at position 0).
    int GetFakeID(int id) const;
    // Turns every filter entry off.
    void Deactivate();

    std::vector<bool> useFilter;
    std::vector<int> filterID;
    std::vector<std::string> nameList;
    std::vector<int> realID;
};
