// Store values as a scenario writes them ("prefs", "pref" steps, "pref:" selectors): a JSON
// integer is an integer, any other number a float, {"float": 60} forces a float, a string
// is a string.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/PrefsStore.hpp"

namespace eng {

// nullopt (with `why`) for anything else: booleans, null, arrays, integers past 32 bits.
std::optional<PrefsStore::Value> prefValueFromJson(const nlohmann::json& j, std::string& why);
void writePref(PrefsStore& store, const std::string& key, const PrefsStore::Value& value);
// null while absent.
nlohmann::json prefToJson(const PrefsStore::Value& value);

}  // namespace eng
