// Forwards every call to SQLite's default file system, failing where the switches say.
#include "FaultyVfs.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <mutex>

namespace test {
namespace {

// Registers a second, named file system with SQLite that forwards to the default one and makes
// opens, writes and deletes fail on demand. For each file SQLite allocates one block, which holds
// the wrapper's struct followed by the real file object; the per-file functions step from the
// first to the second. The switches and method tables are shared by all files opened this way, so
// a changed switch acts from the next call on. The install function must run before a database is
// opened under this name.
FaultyVfs g_switches;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// base must stay the first member: SQLite passes back a sqlite3_file pointer, and realOf casts it
// to File.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // lives right after this struct
};
sqlite3_io_methods g_methods;

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// The real file has no methods if its open never succeeded, and then there is nothing to close.
int xClose(sqlite3_file* f) {
    sqlite3_file* r = realOf(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return realOf(f)->pMethods->xRead(realOf(f), p, n, off); }
// The only per-file call that looks at the switches; reads, truncates, syncs and locks go through
// even with diskFull set. Refused writes reach neither the counter nor the disk.
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    if (g_switches.diskFull) return SQLITE_FULL;
    if (g_switches.readOnly) return SQLITE_READONLY;
    // Limits where a write may end within a file, not the total written. With room at 8192, 4096
    // bytes at offset 4096 end at 8192 and pass, while the same write at offset 8192 is refused.
    // Zero turns the limit off.
    if (g_switches.room > 0 && off + n > g_switches.room) return SQLITE_FULL;
    // With writesLeft at 2, two writes pass and later ones fail until it is set again. A negative
    // value means no limit and is never counted down.
    if (g_switches.writesLeft == 0) return SQLITE_FULL;
    if (g_switches.writesLeft > 0) --g_switches.writesLeft;
    // Counted before forwarding, so a write that the real file system then fails is included.
    ++g_switches.writes;
    return realOf(f)->pMethods->xWrite(realOf(f), p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int xSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int xLock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); }
int xUnlock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
// The shared-memory index used by write-ahead logging goes straight to the real file system, so
// changes to it are neither counted nor refused.
int xShmMap(sqlite3_file* f, int pg, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), pg, size, extend, out);
}
int xShmLock(sqlite3_file* f, int off, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), off, n, flags); }
void xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return realOf(f)->pMethods->xShmUnmap(realOf(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) { return realOf(f)->pMethods->xFetch(realOf(f), off, n, out); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), off, p); }

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open if pMethods is set, so it is cleared before the
    // first early return.
    file->base.pMethods = nullptr;
    // The real object starts just past this struct, in the extra bytes that szOsFile asks for.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    if (g_switches.unreadable) return SQLITE_CANTOPEN;
    if (g_switches.readOnly) {
        // A read-only disk cannot create anything, so a missing file fails, and so does a
        // temporary file, which has no name.
        if (!name || ::access(name, F_OK) != 0) return SQLITE_CANTOPEN;
        // Asks the real file system for read-only access as well, in place of the read-write and
        // create flags.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // Set only on success; from here on SQLite sends this file's calls through the wrappers.
    if (rc == SQLITE_OK) file->base.pMethods = &g_methods;
    return rc;
}
// Only readOnly blocks deletion; a full disk still lets files go.
int xDelete(sqlite3_vfs*, const char* name, int sync) {
    if (g_switches.readOnly) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, sync);
}
// Answers from the real file system whatever the switches say.
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* xDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

void registerOnce() {
    // Must come first, because the sizes below and the forwarding functions read from it.
    g_real = sqlite3_vfs_find(nullptr);
    // Version 3 is what tells SQLite that xFetch and xUnfetch are present.
    g_methods = sqlite3_io_methods{3,        xClose,        xRead,        xWrite,    xTruncate,
                                   xSync,    xFileSize,     xLock,        xUnlock,   xCheckReservedLock,
                                   xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                   xShmBarrier, xShmUnmap,  xFetch,       xUnfetch};
    // Version 2 covers xCurrentTimeInt64; the system call hooks belong to version 3 and stay null.
    // SQLite keeps the pointer to this struct, hence the static storage.
    g_vfs = sqlite3_vfs{.iVersion = 2,
                        .szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile,
                        .mxPathname = g_real->mxPathname,
                        .pNext = nullptr,
                        .zName = FaultyVfs::kName,
                        .pAppData = nullptr,
                        .xOpen = xOpen,
                        .xDelete = xDelete,
                        .xAccess = xAccess,
                        .xFullPathname = xFullPathname,
                        .xDlOpen = xDlOpen,
                        .xDlError = xDlError,
                        .xDlSym = xDlSym,
                        .xDlClose = xDlClose,
                        .xRandomness = xRandomness,
                        .xSleep = xSleep,
                        .xCurrentTime = xCurrentTime,
                        .xGetLastError = xGetLastError,
                        .xCurrentTimeInt64 = xCurrentTimeInt64,
                        .xSetSystemCall = nullptr,
                        .xGetSystemCall = nullptr,
                        .xNextSystemCall = nullptr};
    // The 0 leaves the default file system in place, so only connections that ask for kName are
    // affected.
    sqlite3_vfs_register(&g_vfs, 0);
}

}  // namespace

// Registers on the first call and resets the switches on each one. The reference returned is to
// the shared switches, so a test calls this again to clear what an earlier one set.
FaultyVfs& FaultyVfs::install() {
    static std::once_flag once;
    std::call_once(once, registerOnce);
    g_switches.diskFull = false;
    g_switches.readOnly = false;
    g_switches.unreadable = false;
    g_switches.writes = 0;
    g_switches.room = 0;
    // -1 means no limit here; 0 would refuse the very first write, unlike room, where 0 means off.
    g_switches.writesLeft = -1;
    return g_switches;
}

}  // namespace test
