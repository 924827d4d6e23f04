// The container of a binary glTF file: a 12-byte header, a JSON chunk and an optional BIN
// chunk. Every length in it is checked against the bytes actually there before any parser is
// handed a pointer into them, so a truncated or doctored file is an error, never a read past
// its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace eng {

struct GlbChunks {
    std::string_view json;
    std::span<const std::uint8_t> bin;  // empty when the file has no BIN chunk
};

// Throws ModelFileError saying what does not add up ("the header says 2048 bytes, the file
// has 2000"). Chunks after the BIN chunk (extensions may add some) are checked and skipped.
GlbChunks splitGlb(std::span<const std::uint8_t> bytes);

}  // namespace eng
