// Reading documents: a bounded, linear parse; only regular files within a size limit; errors
// that say where without quoting the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonDocument.hpp"
#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {

// Checks how documents are parsed and read from disk, from plain strings up to scene files loaded
// by a Runtime. readError runs one read and gives back its message, or "(read)" when it succeeds,
// so good and bad inputs can share one comparison. Small helpers build deeply nested and very long
// texts, and Folder holds the files that the disk tests need. Only JsonReadError is caught there,
// so another exception fails the test.
std::string readError(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonReadError& e) {
        return e.what();
    }
    return "(read)";
}

// Opens every level before closing the first: nested(2) is "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The comma goes before each object but the first, so two objects give {"name": "o0"},{"name":
// "o1"} inside the list.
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
        // Binary mode writes the bytes unchanged, which the size limit test relies on. The stream
        // closes at the end of the statement, so the file is complete when its path is returned.
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

}  // namespace

TEST(JsonDocument, TextsAndWhatComesOfThem) {
    // Columns count from 1. The number error points at the last digit of 1e400, column 11 of the
    // second line, and the unclosed string at column 10, one past its nine characters.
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
        // The whole message is compared, so one that quoted the document's own text, such as the
        // unclosed string, would fail.
        EXPECT_EQ(readError([&] { parseJsonDocument(c.text); }), c.error.empty() ? "(read)" : c.error);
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
    // Must succeed, or the check on the pipe below would meet a missing file and get a different
    // message.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One bracket, 98 spaces and one bracket make exactly 100 bytes.
    const auto hundred = dir.write("hundred.json", "[" + std::string(98, ' ') + "]");
    // This device never reaches an end, so reading until end of file would not finish.
    EXPECT_EQ(readError([&] { readDocumentFile("/dev/zero"); }), "not a regular file");
    EXPECT_EQ(readError([&] { readDocumentFile(fifo); }), "not a regular file");  // and does not wait for a writer
    EXPECT_EQ(readError([&] { readDocumentFile(dir.path); }), "not a regular file");
    EXPECT_EQ(readError([&] { readDocumentFile(dir.path / "absent.json"); }), "cannot read the file: No such file or directory");
    EXPECT_EQ(readError([&] { readDocumentFile(hundred, 99); }), "larger than the limit of 99 bytes");
    // The limit is inclusive: the same 100 bytes are refused at 99 and accepted at 100. The spaces
    // are plain whitespace, leaving an empty array.
    EXPECT_EQ(readJsonFile(hundred, 100), json::array());
}

// A scene file that cannot be read is a load error naming the file, however it fails.
TEST(JsonDocument, ASceneFileThatCannotBeReadNamesItself) {
    Folder dir;
    const auto huge = dir.write("huge.json", R"({"format": 1, "objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
    Runtime rt(test::registry());
    // Registering an unreadable file raises nothing here; the failure appears when the scene is
    // loaded.
    rt.scenes().addFile(0, huge);
    rt.scenes().addFile(1, "/dev/zero");
    // Both loads use the same Runtime, so the second also shows that a failed load does not
    // prevent another attempt.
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
