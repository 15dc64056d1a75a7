// File-system steps of the settings store. Companions of the database file travel with it when
// a damaged store is set aside, so a stale journal can never be replayed into the fresh file.
#include "engine/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine::store_files {

namespace {

constexpr const char* kDamagedInfix = ".damaged-";
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAsideAttempts = 1000;
constexpr mode_t kFolderMode = 0700;

std::string errnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string parentOf(const std::string& path) {
  size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  size_t slash = path.rfind('/', end);
  if (slash == std::string::npos) return ".";
  size_t keep = path.find_last_not_of('/', slash);
  return keep == std::string::npos ? "/" : path.substr(0, keep + 1);
}

// Moves from to to without ever replacing an existing to. Returns 0, or the errno.

int moveNoReplace(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    if (unlink(from.c_str()) == 0) return 0;
    int err = errno;
    unlink(to.c_str());
    return err;
  }
  if (errno == EEXIST) return EEXIST;
  // Some file systems refuse hard links; fall back to a checked rename.
  if (exists(to)) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

bool ensureFolder(const std::string& folder, std::string& error) {
  struct stat st;
  if (stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = "not a folder: " + folder;
    return false;
  }
  if (errno != ENOENT) {
    error = errnoText("cannot reach folder", folder);
    return false;
  }
  std::string parent = parentOf(folder);
  if (parent != folder && !ensureFolder(parent, error)) return false;
  if (mkdir(folder.c_str(), kFolderMode) != 0) {
    if (errno == EEXIST && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    error = errnoText("cannot create folder", folder);
    return false;
  }
  chmod(folder.c_str(), kFolderMode);  // undo a restrictive umask
  return true;
}

bool moveAside(const std::string& file, std::string& movedTo, std::string& error) {
  std::string base = file + kDamagedInfix + std::to_string(std::time(nullptr));
  for (int n = 0; n < kMaxAsideAttempts; ++n) {
    std::string target = n == 0 ? base : base + "-" + std::to_string(n);
    bool taken = exists(target);
    for (const char* suffix : kCompanionSuffixes) taken = taken || exists(target + suffix);
    if (taken) continue;
    int err = moveNoReplace(file, target);
    if (err == EEXIST) continue;
    if (err != 0) {
      error = "cannot set aside damaged " + file + ": " + std::strerror(err);
      return false;
    }
    std::vector<const char*> moved;
    for (const char* suffix : kCompanionSuffixes) {
      if (!exists(file + suffix)) continue;
      err = moveNoReplace(file + suffix, target + suffix);
      if (err != 0) {
        // Put everything back: a fresh store next to a stale journal would be damaged at once.
        for (const char* back : moved) rename((target + back).c_str(), (file + back).c_str());
        rename(target.c_str(), file.c_str());
        error = "cannot set aside " + file + suffix + ": " + std::strerror(err);
        return false;
      }
      moved.push_back(suffix);
    }
    movedTo = target;
    return true;
  }
  error = "no free name to set aside damaged " + file;
  return false;
}

bool companionsAreFiles(const std::string& file, std::string& error) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::string path = file + suffix;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      error = errnoText("cannot reach", path);
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      error = "not a regular file: " + path;
      return false;
    }
  }
  return true;
}

}  // namespace engine::store_files
