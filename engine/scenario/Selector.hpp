// The scenario selector: ROOT ( "." NAME | "[" INDEX "]" )*, parsed once when the scenario
// is read. Parsing checks everything that can be known without a scene (grammar, type names,
// static fields, the names after an object or a component of a known type), so a misspelt
// selector stops the scenario before its first frame. An object path runs to the first "."
// or "[", so objects whose names hold those characters cannot be selected by path.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TypeRegistry;
struct TypeInfo;
struct StaticFieldInfo;

enum class SelectorRoot { Path, Type, Static, Pref, Log, Scene, TimeScale, Ads, Device, Input, View };

struct SelectorSegment {
    bool isIndex = false;
    std::string name;       // "." NAME
    std::size_t index = 0;  // "[" INDEX "]"
    std::size_t start = 0;  // offset in the text, for messages ("GameController.Panels")
};

struct Selector {
    std::string text;
    SelectorRoot root = SelectorRoot::Path;
    // Path: the object path; Type/Static: the type name; Pref: the key; Ads/Device/Input/View: the name.
    std::string rootName;
    // View "coverage" and "visible": the selector after the ':', which names an object.
    std::shared_ptr<const Selector> of;
    const TypeInfo* type = nullptr;                    // Type and Static roots
    std::optional<std::size_t> instance;               // Type "#" N
    const StaticFieldInfo* staticField = nullptr;      // Static root
    std::vector<SelectorSegment> segments;
    // The component type the whole selector names, when that is known without a scene.
    const TypeInfo* finalType = nullptr;
};

// Throws SelectorError naming what is wrong. `adsValues`: the names "ads." takes, those the
// platform hooks answer (RunnerConfig::adsValues); the engine knows none of its own.
Selector parseSelector(std::string_view text, const TypeRegistry& types, const std::vector<std::string>& adsValues = {});
// "SEL.Op" of a call step: the selector without its last name, and that name.
Selector parseCallSelector(std::string_view text, const TypeRegistry& types, std::string& op,
                           const std::vector<std::string>& adsValues = {});

}  // namespace eng
