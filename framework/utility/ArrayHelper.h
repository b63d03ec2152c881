#pragma once
// Grows and shrinks short arrays by copying: the argument is never changed and every answer is
// a new array. Meant for lists loaded once (names, languages), not for anything per frame.

#include <string>
#include <vector>

#include "framework/logging/Debug.h"

class ArrayHelper {
public:
    // The elements of list in order, followed by n.
    template <class T>
    static std::vector<T> Add(const T& n, const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size() + 1);
        out.insert(out.end(), list.begin(), list.end());
        out.push_back(n);
        return out;
    }

    // The elements of list in order without the one at index; an index outside the list gives
    // an unchanged copy (logged).
    template <class T>
    static std::vector<T> Remove(int index, const std::vector<T>& list) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            Debug::LogError("ArrayHelper::Remove: no element " + std::to_string(index) + " of " +
                            std::to_string(list.size()));
            return list;
        }
        std::vector<T> out;
        out.reserve(list.size() - 1);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (i != static_cast<std::size_t>(index)) out.push_back(list[i]);
        return out;
    }
};
