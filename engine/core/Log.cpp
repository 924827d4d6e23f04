/*
 * Fans each line out to the live captures and, at or above a threshold, to stderr. One mutex
 * guards the list of captures, the threshold and the lines inside every capture. A capture joins
 * the list when constructed and leaves it when destroyed, so a write meets only live ones.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> c;
    return c;
}
LogLevel& consoleThreshold() {
    static LogLevel level = LogLevel::Info;
    return level;
}
}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(logMutex());
    for (LogCapture* c : captures()) c->add(std::string(line));
    if (level >= consoleThreshold()) {
        std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(line.size()), line.data());
    }
}

void log::setConsoleLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    consoleThreshold() = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    auto& c = captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Takes no lock: log::write already holds the mutex, and a std::mutex must not be locked twice by
// one thread.
void LogCapture::add(std::string line) { lines_.push_back(std::move(line)); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(logMutex());
    return lines_;
}

std::string LogCapture::take() {
    std::lock_guard lock(logMutex());
    std::string joined;
    // After lines a and b, take() joins both and sets taken_ to 2; once c is added, the next call
    // starts at index 2 and returns just c.
    for (std::size_t i = taken_; i < lines_.size(); ++i) {
        if (i > taken_) joined += '\n';
        joined += lines_[i];
    }
    taken_ = lines_.size();
    return joined;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(logMutex());
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(logMutex());
    lines_.clear();
    // Without this reset, take() would skip new lines until their count passed the old mark.
    taken_ = 0;
}

}  // namespace eng
