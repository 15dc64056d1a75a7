// Reads and parses one table for a pack generator, reporting every problem on standard error as
// FILE:LINE: message.
#pragma once

#include <cstdio>
#include <string>

#include "assets/manifest.h"

namespace placeholder {

// parse(text) gives a table with an `errors` list; ok turns false on any problem.
template <typename Parse>
auto loadTable(const std::string& path, Parse parse, bool& ok) {
  std::string text;
  if (!readTextFile(path, text)) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    ok = false;
  }
  auto table = parse(text);
  for (const std::string& error : table.errors) {
    std::fprintf(stderr, "%s:%s\n", path.c_str(), error.c_str());
    ok = false;
  }
  return table;
}

}  // namespace placeholder
