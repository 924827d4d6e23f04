#include "engine/scene/JsonDocument.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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
    if (e.id == 406) return "number out of range";
    std::string what = e.what();
    if (const auto close = what.find("] "); !what.empty() && what[0] == '[' && close != std::string::npos)
        what.erase(0, close + 2);
    if (what.rfind("parse error", 0) == 0)
        if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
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
    bool deeper() {
        if (++depth_ > kMaxJsonDepth) throw JsonReadError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::string_view text_;
    int depth_ = 0;
};

// Builds the very document the library's parser (with BoundedBuilder) builds, about twice as
// fast, for the texts it is sure of: well-formed JSON without a byte-order mark, within the
// depth bound, whose integers have at most 18 digits and whose other numbers are within the
// double range. On anything else it gives up and the library reads the text again, so
// every fault and every odd case is the library's, with its messages.
class DirectReader {
public:
    explicit DirectReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool read(json& out) {
        if (!value(out)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool at(char c) {
        skipSpace();
        return p_ != end_ && *p_ == c;
    }
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    bool value(json& out) {
        skipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out);
            case '[': return array(out);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return literal("true") && ((out = true), true);
            case 'f': return literal("false") && ((out = false), true);
            case 'n': return literal("null") && ((out = nullptr), true);
            default: return number(out);
        }
    }

    // The members of an object or the elements of an array, each read by `item`, separated
    // by commas up to `close`.
    template <class Item>
    bool items(char close, Item item) {
        if (++depth_ > kMaxJsonDepth) return false;
        ++p_;
        if (at(close)) {
            ++p_;
            --depth_;
            return true;
        }
        for (;;) {
            if (!item()) return false;
            skipSpace();
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == close) break;
            if (c != ',') return false;
        }
        --depth_;
        return true;
    }
    bool object(json& out) {
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        std::string key;
        return items('}', [&] {
            if (!at('"') || !string(key) || !at(':')) return false;
            ++p_;
            // A repeated key keeps its place and takes the last value, as in the library.
            return value(members[std::move(key)]);
        });
    }
    bool array(json& out) {
        out = json::array();
        auto& elements = out.get_ref<json::array_t&>();
        return items(']', [&] { return value(elements.emplace_back()); });
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // The four hex digits after "\u".
    bool codeUnit(unsigned& unit) {
        if (end_ - p_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(*p_++);
            if (d < 0) return false;
            unit = unit * 16 + static_cast<unsigned>(d);
        }
        return true;
    }
    static void appendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    bool escape(std::string& s) {
        if (++p_ == end_) return false;
        switch (*p_++) {
            case '"': s.push_back('"'); return true;
            case '\\': s.push_back('\\'); return true;
            case '/': s.push_back('/'); return true;
            case 'b': s.push_back('\b'); return true;
            case 'f': s.push_back('\f'); return true;
            case 'n': s.push_back('\n'); return true;
            case 'r': s.push_back('\r'); return true;
            case 't': s.push_back('\t'); return true;
            case 'u': {
                unsigned cp = 0;
                if (!codeUnit(cp) || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {  // a surrogate pair
                    unsigned low = 0;
                    if (!literal("\\u") || !codeUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(s, cp);
                return true;
            }
            default: return false;
        }
    }
    // One well-formed UTF-8 sequence of two to four bytes, copied as it is.
    bool multiByte(std::string& s) {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char lead = byte(0);
        int n = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) n = 2;
        else if (lead == 0xE0) n = 3, lo = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEF) n = 3, hi = lead == 0xED ? 0x9F : 0xBF;
        else if (lead == 0xF0) n = 4, lo = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
        else if (lead == 0xF4) n = 4, hi = 0x8F;
        else return false;
        if (end_ - p_ < n || byte(1) < lo || byte(1) > hi) return false;
        for (int i = 2; i < n; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        s.append(p_, static_cast<std::size_t>(n));
        p_ += n;
        return true;
    }
    bool string(std::string& s) {
        const char* start = ++p_;
        while (p_ != end_) {  // most strings are plain ASCII: one copy
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                s.assign(start, p_++);
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        s.assign(start, p_);
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape(s)) return false;
            } else if (c >= 0x80) {
                if (!multiByte(s)) return false;
            } else {
                s.push_back(static_cast<char>(c));
                ++p_;
            }
        }
        return false;
    }

    bool digits() {
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return true;
    }
    bool number(json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ != end_ && *p_ == '0') ++p_;
        else if (!digits()) return false;
        const char* intEnd = p_;
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!digits()) return false;
            integer = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return false;
            integer = false;
        }
        if (integer) {
            // Longer integers may not fit: the library decides what they become.
            if (intEnd - start - (negative ? 1 : 0) > 18) return false;
            std::uint64_t v = 0;
            for (const char* d = start + (negative ? 1 : 0); d != intEnd; ++d) v = v * 10 + static_cast<unsigned>(*d - '0');
            // Like the library: a minus sign makes a signed integer, else an unsigned one.
            if (negative) out = -static_cast<json::number_integer_t>(v);
            else out = static_cast<json::number_unsigned_t>(v);
            return true;
        }
        double d = 0;
        const auto [end, problem] = std::from_chars(start, p_, d);
        if (problem != std::errc() || end != p_) return false;  // beyond the double range either way
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    int depth_ = 0;
};

std::string unreadable(const char* what) { return std::string("cannot read the file: ") + what; }

}  // namespace

json parseJsonDocument(std::string_view text) {
    json doc;
    if (DirectReader(text).read(doc)) return doc;
    doc = json();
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
    if (::fstat(fd, &st) != 0) throw JsonReadError(unreadable(std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) throw JsonReadError("not a regular file");
    const auto tooLarge = [&] {
        return JsonReadError("larger than the limit of " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge();
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            // The file may have grown since fstat: read on, within the limit.
            if (text.size() >= maxBytes) {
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

json readJsonFile(const std::filesystem::path& file, std::string& problem) {
    try {
        return readJsonFile(file);
    } catch (const JsonReadError& e) {
        problem = e.what();
        return nullptr;
    }
}

}  // namespace eng
