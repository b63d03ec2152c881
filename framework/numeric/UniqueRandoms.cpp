/*
 * Keeps the candidates in a vector and draws a uniformly chosen index, so duplicates weigh by
 * their count. An enumeration erases its previous draw before making the next.
 */
#include "framework/numeric/UniqueRandoms.h"

#include <algorithm>
#include <chrono>

#include "framework/logging/Debug.h"

namespace {
std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

UniqueRandoms::UniqueRandoms() : _rand(clockSeed()) {}

UniqueRandoms::UniqueRandoms(int maxInclusive) : UniqueRandoms(1, maxInclusive) {}

UniqueRandoms::UniqueRandoms(int minInclusive, int maxInclusive) : _rand(clockSeed()) {
    // A maximum one below the minimum passes as an empty range: 1..0 is silent, 1..-1 is logged.
    // The wider type keeps the subtraction from overflowing.
    if (static_cast<long long>(maxInclusive) < static_cast<long long>(minInclusive) - 1) {
        Debug::LogError("UniqueRandoms : the range runs backwards");
        return;
    }
    // A long long counter lets the loop end even when maxInclusive is the largest int.
    for (long long v = minInclusive; v <= maxInclusive; ++v) _candidates.push_back(static_cast<int>(v));
}

UniqueRandoms UniqueRandoms::seeded(std::uint64_t seed, int minInclusive, int maxInclusive) {
    UniqueRandoms bag(minInclusive, maxInclusive);
    // Nothing has been drawn yet, so replacing the clock seed here makes the whole sequence follow
    // from seed.
    bag._rand.seed(seed);
    return bag;
}

void UniqueRandoms::Remove(int item) {
    auto it = std::find(_candidates.begin(), _candidates.end(), item);
    // Only the first occurrence goes; other copies of the value stay.
    if (it != _candidates.end()) _candidates.erase(it);
}

void UniqueRandoms::AddRandomByCount(UniqueRandoms& randoms, int item, int count) {
    for (int i = 0; i < count; ++i) randoms.Add(item);
}

std::optional<int> UniqueRandoms::Enumeration::next() {
    auto& c = m_bag._candidates;
    if (m_drawn >= 0 && static_cast<std::size_t>(m_drawn) < c.size()) c.erase(c.begin() + m_drawn);
    m_drawn = -1;
    if (c.empty()) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(0, c.size() - 1);
    m_drawn = static_cast<std::ptrdiff_t>(pick(m_bag._rand));
    return c[static_cast<std::size_t>(m_drawn)];
}

int UniqueRandoms::Single() {
    if (_candidates.empty()) {
        Debug::LogError("UniqueRandoms : Single of an empty bag");
        return 0;
    }
    Enumeration e(*this);
    // The enumeration is dropped after one draw, so its erase never runs.
    return *e.next();
}
