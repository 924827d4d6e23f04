/*
 * Each table is a function-local static, built on the first call and never changed, so the
 * returned reference stays valid until the program shuts down.
 */
#include "engine/scenario/SelectorNames.hpp"

namespace eng {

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
