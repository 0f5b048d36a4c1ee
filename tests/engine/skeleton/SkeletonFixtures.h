// Shared set-up for the skeleton runtime tests: the chain fixture's atlas and
// data, fake page textures (no GL) and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

inline std::string fixturePath(const std::string& name) {
  return std::string(VELMORA_TEST_FIXTURES) + "/skeleton/" + name;
}

// Stands in for a renderer texture: pages only hold it by reference count.
class FakeTexture : public engine::Ref {
 public:
  FakeTexture() = default;
};

// Installs a page-texture function that gives every page a fresh FakeTexture
// of the given size and records the paths asked for; removes it afterwards.
class FakePages {
 public:
  explicit FakePages(int width = 64, int height = 32) {
    engine::skeleton::setPageTextureFunction([this, width, height](engine::skeleton::AtlasPage& page,
                                                                   const std::string& path) {
      paths.push_back(path);
      auto* texture = new FakeTexture();
      page.setTexture(texture, width, height);
      texture->release();  // the page keeps its own reference
    });
  }
  ~FakePages() { engine::skeleton::setPageTextureFunction({}); }
  std::vector<std::string> paths;
};

// Collects log lines and counts errors (and keeps stderr quiet) while alive.
class LogLines {
 public:
  LogLines() {
    engine::setLogQuiet(true);
    engine::setLogHook([this](engine::LogLevel level, std::string_view, std::string_view message) {
      lines.emplace_back(message);
      if (level == engine::LogLevel::Error) ++errors;
    });
  }
  ~LogLines() {
    engine::setLogHook({});
    engine::setLogQuiet(false);
  }
  bool contains(std::string_view text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
  int errors = 0;
};

inline std::unique_ptr<engine::skeleton::Atlas> loadChainAtlas() {
  return engine::skeleton::Atlas::createFromFile(fixturePath("chain.atlas"));
}

inline std::unique_ptr<engine::skeleton::SkeletonData> loadChainData(const engine::skeleton::Atlas& atlas,
                                                                     float scale = 1) {
  return engine::skeleton::SkeletonJson(atlas, scale).readFile(fixturePath("chain.json"));
}

// A test with the chain fixture loaded: its atlas (fake pages), data and a
// skeleton in the setup pose.
class ChainSkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas = loadChainAtlas();
    ASSERT_TRUE(atlas);
    data = loadChainData(*atlas);
    ASSERT_TRUE(data);
    skeleton = std::make_unique<engine::skeleton::Skeleton>(*data);
  }

  FakePages pages;
  std::unique_ptr<engine::skeleton::Atlas> atlas;
  std::unique_ptr<engine::skeleton::SkeletonData> data;
  std::unique_ptr<engine::skeleton::Skeleton> skeleton;
};

}  // namespace skeleton_test
