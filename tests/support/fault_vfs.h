// A SQLite VFS over the default one that fails chosen operations, as SQLite's own test suite
// does: the Nth write or sync (counted from arming) returns an error, for one operation or a
// run of them, or the write lock is refused as busy for a while from the Nth request on.
// Installed as the process's default VFS, so every connection opened after goes through it.
#pragma once

#include <sqlite3.h>

namespace fault_vfs {

struct Plan {
  long failWrite = 0;  // 1-based position of the first xWrite that fails; 0: none
  long failSync = 0;   // 1-based position of the first xSync that fails; 0: none
  long failCount = 1;  // how many operations fail from there; -1: all of them
  int writeError = SQLITE_FULL;
  int syncError = SQLITE_IOERR_FSYNC;
  long busyLock = 0;  // 1-based write-lock request from which the lock is busy; 0: never
  int busyMs = 0;     // for how long from that request
};

struct Counts {
  long writes = 0, syncs = 0, writeLocks = 0;  // operations seen since arming
  long failed = 0;                             // operations made to fail (busy included)
};

// Registers the VFS as the default (once per process).
void install();
// Starts counting from zero with plan; an empty plan only counts.
void arm(const Plan& plan);
Counts counts();

}  // namespace fault_vfs
