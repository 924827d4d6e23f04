// An SQLite file system over the default one that fails on demand, so tests can play a full
// disk, a read-only folder or an unreadable file, and count what reaches the disk.
#pragma once

#include <atomic>

namespace test {

struct FaultyVfs {
    static constexpr const char* kName = "faulty";
    // Registers the file system once (under kName) and returns its switches, all cleared.
    static FaultyVfs& install();

    std::atomic<bool> diskFull{false};    // writes fail with SQLITE_FULL
    std::atomic<bool> readOnly{false};    // files open read-only and no file can be created
    std::atomic<bool> unreadable{false};  // no file can be opened at all
    std::atomic<long> writes{0};          // writes that went through
    std::atomic<long long> room{0};       // when set, no file grows past this many bytes
    std::atomic<long> writesLeft{-1};     // when >= 0, the writes that go through before the disk is full
};

}  // namespace test
