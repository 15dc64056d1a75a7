// The floor of the headless host's start-up: a program that links the same store and picture
// libraries (SQLite, libplist, zlib, stb) and the C++ runtime, touches each once and ends.
#include <plist/plist.h>
#include <sqlite3.h>
#include <stb/stb_image.h>
#include <zlib.h>

#include <string>

int main() {
  plist_t dict = plist_new_dict();
  plist_free(dict);
  int w = 0, h = 0, channels = 0;
  const unsigned char none[1] = {0};
  const bool picture = stbi_info_from_memory(none, 1, &w, &h, &channels) != 0;
  const std::string versions = std::string(sqlite3_libversion()) + zlibVersion();
  return versions.empty() || picture ? 1 : 0;
}
