#include "game/frame/numbered.h"

namespace frame {

std::string numbered(const char* prefix, int n) {
  return prefix + std::to_string(n) + ".png";
}

std::string numberedName(const char* name, int n) {
  return name + std::to_string(n);
}

}  // namespace frame
