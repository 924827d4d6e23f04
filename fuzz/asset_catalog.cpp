// The asset catalogue (content/assets.json) on arbitrary bytes: readAssetCatalog accepts it
// or throws AssetCatalogError naming the file and field. What it accepts, the front end takes
// value by value as the types it checked, which must hold: a clip's length above 0, its pitch
// a float, a colour four floats of 0 ... 1.
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "FuzzSupport.hpp"
#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/AssetCatalogFile.hpp"

namespace {

using nlohmann::json;

void require(bool holds) {
    if (!holds) std::abort();  // the check let through a value its readers cannot take
}

void checkAccepted(const json& doc, const eng::AssetCatalog& catalog) {
    if (auto clips = doc.find("clips"); clips != doc.end())
        for (const auto& [name, v] : clips->items()) {
            const float seconds = v.value("seconds", 1.0f);
            require(std::isfinite(seconds) && seconds > 0.0f && catalog.clipSeconds(name) == seconds);
            require(std::isfinite(v.value("pitch", 440.0f)));
            (void)v.value("music", false);
            (void)v.value("tone", std::string());
            (void)v.value("file", std::string());
        }
    if (auto sprites = doc.find("sprites"); sprites != doc.end())
        for (const auto& [name, v] : sprites->items()) {
            require(catalog.has(eng::AssetKind::Sprite, name));
            (void)v.value("shape", std::string());
            (void)v.value("file", std::string());
            if (auto c = v.find("color"); c != v.end())
                for (int i = 0; i < 4; ++i) require((*c).at(i).get<float>() >= 0.0f && (*c).at(i).get<float>() <= 1.0f);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;
    const std::filesystem::path root = fuzz::scratchFolder();
    fuzz::writeFile(root / "assets.json", fuzz::asText(data, size));
    json doc;
    try {
        doc = eng::readCheckedAssetCatalog("assets.json", root);
    } catch (const eng::AssetCatalogError&) {
        return 0;
    }
    eng::AssetCatalog catalog;
    eng::readAssetCatalog("assets.json", root, catalog);
    checkAccepted(doc, catalog);
    return 0;
}
