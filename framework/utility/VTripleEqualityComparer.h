#pragma once
// Compares triples by content (one, two, then tri) and hashes them: hash(one) XOR hash(two) XOR
// hash(tri); a missing triple hashes to 0.

#include <cstddef>
#include <functional>

#include "framework/utility/VTriple.h"

template <class T1, class T2, class T3>
class VTripleEqualityComparer {
public:
    using Triple = VTriple<T1, T2, T3>;

    static bool Equals(const Triple& p1, const Triple& p2) {
        return p1.one == p2.one && p1.two == p2.two && p1.tri == p2.tri;
    }
    static std::size_t GetHashCode(const Triple* triple) { return triple ? GetHashCode(*triple) : 0; }
    static std::size_t GetHashCode(const Triple& t) {
        return std::hash<T1>{}(t.one) ^ std::hash<T2>{}(t.two) ^ std::hash<T3>{}(t.tri);
    }

    bool operator()(const Triple& p1, const Triple& p2) const { return Equals(p1, p2); }
    std::size_t operator()(const Triple& triple) const { return GetHashCode(triple); }
};
