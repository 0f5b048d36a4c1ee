// Reads skeleton JSON (the 2.x format line) into SkeletonData, with region
// attachments cut from one atlas, which must outlive the data. Positions,
// lengths and attachment sizes are multiplied by the scale. Any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::skeleton {

class Atlas;
class SkeletonData;

class SkeletonJson {
 public:
  explicit SkeletonJson(const Atlas& atlas, float scale = 1) : atlas_(atlas), scale_(scale) {}

  // Null (with a log line) when the file cannot be read or is malformed.
  std::unique_ptr<SkeletonData> readFile(const std::string& path) const;
  std::unique_ptr<SkeletonData> readText(std::string_view json) const;

 private:
  const Atlas& atlas_;
  float scale_;
};

}  // namespace engine::skeleton
