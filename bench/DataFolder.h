// The folder a benchmark's run writes its settings to: made at the start,
// set as the writable folder, removed at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/files/FileUtils.h"

namespace bench {
struct DataFolder {
  std::filesystem::path path;
  // A new folder under /tmp whose name starts with the benchmark's `name`.
  explicit DataFolder(const std::string& name = "run") {
    std::string pattern = "/tmp/velmora-bench-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
    engine::FileUtils::shared().setWritablePath(path.string());
  }
  ~DataFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
};
}  // namespace bench
