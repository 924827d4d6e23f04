/*
 * Turns a JSON value into one line of text by walking it recursively, formatting floating-point
 * numbers itself and leaving strings, integers, booleans and null to the library's dump.
 */
#include "engine/scene/ValueText.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// A float 0.1 arrives as 0.10000000149011612, survives the round trip through float and prints as
// 0.1; a double that does not survive it prints its own shortest digits. The range check comes
// before the cast because converting a double beyond float's range is undefined. A whole number
// such as 2.0 prints as 2.
std::string numberText(double d) {
    if (!std::isfinite(d)) return d != d ? "nan" : d > 0 ? "inf" : "-inf";
    char buf[64];
    // Engine values are floats: print the float's shortest form when the double is one.
    const bool fitsFloat = std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
    const float f = fitsFloat ? static_cast<float>(d) : 0.0f;
    const auto r = fitsFloat && static_cast<double>(f) == d ? std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general)
                                               : std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general);
    return std::string(buf, r.ptr);
}

void append(std::string& out, const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::number_float: out += numberText(v.get<double>()); break;
        case nlohmann::json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                append(out, v[i]);
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ", ";
                first = false;
                out += nlohmann::json(it.key()).dump() + ": ";
                append(out, it.value());
            }
            out += '}';
            break;
        }
        // With the replace handler, invalid UTF-8 in a string value becomes a replacement
        // character instead of an exception.
        default: out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); break;
    }
}

}  // namespace

std::string valueText(const nlohmann::json& value) {
    std::string out;
    append(out, value);
    return out;
}

}  // namespace eng
