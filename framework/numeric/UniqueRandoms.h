#pragma once
// A bag of integers drawn at random without putting back; a value added several times is drawn
// that much more often.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

class UniqueRandoms {
public:
    // Seeded from the clock, or from `seed`.
    UniqueRandoms();
    explicit UniqueRandoms(int maxInclusive);
    UniqueRandoms(int minInclusive, int maxInclusive);
    static UniqueRandoms seeded(std::uint64_t seed, int minInclusive, int maxInclusive);

    int Length() const { return static_cast<int>(_candidates.size()); }
    void Add(int item) { _candidates.push_back(item); }
    void Remove(int item);
    static void AddRandomByCount(UniqueRandoms& randoms, int item, int count);

    // One pass over the bag: each value drawn leaves it when the next one is asked for.
    class Enumeration {
    public:
        explicit Enumeration(UniqueRandoms& bag) : m_bag(bag) {}
        std::optional<int> next();

    private:
        UniqueRandoms& m_bag;
        std::ptrdiff_t m_drawn = -1;
    };
    Enumeration enumerate() { return Enumeration(*this); }
    // A value that stays in the bag; 0 (logged) for an empty bag.
    int Single();

    const std::vector<int>& candidates() const { return _candidates; }

private:
    std::mt19937_64 _rand;
    std::vector<int> _candidates;
};
