#pragma once
// Compares pairs by content, and hashes them so (usable as both the hash and the key equality of
// an unordered map). A hash is hash(one) XOR hash(two); a missing pair hashes to 0.

#include <cstddef>
#include <functional>

#include "framework/utility/Pair.h"

template <class T1, class T2>
class PairEqualityComparer {
public:
    static bool Equals(const Pair<T1, T2>& p1, const Pair<T1, T2>& p2) { return p1.one == p2.one && p1.two == p2.two; }
    static std::size_t GetHashCode(const Pair<T1, T2>* pair) { return pair ? GetHashCode(*pair) : 0; }
    static std::size_t GetHashCode(const Pair<T1, T2>& pair) { return std::hash<T1>{}(pair.one) ^ std::hash<T2>{}(pair.two); }

    bool operator()(const Pair<T1, T2>& p1, const Pair<T1, T2>& p2) const { return Equals(p1, p2); }
    std::size_t operator()(const Pair<T1, T2>& pair) const { return GetHashCode(pair); }
};
