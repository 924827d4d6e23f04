/*
 * Moves newly captured lines into pending_ on each read; consume() reads once more before
 * clearing, so lines not yet read go too.
 */
#include "engine/scenario/LogFeed.hpp"

namespace eng {

const std::string& LogFeed::pending() {
    const std::string fresh = capture_.take();
    if (!fresh.empty()) {
        if (!pending_.empty()) pending_ += '\n';
        pending_ += fresh;
    }
    return pending_;
}

void LogFeed::consume() {
    pending();
    pending_.clear();
}

}  // namespace eng
