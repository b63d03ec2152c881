#pragma once
// Combinations of an integer array.

#include <vector>

class NumericalHelper {
public:
    // Every combination of `size` elements, in order of their positions; empty unless size is
    // below the length of src (a negative size gives nothing either).
    static std::vector<std::vector<int>> nCrEx(const std::vector<int>& src, int size);
    // The combinations of 1 element, then of 2, up to all of them.
    static std::vector<std::vector<int>> nCrEx2(const std::vector<int>& src);
    static void nCr(int n, int n1, int r, int r1, const std::vector<int>& src, std::vector<int>& dst,
                    std::vector<std::vector<int>>& lst);
};

// A transform with its weights; no operations.
namespace engine {
class SceneObject;
}
class CWeightList {
public:
    engine::SceneObject* transform = nullptr;
    std::vector<float> weights;
};
