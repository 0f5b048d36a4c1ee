/*
 * Creates a uniquely named temporary folder for a test and deletes it with the object.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

namespace testsupport {

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
  // mkdtemp writes the unique name over the X's in place, so `pattern` is the real path only after
  // success; on failure path_ stays empty and the destructor removes nothing.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder " << pattern;
    return;
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::freshSubfolder(std::string_view name) const {
  const std::filesystem::path dir = path_ / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace testsupport
