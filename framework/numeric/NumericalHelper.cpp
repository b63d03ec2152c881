/*
 * Walks src from left to right, first taking each element and then skipping it, which yields the
 * combinations in order of position.
 */
#include "framework/numeric/NumericalHelper.h"

std::vector<std::vector<int>> NumericalHelper::nCrEx(const std::vector<int>& src, int size) {
    std::vector<std::vector<int>> out;
    const int n = static_cast<int>(src.size());
    if (size < 0 || size >= n) return out;
    std::vector<int> dst(static_cast<std::size_t>(size));
    nCr(n, n, size, size, src, dst, out);
    return out;
}

std::vector<std::vector<int>> NumericalHelper::nCrEx2(const std::vector<int>& src) {
    std::vector<std::vector<int>> out;
    const int n = static_cast<int>(src.size());
    for (int size = 1; size <= n; ++size) {
        std::vector<int> dst(static_cast<std::size_t>(size));
        nCr(n, n, size, size, src, dst, out);
    }
    return out;
}

// n elements are left and r are still to be picked; n1 and r1 stay at the totals, so n1 - n and r1
// - r index src and dst. For {1,2,3} and size 2 the result is {1,2}, {1,3}, {2,3}.
void NumericalHelper::nCr(int n, int n1, int r, int r1, const std::vector<int>& src, std::vector<int>& dst,
                          std::vector<std::vector<int>>& lst) {
    // The recursion for "without this element" is a loop, so the depth stays at r.
    while (true) {
        if (r == 0) {
            lst.push_back(dst);
            return;
        }
        if (n < r) return;
        dst[static_cast<std::size_t>(r1 - r)] = src[static_cast<std::size_t>(n1 - n)];
        nCr(n - 1, n1, r - 1, r1, src, dst, lst);
        --n;
    }
}
