/*
 * Moves store values between JSON and the store's variant. Reading checks kind and range and
 * answers a misfit with nullopt and a reason; writing picks the setter that matches the held type.
 * The kind settled on reading therefore decides how the key is stored: 60 ends up as an int, 60.0
 * and {"float": 60} as floats.
 */
#include "engine/scenario/PrefJson.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

std::optional<PrefsStore::Value> prefValueFromJson(const nlohmann::json& j, std::string& why) {
    if (j.is_number_integer()) {
        // Unsigned and signed values are each compared in their own type before the narrowing
        // cast: 2147483647 passes, 2147483648 is refused rather than wrapped.
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            why = "integer " + j.dump() + " does not fit a store integer (32 bits)";
            return std::nullopt;
        }
        return PrefsStore::Value{static_cast<int>(j.get<std::int64_t>())};
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Tested in double, before the cast, because a value beyond the float range has no defined
        // float result; 1e39 stops here.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            why = "number " + j.dump() + " does not fit a store float";
            return std::nullopt;
        }
        return PrefsStore::Value{static_cast<float>(d)};
    }
    if (j.is_string()) return PrefsStore::Value{j.get<std::string>()};
    if (j.is_object() && j.size() == 1 && j.contains("float")) {
        const auto& f = j["float"];
        if (!f.is_number()) {
            why = "{\"float\": ...} needs a number";
            return std::nullopt;
        }
        const double d = f.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            why = "number " + f.dump() + " does not fit a store float";
            return std::nullopt;
        }
        return PrefsStore::Value{static_cast<float>(d)};
    }
    why = "a store value is an integer, a number, {\"float\": N} or a string, not " + j.dump();
    return std::nullopt;
}

// A value holding none of the three types writes nothing and leaves the key as it was.
void writePref(PrefsStore& store, const std::string& key, const PrefsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    else if (const std::string* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

nlohmann::json prefToJson(const PrefsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return *f;
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    return nullptr;
}

}  // namespace eng
