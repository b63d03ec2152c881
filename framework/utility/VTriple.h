/*
 * Keeps three separately typed values in public fields; each setter moves its by-value argument in
 * and returns the same object, so a chain changes one triple and makes no copies.
 */
#pragma once

#include <utility>

// A mutable holder of three values; the setters chain: t.setOne(a).setTwo(b).setTri(c).
template <class T1, class T2, class T3>
class VTriple {
public:
    VTriple(T1 first, T2 second, T3 third) : one(std::move(first)), two(std::move(second)), tri(std::move(third)) {}
    VTriple& setOne(T1 value) {
        one = std::move(value);
        return *this;
    }
    VTriple& setTwo(T2 value) {
        two = std::move(value);
        return *this;
    }
    VTriple& setTri(T3 value) {
        tri = std::move(value);
        return *this;
    }

    T1 one;
    T2 two;
    T3 tri;
};
