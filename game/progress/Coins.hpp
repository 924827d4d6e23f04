// Coin arithmetic, for the balance and the pickup tallies alike. A count stays an int in the
// store; sums saturate at the int range, so a reward or a pickup on a count at the top leaves
// it at the top instead of wrapping negative.
#pragma once

#include <algorithm>
#include <climits>

namespace game {

inline int addCoins(int balance, long long amount) {
    return static_cast<int>(std::clamp<long long>(balance + amount, INT_MIN, INT_MAX));
}

}  // namespace game
