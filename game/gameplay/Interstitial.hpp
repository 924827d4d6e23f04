// The gameplay scene's one way to ask the ad facade for an interstitial. A scene without a
// facade skips the request with a log line; the caller's remaining steps still run.
#pragma once

namespace game {

void requestInterstitial();

}  // namespace game
