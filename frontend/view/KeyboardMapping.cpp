/*
 * Turns a JSON document into one key pair per axis, stopping at the first error. Loading reads the
 * file and hands the result to the parser with the path as label, so read errors and mapping
 * errors both start with the path.
 */
#include "frontend/view/KeyboardMapping.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "frontend/view/JsonFile.hpp"

namespace frontend {
using nlohmann::json;

KeyboardMapping parseKeyboardMapping(const json& doc, const std::string& label) {
    // Throws on every call, so the code after a check can rely on what was checked.
    auto fail = [&](const std::string& why) -> void { throw KeyboardMappingError(label + ": " + why); };
    if (!doc.is_object()) fail("the mapping is a JSON object");
    if (const std::string odd = unknownField(doc, {"axes"}); !odd.empty()) fail("unknown key '" + odd + "' (it takes axes)");
    KeyboardMapping m;
    const auto axes = doc.find("axes");
    // Without axes the mapping is valid and every key stays None.
    if (axes == doc.end()) return m;
    if (!axes->is_object()) fail("axes is an object of axis names");
    if (const std::string odd = unknownField(*axes, {"x", "y", "x1", "y1"}); !odd.empty())
        fail("axes: no axis '" + odd + "' (the axes are x, y, x1, y1)");
    // Shared by all axes, so a key used on two different axes is caught too.
    std::map<eng::KeyCode, std::string> bound;  // key -> the entry that binds it
    for (std::size_t i = 0; i < m.axes.size(); ++i) {
        const auto axis = axes->find(KeyboardMapping::kAxisNames[i]);
        if (axis == axes->end()) continue;
        const std::string entry = std::string("axes.") + KeyboardMapping::kAxisNames[i];
        if (!axis->is_object()) fail(entry + " is an object of negative and positive keys, not " + axis->dump());
        if (const std::string odd = unknownField(*axis, {"negative", "positive"}); !odd.empty())
            fail(entry + ": unknown key '" + odd + "' (it takes negative, positive)");
        // The pointers lead into m, so storing through key fills the mapping itself.
        for (auto [side, key] : {std::pair{"negative", &m.axes[i].negative}, std::pair{"positive", &m.axes[i].positive}}) {
            const auto value = axis->find(side);
            if (value == axis->end()) continue;
            const std::string at = entry + "." + side;
            const auto k = mappedKey(*value);
            if (!k) fail(at + ": no key named " + value->dump());
            // emplace keeps the first entry: with J as x negative and again as y positive, the
            // error is at axes.y.positive and names axes.x.negative.
            if (auto [it, fresh] = bound.emplace(*k, at); !fresh)
                fail(at + ": key '" + eng::keyCodeName(*k) + "' is bound twice (also as " + it->second + ")");
            *key = *k;
        }
    }
    return m;
}

KeyboardMapping loadKeyboardMapping(const std::filesystem::path& file) {
    return parseKeyboardMapping(readJsonFile<KeyboardMappingError>(file), file.string());
}

}  // namespace frontend
