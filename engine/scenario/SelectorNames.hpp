// The fixed names a selector knows (FORMATS.md): the properties of a scene object, the
// members of a material, and the values behind the "ads.", "device." and "input." roots. One table
// serves the selector check at parse time and the resolver at run time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ObjectProperty { Active, Shown, Exists, Name, Tag, Position, LocalPosition, Euler, Scale, Parent, ChildCount, Children };
std::optional<ObjectProperty> objectPropertyFromName(std::string_view name);
// Position, localPosition, euler and scale: a vector of three that "[i]" can index.
bool isVectorProperty(ObjectProperty p);

enum class MaterialProperty { Keywords, Color, Emission, Name };
std::optional<MaterialProperty> materialPropertyFromName(std::string_view name);

const std::vector<std::string>& adsValueNames();     // interstitialShown, rewardedShown, ...
const std::vector<std::string>& deviceValueNames();  // opened, shared, quit
const std::vector<std::string>& inputValueNames();   // cursorLocked, cursorVisible

}  // namespace eng
