// The comparisons of expect and until: numbers at float precision, vectors element-wise,
// null for empty handles, text and keyword containment.
#include <gtest/gtest.h>

#include "engine/scenario/Check.hpp"

namespace {
using nlohmann::json;

// Drives Check::holds through a table of comparison, expected value, actual value and verdict,
// then takes each comparison name to its enum value and back. Expected comes before actual, and an
// ordering reads from the actual side: {Lt, 3, 2.5} asks whether 2.5 is less than 3. Every row
// fills a new Check, so no setting carries over from one row to the next.
struct CheckCase {
    eng::Comparison cmp;
    json expected;
    json actual;
    bool holds;
    // Rows that leave this out get 0.0001: 1.00005 is then near 1.0, off by 0.00005, and 1.001 is
    // not.
    double tol = 0.0001;
};

TEST(Check, Comparisons) {
    using C = eng::Comparison;
    // Kept as a float on purpose: widened to the double that json stores, it is about 0.200000003,
    // a little above the decimal 0.2. Compared as doubles, the Eq and Le rows and the upper bound
    // of Between would fail.
    const float pointTwo = 0.2f;
    const std::vector<CheckCase> cases{
        {C::Eq, 0.2, pointTwo, true},              // a float field against the JSON decimal
        {C::Le, 0.2, pointTwo, true},
        {C::Ge, 0.2, pointTwo, true},
        {C::Between, json::array({0.1, 0.2}), pointTwo, true},
        {C::Eq, 60, 60.0f, true},
        {C::Eq, 1, true, false},                   // booleans are not numbers
        {C::Eq, 16777217, 16777217, true},         // integers compare exactly
        {C::Ne, 16777217, 16777216, true},
        {C::Eq, json::array({1, 2, 3}), json::array({1.0f, 2.0f, 3.0f}), true},
        {C::Eq, json::array({1, 2}), json::array({1, 2, 3}), false},
        {C::Eq, nullptr, nullptr, true},
        {C::Eq, nullptr, "/A", false},
        {C::Ne, nullptr, "/A", true},
        {C::Lt, 3, 2.5, true},
        {C::Lt, 3, 3, false},
        {C::Lt, 3, "2", false},                    // not a number: the check fails
        {C::Gt, 3, nullptr, false},
        {C::Gt, -1, 0u, true},
        {C::Between, json::array({1, 3}), 3, true},
        {C::Between, json::array({1, 3}), 3.01, false},
        {C::Near, 1.0, 1.00005, true},
        {C::Near, 1.0, 1.001, false},
        {C::Near, 1.0, 1.05, true, 0.1},
        {C::Near, json::array({0, 90, 0}), json::array({0.0f, 89.99f, 0.0f}), true, 0.1},
        {C::Near, json::array({0, 90, 0}), json::array({0.0f, 89.0f, 0.0f}), false, 0.1},
        {C::Near, json::array({0, 90}), json::array({0, 90, 0}), false},
        {C::Near, 1.0, "1", false},
        {C::Contains, "Level", "Level 3 done", true},
        {C::Contains, "level", "Level 3 done", false},
        {C::Contains, "_EMISSION", json::array({"_NORMALMAP", "_EMISSION"}), true},
        {C::Contains, "_EMISSION", json::array(), false},
        {C::Contains, "x", 3, false},
        {C::Excludes, "ScriptError", "Level 3 done", true},
        {C::Excludes, "Level", "Level 3 done", false},
        {C::Excludes, "_EMISSION", json::array({"_NORMALMAP"}), true},
        {C::Excludes, "_EMISSION", json::array({"_EMISSION"}), false},
        {C::Excludes, "x", nullptr, false},  // nothing to look in is not an absence
    };
    for (const auto& c : cases) {
        eng::Check check;
        check.comparison = c.cmp;
        check.expected = c.expected;
        check.tol = c.tol;
        // A failed EXPECT lets the loop go on, and as rows have no names the message prints the
        // comparison and both values.
        EXPECT_EQ(check.holds(c.actual), c.holds)
            << eng::comparisonName(c.cmp) << " " << c.expected.dump() << " against " << c.actual.dump();
    }
}

TEST(Check, NamesRoundTrip) {
    for (const char* n : {"eq", "ne", "lt", "le", "gt", "ge", "between", "near", "contains", "excludes"}) {
        auto c = eng::comparisonFromName(n);
        // Stops the test here on an unknown name, because the next line dereferences the result.
        ASSERT_TRUE(c) << n;
        EXPECT_STREQ(eng::comparisonName(*c), n);
    }
    // A near miss of "eq" must give an empty result, not the closest match.
    EXPECT_FALSE(eng::comparisonFromName("equals"));
}

}  // namespace
