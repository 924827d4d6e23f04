#include "engine/scenario/SelectorNames.hpp"

#include <array>
#include <utility>

namespace eng {

std::optional<ObjectProperty> objectPropertyFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, ObjectProperty>, 12> kNames{{
        {"active", ObjectProperty::Active},
        {"shown", ObjectProperty::Shown},
        {"exists", ObjectProperty::Exists},
        {"name", ObjectProperty::Name},
        {"tag", ObjectProperty::Tag},
        {"position", ObjectProperty::Position},
        {"localPosition", ObjectProperty::LocalPosition},
        {"euler", ObjectProperty::Euler},
        {"scale", ObjectProperty::Scale},
        {"parent", ObjectProperty::Parent},
        {"childCount", ObjectProperty::ChildCount},
        {"children", ObjectProperty::Children},
    }};
    for (const auto& [n, p] : kNames)
        if (n == name) return p;
    return std::nullopt;
}

bool isVectorProperty(ObjectProperty p) {
    return p == ObjectProperty::Position || p == ObjectProperty::LocalPosition || p == ObjectProperty::Euler ||
           p == ObjectProperty::Scale;
}

std::optional<MaterialProperty> materialPropertyFromName(std::string_view name) {
    if (name == "keywords") return MaterialProperty::Keywords;
    if (name == "color") return MaterialProperty::Color;
    if (name == "emission") return MaterialProperty::Emission;
    if (name == "name") return MaterialProperty::Name;
    return std::nullopt;
}

const std::vector<std::string>& adsValueNames() {
    static const std::vector<std::string> names{"interstitialShown", "rewardedShown", "videoShown", "bannerShown"};
    return names;
}

const std::vector<std::string>& deviceValueNames() {
    static const std::vector<std::string> names{"opened", "shared", "quit"};
    return names;
}

const std::vector<std::string>& inputValueNames() {
    static const std::vector<std::string> names{"cursorLocked", "cursorVisible"};
    return names;
}

}  // namespace eng
