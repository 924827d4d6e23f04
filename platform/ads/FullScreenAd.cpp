// One showing of a full-screen ad (see the header).
#include "platform/ads/FullScreenAd.hpp"

#include <cstdint>
#include <utility>

#include "platform/ads/AdEventThread.hpp"

namespace platform {

// Runs one showing as a set of delayed tasks around a shared state block. The screen's callbacks
// and the timer both hold that block, and its ended flag lets only the first of them finish the
// showing. The ended handler must be set; opened and clicked may be empty.
void showFullScreenAd(AdScreen& screen, const std::shared_ptr<AdEventThread>& thread, AdCard card, double showTimeSeconds,
                      FullScreenAdEvents events) {
    struct Showing {
        std::uint64_t screenId = 0;
        bool ended = false;
        FullScreenAdEvents events;
    };
    auto showing = std::make_shared<Showing>();
    showing->events = std::move(events);
    const std::weak_ptr<AdEventThread> weakThread = thread;

    AdScreen::Callbacks callbacks;
    callbacks.onClose = [showing, weakThread] {
        auto t = weakThread.lock();
        if (!t || showing->ended) return;
        // Set now, not when the report arrives, so the timer cannot report too: with a show time
        // of 1.0 and a close at 0.4, the timer finds the flag set and returns.
        showing->ended = true;
        t->after(0.0, [showing] { showing->events.ended(false); });
    };
    callbacks.onClick = [showing, weakThread] {
        auto t = weakThread.lock();
        if (!t || showing->ended || !showing->events.clicked) return;
        t->after(0.0, [showing] { showing->events.clicked(); });
    };
    showing->screenId = screen.present(std::move(card), std::move(callbacks));

    thread->after(0.0, [showing] {
        if (showing->events.opened) showing->events.opened();
    });
    thread->after(showTimeSeconds, [showing, &screen] {
        if (showing->ended) return;
        showing->ended = true;
        screen.dismiss(showing->screenId);
        showing->events.ended(true);
    });
}

}  // namespace platform
