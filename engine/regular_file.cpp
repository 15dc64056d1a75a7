/*
 * Everything here goes through openRegularFile, whose caller owns the returned descriptor: the
 * stream version hands it to the FILE, while the check and the whole-file read close it
 * themselves.
 */
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int openRegularFile(const std::string& path, std::string& error) {
  // O_NOCTTY keeps a terminal device at this path from becoming the controlling terminal.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st;
  // Checks the open descriptor, not the path, so a file swapped in afterwards cannot bypass the
  // test.
  if (fstat(fd, &st) != 0) {
    error = "cannot look at " + path + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder, not a file: " + path : "not a regular file: " + path;
    ::close(fd);
    return -1;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::FILE* openRegularStream(const std::string& path, std::string& error) {
  int fd = openRegularFile(path, error);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    // A failed fdopen leaves fd open; the message is built before close can change errno.
    error = "cannot read " + path + ": " + std::strerror(errno);
    ::close(fd);
  }
  return f;
}

bool isReadableRegularFile(const std::string& path, std::string& error) {
  int fd = openRegularFile(path, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& error) {
  out.clear();
  int fd = openRegularFile(path, error);
  if (fd < 0) return false;
  unsigned char chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) {
      ::close(fd);
      return true;
    }
    // Tested before appending: with maxBytes 20000, reads of 16384 and 3616 fit, one byte more
    // fails.
    if (out.size() + std::size_t(n) > maxBytes) {
      error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      break;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  // Both breaks land here, so a failed read leaves no partial content.
  out.clear();
  return false;
}

}  // namespace engine
