/*
 * Forks a process and links it to the parent with one pipe for each direction, so a test can step
 * both sides in turn by exchanging ints. The parent uses send() and receive(), the child tell()
 * and hear(). status_ stays negative until the child has been reaped, and kill(), wait(),
 * finished() and the destructor all go by it.
 */
#include "tests/support/settings_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace settings_test {

namespace {

bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write may take only part of the data, so the loop carries on from where it stopped.
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::optional<int> readInt(int fd) {
  int value = 0;
  char* p = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = ::read(fd, p + got, sizeof value - got);
    if (n < 0 && errno == EINTR) continue;
    // End of file gives nullopt even if some bytes of the int had already arrived.
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  return value;
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

Child::Child(const std::function<int(Child&)>& body) {
  int up[2], down[2];
  if (pipe(up) != 0 || pipe(down) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(up[0]);
    ::close(down[1]);
    toParent_ = up[1];
    fromParent_ = down[0];
    // Remains the exit status when body throws.
    int code = 99;
    try {
      code = body(*this);
    } catch (...) {
    }
    _exit(code);  // no test-framework teardown in the child
  }
  ::close(up[1]);
  ::close(down[0]);
  // The parent has closed its copies of the child's ends; if it kept up[1] open, receive() would
  // never see end of file.
  fromChild_ = up[0];
  toChild_ = down[1];
}

Child::~Child() {
  if (pid_ > 0 && status_ < 0) {
    kill();
    wait();
  }
  closeFd(fromChild_);
  closeFd(toChild_);
}

void Child::tell(int value) {
  writeAll(toParent_, &value, sizeof value);
}
std::optional<int> Child::hear() {
  return readInt(fromParent_);
}
void Child::send(int value) {
  writeAll(toChild_, &value, sizeof value);
}
std::optional<int> Child::receive() {
  return readInt(fromChild_);
}

void Child::kill() {
  // After reaping, the system may reuse the pid, so no signal is sent then.
  if (pid_ > 0 && status_ < 0) ::kill(pid_, SIGKILL);
}

int Child::wait() {
  if (status_ >= 0) return status_;
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  // An exit with 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return status_;
}

bool Child::finished() {
  if (status_ >= 0) return true;
  int raw = 0;
  // WNOHANG returns 0 while the child still runs. A successful call reaps it, so the status is
  // kept for a later wait().
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return true;
}

}  // namespace settings_test
