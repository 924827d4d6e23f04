// One check of an "expect" or "until" step: a selector, a comparison and the expected value.
// Numbers compare at float precision when either side is not an integer, because engine
// values are floats: a float field set to 0.2 is `eq 0.2` and `le 0.2`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scenario/Selector.hpp"

namespace eng {

enum class Comparison { Eq, Ne, Lt, Le, Gt, Ge, Between, Near, Contains, Excludes };

std::optional<Comparison> comparisonFromName(std::string_view name);
const char* comparisonName(Comparison c);

struct Check {
    Selector selector;
    Comparison comparison = Comparison::Eq;
    nlohmann::json expected;
    double tol = 0.0001;  // near

    bool holds(const nlohmann::json& actual) const;
    // "<selector> <cmp> <expected>", as in the FAIL line.
    std::string text() const;
};

// JSON equality with numbers compared as above; null equals only null.
bool valuesEqual(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace eng
