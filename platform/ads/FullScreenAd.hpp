// One showing of a full-screen ad, shared by both simulated networks: it takes the screen,
// reports "opened" at once, and ends either by itself after the show time or early when the
// player closes it; clicks are reported while it is up. Every report goes through the
// network's worker thread, so it reaches the game on the main thread like any ad event.
#pragma once

#include <functional>
#include <memory>

#include "platform/ads/AdScreen.hpp"

namespace platform {

class AdEventThread;

struct FullScreenAdEvents {
    std::function<void()> opened;
    std::function<void(bool watchedToEnd)> ended;  // false: closed early by the player
    std::function<void()> clicked;
};

// The screen must be free and must outlive the thread's owner.
void showFullScreenAd(AdScreen& screen, const std::shared_ptr<AdEventThread>& thread, AdCard card, double showTimeSeconds,
                      FullScreenAdEvents events);

}  // namespace platform
