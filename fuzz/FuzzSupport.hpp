// What the fuzz targets share: the game module and its full type registry, a quiet log and a scratch
// folder of the process's own. Each target defines LLVMFuzzerTestOneInput; libFuzzer calls
// it under clang, and replay.cpp calls it for every corpus file in the dev build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {
class TypeRegistry;
}
namespace game {
struct Module;
}

namespace fuzz {

// The game module with the runner's types, made once; gameTypes() is its registry.
const game::Module& gameModule();
const eng::TypeRegistry& gameTypes();

// Stops log lines reaching stderr (captures still see them): millions of runs of bad input
// would otherwise spend their time printing. CONSTRUCTSIM_FUZZ_LOG=1 keeps the log.
void silenceLog();

// A folder under the system's temporary folder, made once per process and removed at exit.
const std::filesystem::path& scratchFolder();

// Writes `bytes` to `file` whole, replacing it.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// The progress store's folder from one input: the database file, optionally followed by
// "\n--wal--\n" and the write-ahead log, and by "\n--backup--\n" and the backup. Empties
// `folder` first; a part left out is a file that is not there.
void writeStoreFolder(const std::filesystem::path& folder, std::string_view bytes);

// The part of `rest` before `mark`, and `rest` keeps what follows it; all of `rest` when
// `mark` is not there, and `rest` is then null (data() == nullptr).
std::string_view cut(std::string_view& rest, std::string_view mark);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
