#include "engine/scene/JsonDocument.hpp"

#include <nlohmann/json.hpp>

namespace eng {

nlohmann::json parseJsonDocument(const std::string& text) {
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) throw JsonTooDeep();
        return true;
    });
}

}  // namespace eng
