#pragma once
// The one random source of a run. Seedable, so tests and replays see the same numbers.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EED) : m_engine(seed) {}
    void seed(std::uint64_t seed) { m_engine.seed(seed); }
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // [min, max].
    float range(float min, float max);
    // [0, 1].
    float value() { return range(0.0f, 1.0f); }
    std::mt19937_64& engine() { return m_engine; }

    // The current run's source.
    static Random& shared();

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
