// Opens web addresses with the desktop's opener, started directly (never through a shell).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/services.h"

namespace desktop {

// True for an http or https address that is safe to hand to an opener as one argument: the
// scheme (any case), "://", something after it, and no blanks or control characters.
bool isWebAddress(std::string_view address);

class DesktopUrlOpener final : public engine::UrlOpener {
 public:
  // program: the opener, looked up on PATH.
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  // Opens a web address; anything else is only reported on standard error.
  void open(std::string_view address) override;
  // Collects openers that have finished, so none is left a zombie.
  void reap();
  // Openers started and not yet collected.
  std::size_t running() const { return children_.size(); }

 private:
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace desktop
