#pragma once
// The fill table both letter boards are held to: words whose letters repeat, and the orders in
// which a board's free tiles are tapped. Whatever letters repeat and whichever are fixed, a
// board filled to its last slot gets one verdict, right exactly when its slots spell the word.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fillorders {

// A pair apart and a pair side by side, one letter three times, two pairs at once; all are in
// the shipped course table, so the battle board can be asked them too.
inline const std::vector<std::string> kWords = {"street", "mirror", "luggage", "coffee"};

using Order = std::vector<int>;

// Up to this many free tiles every order is tried.
constexpr std::size_t kEveryOrderUpTo = 4;

// Whether tapping the tiles (their letters in `tiles`) in `order` gives the free slots, which
// fill from the left, their own letters (`slots`).
inline bool Spells(const std::string& tiles, const Order& order, const std::string& slots) {
    if (order.size() != slots.size()) return false;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (tiles[static_cast<std::size_t>(order[i])] != slots[i]) return false;
    return true;
}

// The orders to tap the free tiles in: every order for a few tiles; for more, every order that
// spells the word (the same letters swapped among their slots), its reverse and a turn by one.
inline std::vector<Order> Orders(const std::string& tiles, const std::string& slots) {
    std::vector<Order> orders;
    Order order(tiles.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (order.empty()) return orders;
    if (order.size() <= kEveryOrderUpTo) {
        do orders.push_back(order);
        while (std::next_permutation(order.begin(), order.end()));
        return orders;
    }
    std::vector<bool> used(tiles.size(), false);
    Order spelling;
    std::function<void()> extend = [&] {
        if (spelling.size() == slots.size()) {
            orders.push_back(spelling);
            return;
        }
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            if (used[t] || tiles[t] != slots[spelling.size()]) continue;
            used[t] = true;
            spelling.push_back(static_cast<int>(t));
            extend();
            spelling.pop_back();
            used[t] = false;
        }
    };
    extend();
    Order reversed = orders.empty() ? order : orders.front();
    std::reverse(reversed.begin(), reversed.end());
    Order turned = orders.empty() ? order : orders.front();
    std::rotate(turned.begin(), turned.begin() + 1, turned.end());
    for (const Order& more : {reversed, turned})
        if (std::find(orders.begin(), orders.end(), more) == orders.end()) orders.push_back(more);
    return orders;
}

}  // namespace fillorders
