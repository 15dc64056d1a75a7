// Opening asset and data files without ever blocking on something that is not a file: a FIFO
// or a device in place of a picture, sound, font, particle file or script would otherwise hang
// the open (or the first read) forever.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

// A read-only descriptor of path when it is a regular file (opened non-blocking, checked with
// fstat, then switched back to blocking reads); -1 with error set otherwise.
int openRegularFile(const std::string& path, std::string& error);
// The same as a stdio stream (for libraries that read through one); null with error set.
std::FILE* openRegularStream(const std::string& path, std::string& error);
// Whether path is a regular file that can be opened for reading (for libraries that only take
// a path); error says why not.
bool isReadableRegularFile(const std::string& path, std::string& error);
// The whole of a regular file of at most maxBytes; false with error set otherwise.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& error);

}  // namespace engine
