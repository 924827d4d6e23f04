// The shared full-screen ad slot (see the header).
#include "platform/ads/AdScreen.hpp"

#include <stdexcept>
#include <utility>

namespace platform {

std::uint64_t AdScreen::present(AdCard card, Callbacks callbacks) {
    if (current_) throw std::logic_error("an ad is already on screen");
    current_ = Showing{nextId_++, std::move(card), std::move(callbacks)};
    return current_->id;
}

void AdScreen::dismiss(std::uint64_t id) {
    if (showing(id)) current_.reset();
}

void AdScreen::close() {
    if (!current_) return;
    auto onClose = std::move(current_->callbacks.onClose);
    current_.reset();  // the screen is free before the network hears of it
    if (onClose) onClose();
}

void AdScreen::click() {
    if (current_ && current_->callbacks.onClick) {
        auto onClick = current_->callbacks.onClick;  // a copy: the callback may end the ad
        onClick();
    }
}

}  // namespace platform
