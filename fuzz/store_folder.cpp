// The progress store opening a folder whose files hold arbitrary bytes (the input as
// writeStoreFolder splits it). Whatever the files hold, opening never fails, and a value set
// and flushed reads back after a reopen.
#include <cstdlib>
#include <string>

#include "FuzzSupport.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/store/SqlitePrefsStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;
    const std::filesystem::path folder = fuzz::scratchFolder() / "store";
    fuzz::writeStoreFolder(folder, fuzz::asText(data, size));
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
