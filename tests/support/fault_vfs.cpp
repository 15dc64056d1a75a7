/*
 * Puts a thin wrapper between SQLite and the default VFS. Opening a file creates a wrapper file
 * whose methods forward to the real one; only writes, syncs and the WAL write lock first consult
 * the shared plan and may answer with an error instead. Calling install() puts the wrapper in
 * place, arm() sets a plan and zeroes the counters, and counts() reads them back. A mutex guards
 * the plan and counters, so connections on several threads can share them.
 */
#include "tests/support/fault_vfs.h"

#include <chrono>
#include <cstring>
#include <mutex>

namespace fault_vfs {

namespace {

// WAL mode takes its write lock as an exclusive lock on the first wal-index lock slot.
constexpr int kWalWriteLockSlot = 0;

// One state serves every open file, so positions in the plan count operations across the database
// and its side files together. busyUntil means something only while busyStarted is true.
struct State {
  std::mutex mutex;
  Plan plan;
  Counts counts;
  std::chrono::steady_clock::time_point busyUntil{};
  bool busyStarted = false;
};

State& state() {
  static State s;
  return s;
}

// With first = 3 and count = 2, positions 3 and 4 fail and 5 passes; with count = -1 everything
// from 3 on fails. A first of 0 turns the run off.
bool inRun(long position, long first, long count) {
  return first > 0 && position >= first && (count < 0 || position < first + count);
}

// Counts one call of its kind; inside the plan's failing run it is counted as failed and answers
// the planned error, otherwise 0 (the call goes on to the real file).
int plannedError(long Counts::*seen, long Plan::*firstFailing, int Plan::*error) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The counter goes up before the test, which makes positions 1-based, and it goes up whether or
  // not the call fails.
  if (!inRun(++(s.counts.*seen), s.plan.*firstFailing, s.plan.failCount)) return 0;
  ++s.counts.failed;
  return s.plan.*error;
}

// The wrapper's file: the real file of the default VFS follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite passes a pointer to base, and real() casts it back to the
  // whole File.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

int xClose(sqlite3_file* f) {
  return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return real(f)->pMethods->xRead(real(f), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  if (int error = plannedError(&Counts::writes, &Plan::failWrite, &Plan::writeError)) return error;
  return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  if (int error = plannedError(&Counts::syncs, &Plan::failSync, &Plan::syncError)) return error;
  return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  const int wanted = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
  // Only taking the exclusive write lock is counted; unlocks, shared locks and other slots go
  // straight to the real file.
  if ((flags & wanted) == wanted && offset == kWalWriteLockSlot) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    long at = ++s.counts.writeLocks;
    auto now = std::chrono::steady_clock::now();
    // The busy period starts once, at the first request that reaches busyLock. With busyLock = 2
    // and busyMs = 50, request 1 passes, request 2 is refused, and so are retries during the next
    // 50 ms; later ones go through, because busyStarted stops a second period.
    if (s.plan.busyLock > 0 && at >= s.plan.busyLock && !s.busyStarted) {
      s.busyStarted = true;
      s.busyUntil = now + std::chrono::milliseconds(s.plan.busyMs);
    }
    if (s.busyStarted && now < s.busyUntil) {
      ++s.counts.failed;
      return SQLITE_BUSY;
    }
  }
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
  real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  return real(f)->pMethods->xFetch(real(f), off, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), off, p);
}

// Entries follow the member order of sqlite3_io_methods. The leading 3 is the interface version,
// which tells SQLite that the shared-memory and fetch methods are present.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

sqlite3_vfs* baseVfs = nullptr;
sqlite3_vfs faultVfs;

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // The real file's storage starts right behind the wrapper, in the extra bytes that install()
  // adds to szOsFile.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->base.pMethods = nullptr;
  int rc = baseVfs->xOpen(baseVfs, name, file->real, flags, outFlags);
  // SQLite calls a file's methods, xClose included, only when pMethods is set, so it stays null
  // until the real open has succeeded.
  if (rc == SQLITE_OK && file->real->pMethods) file->base.pMethods = &kMethods;
  return rc;
}

// Like the other forwards, passes baseVfs rather than the wrapper, so the default VFS sees its own
// structure.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  return baseVfs->xDelete(baseVfs, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return baseVfs->xAccess(baseVfs, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return baseVfs->xFullPathname(baseVfs, name, n, out);
}

}  // namespace

void install() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Looked up before registering; afterwards the default would be the wrapper itself and calls
    // would forward in a circle.
    baseVfs = sqlite3_vfs_find(nullptr);
    faultVfs = *baseVfs;  // time, randomness, sleep and dlopen as the default VFS has them
    faultVfs.zName = "fault";
    faultVfs.szOsFile = static_cast<int>(sizeof(File)) + baseVfs->szOsFile;
    faultVfs.pNext = nullptr;
    faultVfs.xOpen = xOpen;
    faultVfs.xDelete = xDelete;
    faultVfs.xAccess = xAccess;
    faultVfs.xFullPathname = xFullPathname;
    // The 1 makes this VFS the default.
    sqlite3_vfs_register(&faultVfs, 1);
  });
}

void arm(const Plan& plan) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.plan = plan;
  s.counts = {};
  // Allows the new plan its own busy period; busyUntil can keep its old value since it is not read
  // until a period starts.
  s.busyStarted = false;
}

Counts counts() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.counts;
}

}  // namespace fault_vfs
