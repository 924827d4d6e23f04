/*
 * Turns a file into text and text into a JSON document, with a JsonReadError for what cannot be
 * read. readDocumentFile holds the size limit before and during reading; parseJsonDocument feeds
 * the text to BoundedBuilder, which passes the parser's events on to nlohmann's own builder and
 * stops at the depth limit. A syntax error also reaches the builder as an event, which words the
 * message and throws.
 */
#include "engine/scene/JsonDocument.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace eng {
using nlohmann::json;

namespace {

std::string lineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// nlohmann's message without its tag, its position (ours counts the same way but is computed
// once) and the token it last read, which is the file's own content.
std::string description(const nlohmann::detail::exception& e, const std::string& lastToken) {
    // The library's overflow message quotes the number itself, so it is replaced whole.
    if (e.id == 406) return "number out of range";
    std::string what = e.what();
    if (const auto close = what.find("] "); !what.empty() && what[0] == '[' && close != std::string::npos)
        what.erase(0, close + 2);
    if (what.rfind("parse error", 0) == 0)
        if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    // The 14 characters are "; last read: '" and the 1 is the closing quote, so a following ";
    // expected ..." stays. If the token is not found in that form, the cut runs to "; expected"
    // or, without one, to the end of the message.
    if (const auto at = what.find("; last read: '" + lastToken + "'"); at != std::string::npos)
        what.erase(at, 14 + lastToken.size() + 1);
    else if (const auto any = what.find("; last read: "); any != std::string::npos)
        what.erase(any, what.find("; expected", any) - any);
    return what;
}

// The library's own document builder behind a depth count. nlohmann's callback parser
// would bound the depth too, but rescans the parent array at each end of object.
class BoundedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    BoundedBuilder(json& into, std::string_view text) : dom_(into, true), text_(text) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
    bool key(string_t& k) { return dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
        // Where reading stopped: the last character nlohmann read.
        const std::size_t byte = position == 0 ? 0 : position - 1;
        throw JsonReadError("not valid JSON: parse error at " + lineAndColumn(text_, byte) + ": " + description(e, lastToken));
    }

private:
    // Counts the level before it is opened: depth 512 passes and 513 throws. The end events take
    // the level off again, so siblings do not add up.
    bool deeper() {
        if (++depth_ > kMaxJsonDepth) throw JsonReadError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::string_view text_;
    int depth_ = 0;
};

std::string unreadable(const char* what) { return std::string("cannot read the file: ") + what; }

}  // namespace

json parseJsonDocument(std::string_view text) {
    json doc;
    BoundedBuilder builder(doc, text);
    json::sax_parse(text.begin(), text.end(), &builder);
    return doc;
}

std::string readDocumentFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw JsonReadError(unreadable(std::strerror(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) throw JsonReadError(unreadable(std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) throw JsonReadError("not a regular file");
    const auto tooLarge = [&] {
        return JsonReadError("larger than the limit of " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge();
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    for (;;) {
        // The buffer is full: at once for a size of 0, otherwise when the expected bytes are in.
        // With 100 bytes in the file and a limit of 1000 it grows to 1000, the next read returns 0
        // and the text is cut back to 100.
        if (have == text.size()) {
            // The file may have grown since fstat: read on, within the limit.
            if (text.size() >= maxBytes) {
                // At the limit one more byte is asked for: none means a file of exactly maxBytes,
                // which is accepted.
                char probe;
                const ssize_t n = ::read(fd, &probe, 1);
                if (n > 0) throw tooLarge();
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) throw JsonReadError(unreadable(std::strerror(errno)));
                break;
            }
            text.resize(std::min<std::uintmax_t>(maxBytes, text.size() + 65536));
        }
        const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw JsonReadError(unreadable(std::strerror(errno)));
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    text.resize(have);
    return text;
}

json readJsonFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    return parseJsonDocument(readDocumentFile(file, maxBytes));
}

// `problem` is written only on failure, so it must come in empty for the caller to tell a failure
// from a file that holds just null.
json readJsonFile(const std::filesystem::path& file, std::string& problem) {
    try {
        return readJsonFile(file);
    } catch (const JsonReadError& e) {
        problem = e.what();
        return nullptr;
    }
}

}  // namespace eng
