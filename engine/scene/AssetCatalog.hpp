// The names of the sprites and sound clips the content holds. The loader asks it whether a
// name exists; an unknown name becomes a named placeholder with a warning.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace eng {

enum class AssetKind { Sprite, Clip };

class AssetCatalog {
public:
    void add(AssetKind kind, std::string name) { (kind == AssetKind::Sprite ? sprites_ : clips_).insert(std::move(name)); }
    bool has(AssetKind kind, std::string_view name) const {
        const auto& s = kind == AssetKind::Sprite ? sprites_ : clips_;
        return s.find(std::string(name)) != s.end();
    }

private:
    std::set<std::string> sprites_;
    std::set<std::string> clips_;
};

}  // namespace eng
