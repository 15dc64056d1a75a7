// A picture's pixel size read from its header, before anything is decoded: a header may claim
// any size, and decoding it would take that much memory and time. No picture of the pack is
// larger than kMaxPictureSide a side; anything larger is refused as not a picture.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

// The size in the header of a picture held in memory; false when it is no picture stb_image
// reads, or a side is 0 or above kMaxPictureSide.
bool pictureHeader(const unsigned char* bytes, std::size_t size, int& w, int& h);
// The same for a file, opened only when it is a regular file (never blocking on a FIFO).
bool pictureFileHeader(const std::string& path, int& w, int& h);

}  // namespace engine
