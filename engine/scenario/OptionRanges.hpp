// Range checks for command-line numbers that refuse a value with one plain line naming the
// range ("--frames: must be a whole number from 1 to 1000000000, not '0'"). CLI11's own
// ranges print their bounds in full, and the largest double is three hundred digits long.
// Each returns the option, for chaining.
#pragma once

namespace CLI {
class Option;
}

namespace eng {

// Whole numbers from `lo` to `hi`, both included.
CLI::Option* wholeNumberIn(CLI::Option* option, long long lo, long long hi);
// Finite numbers from `lo` on; above `lo` only when `excludeLo`.
CLI::Option* numberFrom(CLI::Option* option, double lo, bool excludeLo);

}  // namespace eng
