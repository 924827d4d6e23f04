/*
 * Validates a JSON catalogue of sprites and clips and copies their names, with each clip's length,
 * into an AssetCatalog. An unreadable file or a root that is not an object ends the read at once;
 * later problems are gathered so one exception can list them together. Entries wait in a local
 * list and reach the catalogue only when no problem was found, which is what keeps a failed read
 * from leaving half its names behind.
 */
#include "engine/scene/AssetCatalogFile.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/JsonDocument.hpp"

namespace eng {
using nlohmann::json;

namespace {
const std::set<std::string> kShapes = {"box", "circle", "roundrect", "triangle", "ring", "arrow", "bar"};
const std::set<std::string> kTones = {"sine", "square", "noise", "chirp", "thud"};

// Exactly four numbers, with 0 and 1 themselves allowed: [1, 0.8, 0.1, 1] passes, while [255, 0,
// 0, 255] or a list of three does not.
bool isColor(const json& j) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const json& c : j)
        if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 1) return false;
    return true;
}

// The newline goes only between messages, so a single error gives a what() text of one line.
std::string joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += (s.empty() ? "" : "\n") + e;
    return s;
}
}  // namespace

AssetCatalogError::AssetCatalogError(const std::vector<std::string>& errors)
    : std::runtime_error(joined(errors)), errors_(errors) {}

void readAssetCatalog(const std::filesystem::path& file, const std::filesystem::path& root, AssetCatalog& catalog) {
    const std::string label = file.generic_string();
    std::string problem;
    // A relative catalogue path starts at root, as the "file" paths inside it do.
    const json doc = readJsonFile(file.is_absolute() ? file : root / file, problem);
    if (!problem.empty()) throw AssetCatalogError({label + ": " + problem});
    std::vector<std::string> errors;
    auto fail = [&](const std::string& where, const std::string& what) { errors.push_back(label + ": " + where + ": " + what); };
    if (!doc.is_object()) throw AssetCatalogError({label + ": the catalogue must be a JSON object"});
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "format" && it.key() != "sprites" && it.key() != "clips") fail(it.key(), "unknown key");
    if (doc.value("format", 0) != 1) fail("format", "must be 1");

    struct Entry {
        AssetKind kind;
        std::string name;
        // Stays at -1 for sprites, which have no length, and for clips whose length was refused;
        // neither value reaches the catalogue.
        float seconds = -1.0f;
    };
    std::vector<Entry> entries;
    // A missing section is allowed and adds nothing.
    auto section = [&](const char* key, AssetKind kind) {
        auto s = doc.find(key);
        if (s == doc.end()) return;
        if (!s->is_object()) return fail(key, "must be an object of name to entry");
        for (auto e = s->begin(); e != s->end(); ++e) {
            const std::string where = std::string(key) + "." + e.key();
            const json& v = e.value();
            if (!v.is_object()) {
                fail(where, "must be an object");
                continue;
            }
            const char* drawn = kind == AssetKind::Sprite ? "shape" : "tone";
            const auto& names = kind == AssetKind::Sprite ? kShapes : kTones;
            const bool hasFile = v.contains("file"), hasDrawn = v.contains(drawn);
            // Equal flags mean both keys or neither. The entry is then skipped, as there is no
            // single source to check further.
            if (hasFile == hasDrawn) {
                fail(where, std::string("needs exactly one of \"file\" and \"") + drawn + "\"");
                continue;
            }
            if (hasDrawn && (!v[drawn].is_string() || !names.count(v[drawn].get<std::string>())))
                fail(where + "." + drawn, "unknown " + std::string(drawn));
            if (hasFile) {
                if (!v["file"].is_string()) fail(where + ".file", "expected a path");
                else if (!std::filesystem::exists(root / v["file"].get<std::string>()))
                    fail(where + ".file", "no file at '" + v["file"].get<std::string>() + "'");
            }
            if (v.contains("color") && !isColor(v["color"])) fail(where + ".color", "expected [r, g, b, a], floats 0 ... 1");
            Entry entry{kind, e.key()};
            if (kind == AssetKind::Clip) {
                if (!v.contains("seconds") || !v["seconds"].is_number() || v["seconds"].get<double>() <= 0)
                    fail(where + ".seconds", "a clip needs its length in seconds, above 0");
                else
                    entry.seconds = v["seconds"].get<float>();
            }
            entries.push_back(std::move(entry));
        }
    };
    section("sprites", AssetKind::Sprite);
    section("clips", AssetKind::Clip);
    // Must stay ahead of the loop below, the first place the catalogue is changed.
    if (!errors.empty()) throw AssetCatalogError(errors);
    for (Entry& e : entries) {
        // setClipSeconds also registers the name, so clips need no add(). A clip already in the
        // catalogue takes the new length.
        if (e.kind == AssetKind::Clip) catalog.setClipSeconds(e.name, e.seconds);
        else catalog.add(e.kind, e.name);
    }
}

}  // namespace eng
