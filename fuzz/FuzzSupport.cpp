/*
 * Gives fuzz targets their shared surroundings: one game module per process, one scratch folder,
 * and helpers that turn an input's bytes into files. The module and the folder are made on first
 * use and kept for later inputs, so targets overwrite or empty their files on each run. Setup that
 * fails aborts the process.
 */
#include "FuzzSupport.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "game/Module.hpp"

namespace fuzz {

namespace fs = std::filesystem;

const game::Module& gameModule() {
    static const game::Module module = game::makeModule(eng::registerScenarioTypes);
    return module;
}

const eng::TypeRegistry& gameTypes() { return gameModule().types; }

void silenceLog() {
    if (std::getenv("CONSTRUCTSIM_FUZZ_LOG")) return;  // reproducing a finding: keep the log
    // One past the highest level: nothing is printed.
    eng::log::setConsoleLevel(static_cast<eng::LogLevel>(static_cast<int>(eng::LogLevel::Error) + 1));
}

namespace {
struct Scratch {
    fs::path path;
    pid_t owner = ::getpid();
    Scratch() {
        // mkdtemp replaces the X's in this string with the name it made, so the string is then the
        // folder's real path.
        std::string pattern = (fs::temp_directory_path() / "constructsim-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Scratch() {
        // libFuzzer's forked workers share the folder name; only the one that made it removes it.
        if (::getpid() != owner) return;
        // The error_code form reports a failed removal without throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
}  // namespace

const fs::path& scratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

std::string_view cut(std::string_view& rest, std::string_view mark) {
    const std::size_t at = rest.find(mark);
    if (at == std::string_view::npos) {
        std::string_view all = rest;
        rest = {};
        return all;
    }
    std::string_view head = rest.substr(0, at);
    // A mark at the very end leaves `rest` empty but not null, which tells "nothing after the
    // mark" from "no mark".
    rest.remove_prefix(at + mark.size());
    return head;
}

// The backup mark is looked for only in what follows the wal mark. "D\n--wal--\nW\n--backup--\nB"
// gives three files holding D, W and B.
void writeStoreFolder(const fs::path& folder, std::string_view bytes) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    std::string_view rest = bytes;
    const std::string_view db = cut(rest, "\n--wal--\n");
    // An input ending in the wal mark still gets a log file, an empty one; without the mark there
    // is none.
    const bool hasWal = rest.data() != nullptr;
    std::string_view afterWal = rest;
    const std::string_view wal = cut(afterWal, "\n--backup--\n");
    writeFile(folder / "prefs.sqlite", db);
    if (hasWal) writeFile(folder / "prefs.sqlite-wal", wal);
    if (afterWal.data() != nullptr) writeFile(folder / "prefs.sqlite.bak", afterWal);
}

}  // namespace fuzz
