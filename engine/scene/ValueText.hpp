// Values as people read them: JSON, with every number in its shortest exact form (a float
// field's 0.1 prints as 0.1, not 0.10000000149011612). The runner's FAIL and PASS lines and
// the explorer's copied scenario steps print through it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng {

std::string valueText(const nlohmann::json& value);

}  // namespace eng
