/*
 * Checks a JSON catalogue of sprites and clips, then loads its names into an AssetCatalog. The
 * check gathers its findings in one list and throws them together, so an author sees them in one
 * go; only a file that cannot be read or whose top level is not an object ends it at once. Loading
 * runs the check first and leans on it, reading entries without testing them again. Relative paths
 * are taken from the given root.
 */
#include "engine/scene/AssetCatalogFile.hpp"

#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/JsonDocument.hpp"

namespace eng {
using nlohmann::json;

namespace {
// Matched exactly, case included: "box" is known, "Box" is not.
const std::set<std::string> kShapes = {"box", "circle", "roundrect", "triangle", "ring", "arrow", "bar"};
// The recipes the front end synthesises (docs/sounds.md says what each is made of).
const std::set<std::string> kTones = {"sine",   "square",   "noise",   "chirp",  "thud",   "diesel", "tracked-diesel",
                                      "pump",   "music",    "impact",  "log",    "bucket", "snowfall", "dirtfall",
                                      "tip",    "tailgate", "door",    "click",  "coin",   "horn",   "beeper",
                                      "fanfare"};

// Whole numbers count too: [1, 0.5, 0, 1] passes, while [255, 0, 0, 1] or a list of three does
// not.
bool isColor(const json& j) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const json& c : j)
        if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 1) return false;
    return true;
}

// A path the filesystem cannot even look at (a name over the system's length limit) is as
// absent as one that names nothing.
bool isThere(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// Puts line breaks between messages and none at the end, so "a" and "b" give two lines.
std::string joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += (s.empty() ? "" : "\n") + e;
    return s;
}
}  // namespace

AssetCatalogError::AssetCatalogError(const std::vector<std::string>& errors)
    : std::runtime_error(joined(errors)), errors_(errors) {}

// Returns the parsed document only if nothing was wrong with it. Messages carry the path as the
// caller gave it, not the one joined to the root.
json readCheckedAssetCatalog(const std::filesystem::path& file, const std::filesystem::path& root) {
    const std::string label = file.generic_string();
    std::string problem;
    json doc = readJsonFile(file.is_absolute() ? file : root / file, problem);
    if (!problem.empty()) throw AssetCatalogError({label + ": " + problem});
    std::vector<std::string> errors;
    // Records a problem and lets the check go on; the throw waits until both sections have been
    // read.
    auto fail = [&](const std::string& where, const std::string& what) { errors.push_back(label + ": " + where + ": " + what); };
    if (!doc.is_object()) throw AssetCatalogError({label + ": the catalogue must be a JSON object"});
    // Catches a misspelt section name, which would otherwise pass as a section left out.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "format" && it.key() != "sprites" && it.key() != "clips") fail(it.key(), "unknown key");
    // Compared as JSON: 1.9, "1" or 2e30 are not 1, and nothing is converted to get there.
    if (auto f = doc.find("format"); f == doc.end() || *f != 1) fail("format", "must be 1");

    // Checks one section, which may be absent. The kind decides whether an entry is drawn by
    // "shape" or "tone", and whether the clip checks apply.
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
            const auto fileAt = v.find("file"), drawnAt = v.find(drawn);
            const bool hasFile = fileAt != v.end(), hasDrawn = drawnAt != v.end();
            // Equal flags mean the entry has both or neither, and each case is an error. The entry
            // is then skipped, as there is no single source to check.
            if (hasFile == hasDrawn) {
                fail(where, std::string("needs exactly one of \"file\" and \"") + drawn + "\"");
                continue;
            }
            // The type is tested before the lookup because get<std::string> throws on anything but
            // a string.
            if (hasDrawn && (!drawnAt->is_string() || !names.count(drawnAt->get<std::string>())))
                fail(where + "." + drawn, "unknown " + std::string(drawn));
            if (hasFile) {
                if (!fileAt->is_string()) fail(where + ".file", "expected a path, got " + describeJson(*fileAt));
                else if (!isThere(root / fileAt->get<std::string>()))
                    fail(where + ".file", "no file at '" + fileAt->get<std::string>() + "'");
            }
            if (auto c = v.find("color"); c != v.end() && !isColor(*c)) fail(where + ".color", "expected [r, g, b, a], floats 0 ... 1");
            // Sprites are done here. For clips "seconds" is required, while pitch, tempo and music
            // are checked only when present.
            if (kind != AssetKind::Clip) continue;
            float number = 0.0f;
            // The order matters: the entry must exist before it is read, and number holds its
            // value only once readFloat has succeeded. Zero is refused along with negative
            // lengths.
            if (auto t = v.find("seconds"); t == v.end() || !readFloat(*t, number) || !(number > 0.0f))
                fail(where + ".seconds", "a clip needs its length in seconds, above 0");
            if (auto p = v.find("pitch"); p != v.end() && !readFloat(*p, number))
                fail(where + ".pitch", "expected a number (Hz), got " + describeJson(*p));
            // Both ends are allowed: 30 and 240 pass, 29.5 fails. A wrong type is described in the
            // message, an out-of-range number is quoted.
            if (auto b = v.find("tempo"); b != v.end()) {
                if (!readFloat(*b, number)) fail(where + ".tempo", "expected beats a minute, 30 ... 240, got " + describeJson(*b));
                else if (number < 30.0f || number > 240.0f) fail(where + ".tempo", "expected beats a minute, 30 ... 240, got " + b->dump());
            }
            if (auto m = v.find("music"); m != v.end() && !m->is_boolean())
                fail(where + ".music", "expected true or false, got " + describeJson(*m));
        }
    };
    section("sprites", AssetKind::Sprite);
    section("clips", AssetKind::Clip);
    if (!errors.empty()) throw AssetCatalogError(errors);
    return doc;
}

// The check comes before the first change to the catalogue, so a faulty file throws and leaves it
// as it was. Only names and clip lengths are kept; shapes, tones and colours stay behind in the
// document.
void readAssetCatalog(const std::filesystem::path& file, const std::filesystem::path& root, AssetCatalog& catalog) {
    const json doc = readCheckedAssetCatalog(file, root);
    // Models sit in a folder beside the catalogue file: "content/assets.json" gives
    // "content/models", opened under the root but labelled by the shorter path.
    const std::filesystem::path models = file.parent_path() / "models";
    catalog.models().setFolder(models.is_absolute() ? models : root / models, models.generic_string());
    if (auto s = doc.find("sprites"); s != doc.end())
        for (auto e = s->begin(); e != s->end(); ++e) catalog.add(AssetKind::Sprite, e.key());
    // at() finds "seconds" in each clip because the check refused clips without it. Setting the
    // length also registers the name, so no separate add is needed.
    if (auto s = doc.find("clips"); s != doc.end())
        for (auto e = s->begin(); e != s->end(); ++e) catalog.setClipSeconds(e.key(), e->at("seconds").get<float>());
}

}  // namespace eng
