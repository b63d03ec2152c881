#pragma once

#include <utility>

// A mutable holder of two values; the setters chain: p.setOne(a).setTwo(b).
template <class T1, class T2>
class Pair {
public:
    Pair(T1 first, T2 second) : one(std::move(first)), two(std::move(second)) {}
    Pair& setOne(T1 value) {
        one = std::move(value);
        return *this;
    }
    Pair& setTwo(T2 value) {
        two = std::move(value);
        return *this;
    }

    T1 one;
    T2 two;
};
