// The check every outward link passes before anything is started: an http or https address
// with a host and no blanks or control characters. Used by the settings loader and the
// address opener.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool isWebAddress(std::string_view address);
// The address fit for a log line: control characters shown as '?', long ones cut.
std::string printableAddress(std::string_view address);

}  // namespace platform
