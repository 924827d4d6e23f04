// The names of the sprites and sound clips the content holds, and its models. The loader asks
// it whether a name exists; an unknown sprite or clip becomes a named placeholder with a
// warning, an unknown model is an error (a machine drawn as nothing is no placeholder).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/ModelLibrary.hpp"

namespace eng {

enum class AssetKind { Sprite, Clip };

class AssetCatalog {
public:
    void add(AssetKind kind, std::string name) { (kind == AssetKind::Sprite ? sprites_ : clips_).insert(std::move(name)); }
    bool has(AssetKind kind, std::string_view name) const {
        const auto& s = kind == AssetKind::Sprite ? sprites_ : clips_;
        return s.find(std::string(name)) != s.end();
    }

    // A clip's play length in seconds, where the content knows it (headless audio sources
    // use it to tell how long a clip plays).
    void setClipSeconds(std::string name, float seconds) {
        clipSeconds_[name] = seconds;
        clips_.insert(std::move(name));
    }
    std::optional<float> clipSeconds(std::string_view name) const {
        auto it = clipSeconds_.find(name);
        return it == clipSeconds_.end() ? std::nullopt : std::optional<float>(it->second);
    }

    // The models beside the catalogue. Reading one fills a cache, which is no change to
    // what the catalogue holds: the loader, which sees the catalogue as const, reads them.
    ModelLibrary& models() const { return models_; }

private:
    mutable ModelLibrary models_;
    std::set<std::string> sprites_;
    std::set<std::string> clips_;
    std::map<std::string, float, std::less<>> clipSeconds_;
};

}  // namespace eng
