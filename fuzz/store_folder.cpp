// The progress store opening a folder whose files hold arbitrary bytes. The input is the
// database file, optionally followed by kWalMark and the write-ahead log, and by kBackupMark
// and the backup. Whatever the files hold, opening never fails, and a value set and flushed
// reads back after a reopen.
#include <cstdlib>
#include <string>

#include "FuzzSupport.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/store/SqlitePrefsStore.hpp"

namespace {

constexpr std::string_view kWalMark = "\n--wal--\n";
constexpr std::string_view kBackupMark = "\n--backup--\n";

// The part of `rest` before `mark`; `rest` keeps what follows it (or nothing).
std::string_view cut(std::string_view& rest, std::string_view mark) {
    const std::size_t at = rest.find(mark);
    if (at == std::string_view::npos) {
        std::string_view all = rest;
        rest = {};
        return all;
    }
    std::string_view head = rest.substr(0, at);
    rest.remove_prefix(at + mark.size());
    return head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;
    namespace fs = std::filesystem;
    const fs::path folder = fuzz::scratchFolder() / "store";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);

    std::string_view rest = fuzz::asText(data, size);
    const std::string_view db = cut(rest, kWalMark);
    const bool hasWal = rest.data() != nullptr;
    std::string_view afterWal = rest;
    const std::string_view wal = cut(afterWal, kBackupMark);
    fuzz::writeFile(folder / "prefs.sqlite", db);
    if (hasWal) fuzz::writeFile(folder / "prefs.sqlite-wal", wal);
    if (afterWal.data() != nullptr) fuzz::writeFile(folder / "prefs.sqlite.bak", afterWal);

    {
        auto store = eng::openPrefsStore(folder);
        (void)store->getInt("coins");
        (void)store->getFloat("Vehspeed1");
        (void)store->getString("name");
        store->setInt("coins", store->getInt("coins") == 4321 ? 1234 : 4321);
        store->setInt("fuzz-written", 1);
        store->flush();
    }
    auto reopened = eng::openPrefsStore(folder);
    if (reopened->getInt("fuzz-written") != 1) std::abort();  // a flushed value was lost
    return 0;
}
