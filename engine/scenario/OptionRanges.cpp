/*
 * Attaches a range check to a CLI11 option, reading the text the user typed. Each check parses the
 * text with from_chars and accepts it only if nothing is left over. Its range text serves both the
 * refusal message and the option's check description.
 */
#include "engine/scenario/OptionRanges.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include <CLI/CLI.hpp>

namespace eng {

namespace {

// Six decimals come from to_string, then trailing zeros go: 0.5 is "0.500000" and ends as "0.5",
// 10 becomes "10." and ends as "10".
std::string plain(double d) {
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

CLI::Option* wholeNumberIn(CLI::Option* option, long long lo, long long hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return option->check(
        [lo, hi, range](const std::string& text) {
            long long v = 0;
            const char* end = text.data() + text.size();
            const auto [at, ec] = std::from_chars(text.data(), end, v);
            // Too long for a long long is outside the range too.
            const bool whole = ec == std::errc() && at == end;
            // CLI11 takes an empty string as a pass and any other text as the error.
            if (whole && v >= lo && v <= hi) return std::string();
            return "must be a whole number from " + range + ", not '" + text + "'";
        },
        range);
}

CLI::Option* numberFrom(CLI::Option* option, double lo, bool excludeLo) {
    const std::string range = (excludeLo ? "above " : "from ") + plain(lo);
    return option->check(
        [lo, excludeLo, range](const std::string& text) {
            double v = 0.0;
            const char* end = text.data() + text.size();
            const auto [at, ec] = std::from_chars(text.data(), end, v);
            // from_chars also reads "inf" and "nan", so finiteness is tested separately.
            const bool number = ec == std::errc() && at == end && std::isfinite(v);
            if (number && (excludeLo ? v > lo : v >= lo)) return std::string();
            return "must be a number " + range + ", not '" + text + "'";
        },
        range);
}

}  // namespace eng
