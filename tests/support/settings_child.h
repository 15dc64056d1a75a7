// A forked child process for settings-store tests, joined to the parent by two pipes of ints.
// The child must open its own store after the fork: an SQLite connection never crosses fork().
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

namespace settings_test {

class Child {
 public:
  // Forks; the child runs body(child) and ends with its return value as exit status.
  explicit Child(const std::function<int(Child&)>& body);
  ~Child();  // kills a child still running, and reaps it
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // From the child's side: to the parent, and from the parent (nullopt once the pipe closed).
  void tell(int value);
  std::optional<int> hear();
  // From the parent's side: to the child, and from the child (nullopt at end of file).
  void send(int value);
  std::optional<int> receive();

  void kill();
  // Waits for the child; its exit status, or 128 + signal number when it was killed.
  int wait();
  // Whether the child ended, without waiting.
  bool finished();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  int toParent_ = -1, fromChild_ = -1, toChild_ = -1, fromParent_ = -1;
};

}  // namespace settings_test
