/*
 * Asks stb_image for the dimensions alone, from a buffer or a stream, and puts both through one
 * bounds check.
 */
#include "engine/picture_header.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstdio>

#include "engine/regular_file.h"

namespace engine {

namespace {

bool within(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

}  // namespace

bool pictureHeader(const unsigned char* bytes, std::size_t size, int& w, int& h) {
  int comp = 0;
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (!bytes || size == 0 || size > std::size_t(INT_MAX)) return false;
  if (!stbi_info_from_memory(bytes, int(size), &w, &h, &comp)) return false;
  return within(w, h);
}

bool pictureFileHeader(const std::string& path, int& w, int& h) {
  std::string error;
  std::FILE* f = openRegularStream(path, error);
  if (!f) return false;
  int comp = 0;
  bool ok = stbi_info_from_file(f, &w, &h, &comp) && within(w, h);
  std::fclose(f);
  return ok;
}

}  // namespace engine
