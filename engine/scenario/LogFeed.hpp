// The "log" selector's source: every log line since the previous check of "log".
// A check reads pending() and then consume()s; an "until" step reads pending() each frame
// and consumes once it ends, so a line from any frame of the wait counts.
#pragma once

#include <string>

#include "engine/core/Log.hpp"

namespace eng {

class LogFeed {
public:
    // The lines since the last consume(), joined by "\n".
    const std::string& pending();
    void consume();

private:
    LogCapture capture_;
    std::string pending_;
};

}  // namespace eng
