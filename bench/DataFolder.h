// The folder a benchmark's run writes its settings to: made at the start,
// set as the writable folder, removed at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/files/FileUtils.h"

namespace bench {
struct DataFolder {
  std::filesystem::path path;
  DataFolder() {
    char name[] = "/tmp/velmora-bench-XXXXXX";
    if (mkdtemp(name)) path = name;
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
