// Gives scene buttons four operations that forward to the ad facade. No state; it does
// nothing when it starts or per frame. A run without a facade logs and skips the request.
#pragma once

#include "engine/runtime/Script.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

class CallAds : public eng::Script {
public:
    static constexpr const char* TypeName = "CallAds";

    void ShowIntestetial();
    void ShowBaner();
    void HideBaner();
    void ShowVideoNetworkAd();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
