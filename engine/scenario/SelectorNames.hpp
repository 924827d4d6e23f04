// The fixed names a selector knows (FORMATS.md) besides the properties of objects, transforms
// and materials (engine/scene/ObjectProperties.hpp): the values behind the "device.", "input."
// and "view." roots. One table serves the selector check at parse time and the resolver at run
// time. The "ads." values are the platform hooks' own (RunnerConfig::adsValues).
#pragma once

#include <string>
#include <vector>

namespace eng {

const std::vector<std::string>& deviceValueNames();  // opened, shared, quit
const std::vector<std::string>& inputValueNames();   // cursorLocked, cursorVisible
// cameras, cameraCount, and the two that take ":SEL", coverage and visible
const std::vector<std::string>& viewValueNames();
bool viewValueTakesObject(const std::string& name);

}  // namespace eng
