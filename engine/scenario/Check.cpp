/*
 * Judges an actual JSON value against the expected one of a check. Check::holds() picks the rule
 * by comparison: equality and "contains" go through valuesEqual(), which walks arrays and objects,
 * while the ordering rules and numeric equality share compareNumbers(). "near" alone measures a
 * plain double difference instead of rounding to float first. Nothing here keeps state, so each
 * verdict depends only on the check and the value given.
 */
#include "engine/scenario/Check.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/scene/ValueText.hpp"

namespace eng {
using nlohmann::json;

namespace {

constexpr std::array<std::pair<std::string_view, Comparison>, 10> kComparisons{{
    {"eq", Comparison::Eq},
    {"ne", Comparison::Ne},
    {"lt", Comparison::Lt},
    {"le", Comparison::Le},
    {"gt", Comparison::Gt},
    {"ge", Comparison::Ge},
    {"between", Comparison::Between},
    {"near", Comparison::Near},
    {"contains", Comparison::Contains},
    {"excludes", Comparison::Excludes},
}};

// The number as a float field would hold it (0.2 becomes 0.2f); beyond float range, as is.
double asEngineFloat(const json& j) {
    const double d = j.get<double>();
    // The range test comes first because narrowing a double that float cannot hold is undefined
    // behaviour.
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()) ? static_cast<double>(static_cast<float>(d)) : d;
}

// -1, 0 or 1; both sides are numbers.
int compareNumbers(const json& a, const json& b) {
    // Two integers never pass through float, so 16777217 and 16777216 stay different; against
    // 16777216.0 the integer 16777217 is rounded too and compares equal.
    if (a.is_number_integer() && b.is_number_integer()) {
        if (a.is_number_unsigned() || b.is_number_unsigned()) {
            // Only a value past INT64_MAX is unsigned here; compare with care for the sign.
            const bool an = !a.is_number_unsigned() && a.get<std::int64_t>() < 0;
            const bool bn = !b.is_number_unsigned() && b.get<std::int64_t>() < 0;
            // Only a signed side can be negative, so differing flags settle the order: -1 against
            // 5 gives -1. Past this line both sides are non-negative and fit uint64.
            if (an != bn) return an ? -1 : 1;
            const auto x = a.get<std::uint64_t>(), y = b.get<std::uint64_t>();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const auto x = a.get<std::int64_t>(), y = b.get<std::int64_t>();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const double x = asEngineFloat(a), y = asEngineFloat(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// The tolerance is inclusive. Arrays must have equal length and hold only numbers, and each
// element is measured by itself, not as a distance between vectors.
bool isNear(const json& a, const json& e, double tol) {
    if (a.is_number() && e.is_number()) return std::fabs(a.get<double>() - e.get<double>()) <= tol;
    if (a.is_array() && e.is_array() && a.size() == e.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i].is_number() || !e[i].is_number() || !isNear(a[i], e[i], tol)) return false;
        return true;
    }
    return false;
}

// Text holds the expected text, or an array holds an element equal to it.
bool containsValue(const json& actual, const json& expected) {
    // For text the expected value must be text as well, since get<std::string>() throws on any
    // other type. An empty expected text is found in every string.
    if (actual.is_string()) return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    if (actual.is_array())
        for (const auto& e : actual)
            if (valuesEqual(e, expected)) return true;
    return false;
}

}  // namespace

std::optional<Comparison> comparisonFromName(std::string_view name) {
    for (const auto& [n, c] : kComparisons)
        if (n == name) return c;
    return std::nullopt;
}

const char* comparisonName(Comparison c) {
    // data() can serve as a C string because every name in the table is a whole string literal.
    for (const auto& [n, x] : kComparisons)
        if (x == c) return n.data();
    return "?";
}

bool valuesEqual(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return compareNumbers(a, b) == 0;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!valuesEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        // Keys are unique within an object, so equal sizes plus every key of `a` found in `b` mean
        // the same key set.
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !valuesEqual(it.value(), *other)) return false;
        }
        return true;
    }
    return a == b;
}

bool Check::holds(const json& actual) const {
    switch (comparison) {
        case Comparison::Eq: return valuesEqual(actual, expected);
        case Comparison::Ne: return !valuesEqual(actual, expected);
        // A null or text value fails all the ordering checks, whereas "ne" passes for it when a
        // number is expected.
        case Comparison::Lt: return actual.is_number() && compareNumbers(actual, expected) < 0;
        case Comparison::Le: return actual.is_number() && compareNumbers(actual, expected) <= 0;
        case Comparison::Gt: return actual.is_number() && compareNumbers(actual, expected) > 0;
        case Comparison::Ge: return actual.is_number() && compareNumbers(actual, expected) >= 0;
        case Comparison::Between:
            // Expects an array of two numbers, the lower bound first; both ends count as inside.
            return actual.is_number() && compareNumbers(actual, expected[0]) >= 0 && compareNumbers(actual, expected[1]) <= 0;
        case Comparison::Near: return isNear(actual, expected, tol);
        case Comparison::Contains: return containsValue(actual, expected);
        // Only text or an array can lack something; any other value fails the check.
        case Comparison::Excludes: return (actual.is_string() || actual.is_array()) && !containsValue(actual, expected);
    }
    return false;
}

std::string Check::text() const {
    std::string s = selector.text + " " + comparisonName(comparison) + " " + valueText(expected);
    if (comparison == Comparison::Near) s += " (tol " + valueText(tol) + ")";
    return s;
}

}  // namespace eng
