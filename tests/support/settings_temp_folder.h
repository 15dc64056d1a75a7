// A fresh folder under the temporary directory for one settings-store test, removed with
// everything in it when the test ends; plus whole-file read and write for checking bytes.
#pragma once

#include <string>

namespace settings_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string at(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole content of a file ("" when it cannot be read).
std::string readBytes(const std::string& file);
void writeBytes(const std::string& file, const std::string& bytes);

}  // namespace settings_test
