// The one full-screen ad a device can show at a time, shared by both ad networks. A network
// takes the screen when it shows an ad and frees it when the ad ends; the desktop front end
// draws the current card and forwards its close button and clicks. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// What the front end draws for a shown ad.
struct AdCard {
    std::string network;  // "primary" or "video"
    std::string format;   // "interstitial", "rewarded video" or "video"
    std::string unit;     // ad unit id or placement
    bool test = false;    // served as a test ad
};

class AdScreen {
public:
    struct Callbacks {
        std::function<void()> onClose;  // the player closed the ad before its end
        std::function<void()> onClick;  // the player clicked the ad
    };

    bool busy() const { return current_.has_value(); }
    // Network: takes the screen (which must be free); returns the showing's id.
    std::uint64_t present(AdCard card, Callbacks callbacks);
    // Network: the ad ended by itself. Unknown or ended ids are ignored.
    void dismiss(std::uint64_t id);
    bool showing(std::uint64_t id) const { return current_ && current_->id == id; }

    // Front end.
    const AdCard* card() const { return current_ ? &current_->card : nullptr; }
    void close();
    void click();

private:
    struct Showing {
        std::uint64_t id;
        AdCard card;
        Callbacks callbacks;
    };
    std::optional<Showing> current_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform
