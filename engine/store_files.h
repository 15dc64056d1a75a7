// File-system steps of the settings store: its folder, its companions, and setting a damaged
// store aside without ever replacing another file.
#pragma once

#include <string>

namespace engine::store_files {

// Makes folder (and missing parents) with owner-only access; an existing folder is kept as is.
bool ensureFolder(const std::string& folder, std::string& error);
// fsync of a folder, so a created or renamed entry survives a crash.
void syncFolder(const std::string& folder);
// The store file and each companion SQLite would open (-wal, -shm, -journal) is missing or a
// regular file; anything else (a FIFO would block the open forever) is refused with error set.
bool companionsAreFiles(const std::string& file, std::string& error);
// Renames file and its companions to file.damaged-<unix time>[-N]; all or nothing.
bool moveAside(const std::string& file, std::string& movedTo, std::string& error);

}  // namespace engine::store_files
