// Web address checks (see the header).
#include "platform/device/WebAddress.hpp"

#include <cctype>

namespace platform {

namespace {
// Decides whether text is an http or https address with a host, and makes refused text fit for a
// log line. The prefix given here must be lower case, since only the address is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool isWebAddress(std::string_view address) {
    std::string_view rest;
    if (startsWithNoCase(address, "https://")) rest = address.substr(8);
    else if (startsWithNoCase(address, "http://")) rest = address.substr(7);
    else return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;  // blanks and control characters
    const std::size_t hostEnd = rest.find_first_of("/?#");
    // With no delimiter hostEnd is npos, and substr takes everything.
    const std::string_view authority = rest.substr(0, hostEnd);
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

std::string printableAddress(std::string_view address) {
    constexpr std::size_t kMax = 200;
    std::string out;
    // Control characters become '?', so a line break cannot split the log line.
    for (unsigned char c : address.substr(0, kMax)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    if (address.size() > kMax) out += "...";
    return out;
}

}  // namespace platform
