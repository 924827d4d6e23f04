// The log facade: levelled lines to stderr and to any number of captures.
// Thread-safe, because the ad networks' worker threads may log too.
// Tests and the scenario runner's "log" selector read lines through LogCapture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {
void write(LogLevel level, std::string_view line);
inline void debug(std::string_view line) { write(LogLevel::Debug, line); }
inline void info(std::string_view line) { write(LogLevel::Info, line); }
inline void warning(std::string_view line) { write(LogLevel::Warning, line); }
inline void error(std::string_view line) { write(LogLevel::Error, line); }

// Lines below this level are not printed to stderr (captures still see every line).
void setConsoleLevel(LogLevel level);
}  // namespace log

// Collects every line written while it lives. Captures nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // The lines since the previous take(), joined by "\n".
    std::string take();
    bool contains(std::string_view text) const;
    void clear();

private:
    friend void log::write(LogLevel, std::string_view);
    void add(std::string line);
    mutable std::vector<std::string> lines_;
    std::size_t taken_ = 0;
};

const char* toString(LogLevel level);

}  // namespace eng
