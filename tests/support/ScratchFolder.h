// A folder of a test's own under the system's temporary folder: a unique name
// (so parallel test processes never share one), removed with everything in it
// when the object goes. A function-local static one lasts until the process
// exits, for helpers that hand out paths to many cases.
#pragma once

#include <filesystem>
#include <string_view>

namespace testsupport {

class ScratchFolder {
 public:
  // Creates <temp>/<prefix>-XXXXXX; the test fails when it cannot.
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A sub-folder, created empty (anything left from an earlier use is removed).
  std::filesystem::path freshSubfolder(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
