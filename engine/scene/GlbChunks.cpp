// The binary glTF container check (see the header).
#include "engine/scene/GlbChunks.hpp"

#include <cstring>
#include <string>

#include "engine/scene/ModelFile.hpp"

namespace eng {
namespace {

constexpr std::uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

// Copies the bytes because `at` need not be aligned for a 32-bit read. There is no bounds check,
// so the caller must know that four bytes follow `at`.
std::uint32_t word(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);  // the format is little-endian, as are our targets
    return v;
}

[[noreturn]] void fail(const std::string& what) { throw ModelFileError(what); }

}  // namespace

GlbChunks splitGlb(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size < 12) fail("not a binary glTF file: " + std::to_string(size) + " bytes, shorter than its header");
    if (word(bytes, 0) != kMagic) fail("not a binary glTF file: it does not start with \"glTF\"");
    if (const std::uint32_t v = word(bytes, 4); v != 2) fail("glTF version " + std::to_string(v) + ", only 2 is read");
    if (const std::uint32_t length = word(bytes, 8); length != size)
        fail("the header says " + std::to_string(length) + " bytes, the file has " + std::to_string(size));

    GlbChunks out;
    std::size_t at = 12;
    for (int index = 0; at < size; ++index) {
        // `at` never passes `size`, so the subtraction cannot wrap around.
        if (size - at < 8) fail("chunk " + std::to_string(index) + " at byte " + std::to_string(at) + ": its header is cut off");
        const std::uint32_t length = word(bytes, at), type = word(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compares with what is left instead of adding body + length, a sum that a huge length
        // could overflow where size_t has 32 bits.
        if (length > size - body)
            fail("chunk " + std::to_string(index) + " says " + std::to_string(length) + " bytes, " +
                 std::to_string(size - body) + " follow it");
        if (length % 4 != 0) fail("chunk " + std::to_string(index) + ": length " + std::to_string(length) + " is not a multiple of 4");
        if (index == 0) {
            if (type != kJsonChunk) fail("the first chunk is not JSON");
            if (length == 0) fail("the JSON chunk is empty");
            out.json = {reinterpret_cast<const char*>(bytes.data() + body), length};
        } else if (index == 1 && type == kBinChunk) {
            // A view into the caller's bytes, so the buffer must outlive the result.
            out.bin = bytes.subspan(body, length);
        } else if (type == kJsonChunk || type == kBinChunk) {
            // Chunks of other types are skipped, but they still count: a BIN chunk after one of
            // them has index 2 and is refused.
            fail("chunk " + std::to_string(index) + ": a second JSON or a misplaced BIN chunk");
        }
        // Moves on by at least the 8 header bytes, so the loop ends even with empty chunks. A
        // first chunk of 20 bytes takes `at` from 12 to 40.
        at = body + length;
    }
    // Catches a file that is only the 12-byte header, for which the loop never runs.
    if (out.json.empty()) fail("no JSON chunk");
    return out;
}

}  // namespace eng
