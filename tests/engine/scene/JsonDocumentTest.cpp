// Reading documents: a bounded, linear parse; only regular files within a size limit; errors
// that say where without quoting the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonDocument.hpp"
#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {

std::string readError(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonReadError& e) {
        return e.what();
    }
    return "(read)";
}

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string flatScene(int objects) {
    std::string text = R"({"format": 1, "objects": [)";
    for (int i = 0; i < objects; ++i) text += (i ? "," : "") + std::string(R"({"name": "o)") + std::to_string(i) + "\"}";
    return text + "]}";
}

struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("json-document-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

}  // namespace

TEST(JsonDocument, TextsAndWhatComesOfThem) {
    const struct {
        const char* what;
        std::string text;
        std::string error;  // empty: it parses
    } cases[] = {
        {"512 levels", nested(512), ""},
        {"513 levels", nested(513), "nested deeper than 512 levels"},
        {"a number beyond the double range", "{\n \"x\": 1e400}", "not valid JSON: parse error at line 2, column 11: number out of range"},
        {"an unclosed string", "[\"hunter2", "not valid JSON: parse error at line 1, column 10: syntax error while parsing value - invalid string: missing closing quote"},
        {"a wrong token", "{\"a\" 1}", "not valid JSON: parse error at line 1, column 6: syntax error while parsing object separator - unexpected number literal; expected ':'"},
        {"nothing", "", "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readError([&] { parseJsonDocument(c.text); }), c.error.empty() ? "(read)" : c.error);
    }
}

// Exactly the library's document, number kinds and key order included, whichever way it is read.
bool sameDocument(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::object:
            return a.size() == b.size() && std::equal(a.items().begin(), a.items().end(), b.items().begin(), [](const auto& x, const auto& y) {
                       return x.key() == y.key() && sameDocument(x.value(), y.value());
                   });
        case json::value_t::array:
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameDocument);
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;  // -0.0 is not 0.0 here
        }
        default: return a == b;
    }
}

TEST(JsonDocument, ReadsWhatTheLibraryReads) {
    const std::string texts[] = {
        R"({"b": 1, "a": [true, false, null], "c": {}, "d": [], "e": ""})",
        " \t\r\n[ 1 , -1 , 0 , -0 , 123456789012345678 , -123456789012345678 ] \n",
        "[1234567890123456789, 12345678901234567890, 123456789012345678901234, -9223372036854775808, -9223372036854775809]",
        "[0.5, -0.0, 1e5, 1E+5, 2.5e-3, 1.7976931348623157e308, 4.9e-324, 1e-400, 0.1000000000000000055511151231257827]",
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC\ud83d\ude00", "\u0000", "plain and long enough for the heap"])",
        "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\"]",  // two to four byte sequences
        R"({"a": 1, "b": 2, "a": 3})",                                      // the last value wins
        "\xef\xbb\xbf{\"bom\": 1}",
        "42", "\"text\"", "null",
        nested(512),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(sameDocument(parseJsonDocument(text), json::parse(text)));
    }
    // What the library refuses is refused, whatever the reason.
    const std::string faults[] = {
        "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "[01]", "[-]", "[1.]", "[.5]", "[1e]", "[+1]", "[tru]", "[nul]", "{,}",
        "[\"\\ud800\"]", "[\"\\udc00\"]", "[\"\\ud800\\u0041\"]", "[\"\\x\"]", "[\"\\u12G4\"]",
        "[\"\x01\"]", "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf5\x80\x80\x80\"]", "[\"\xe2\x82\"]",
        "[1] [2]", "[1e400]", nested(513),
    };
    for (const std::string& text : faults) {
        SCOPED_TRACE(text);
        EXPECT_NE(readError([&] { parseJsonDocument(text); }), "(read)");
    }
}

// The bound on nesting once made the parse quadratic in the length of an array.
TEST(JsonDocument, AHundredThousandFlatObjectsLoad) {
    Runtime rt(test::registry());
    rt.scenes().addInline(0, "flat", parseJsonDocument(flatScene(100000)));
    rt.loadSceneNow(0);
    EXPECT_EQ(rt.scene().roots().size(), 100000u);
}

TEST(JsonDocument, OnlyRegularFilesWithinTheLimitAreRead) {
    Folder dir;
    const auto fifo = dir.path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto hundred = dir.write("hundred.json", "[" + std::string(98, ' ') + "]");
    EXPECT_EQ(readError([&] { readDocumentFile("/dev/zero"); }), "not a regular file");
    EXPECT_EQ(readError([&] { readDocumentFile(fifo); }), "not a regular file");  // and does not wait for a writer
    EXPECT_EQ(readError([&] { readDocumentFile(dir.path); }), "not a regular file");
    EXPECT_EQ(readError([&] { readDocumentFile(dir.path / "absent.json"); }), "cannot read the file: No such file or directory");
    EXPECT_EQ(readError([&] { readDocumentFile(hundred, 99); }), "larger than the limit of 99 bytes");
    EXPECT_EQ(readJsonFile(hundred, 100), json::array());
}

// A scene file that cannot be read is a load error naming the file, however it fails.
TEST(JsonDocument, ASceneFileThatCannotBeReadNamesItself) {
    Folder dir;
    const auto huge = dir.write("huge.json", R"({"format": 1, "objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
    Runtime rt(test::registry());
    rt.scenes().addFile(0, huge);
    rt.scenes().addFile(1, "/dev/zero");
    for (int index : {0, 1}) {
        try {
            rt.loadSceneNow(index);
            ADD_FAILURE() << "scene " << index << " loaded";
        } catch (const SceneLoadError& e) {
            EXPECT_EQ(e.what(), (index == 0 ? huge.string() + ": not valid JSON: parse error at line 1, column 58: number out of range"
                                            : std::string("/dev/zero: not a regular file")));
        }
    }
}
