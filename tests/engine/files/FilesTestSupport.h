// Shared by the file tests: a fresh temporary folder per test that becomes
// the writable folder, and capture of the log lines written meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine::testing {

// VELMORA_TEST_FIXTURES has to be defined by the build as the path above the "files" folder.
inline std::string fixture(const std::string& name) {
  return std::string(VELMORA_TEST_FIXTURES) + "/files/" + name;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // caller goes on. An existing file is overwritten; missing folders are not created.
  std::ofstream(path, std::ios::binary) << bytes;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-files-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, so it needs the writable buffer that data()
    // gives.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern + "/";
    FileUtils& files = FileUtils::shared();
    // FileUtils is one shared instance, so its paths are saved here for TearDown to restore.
    savedSearchPaths_ = files.searchPaths();
    savedWritable_ = files.writablePath();
    files.setWritablePath(folder_);
    setLogHook([this](LogLevel level, std::string_view tag, std::string_view message) {
      lines_.push_back({level, std::string(tag) + ": " + std::string(message)});
    });
    setLogQuiet(true);
  }
  void TearDown() override {
    setLogHook({});
    setLogQuiet(false);
    FileUtils& files = FileUtils::shared();
    files.setSearchPaths(savedSearchPaths_);
    files.setWritablePath(savedWritable_);
    std::filesystem::remove_all(folder_);
  }

  // True when a line at `level` or above contains `text`.
  bool logged(LogLevel level, const std::string& text) const {
    for (const Line& line : lines_) {
      // Relies on LogLevel rising with severity: a search at Warning also finds an Error line. The
      // stored text is "tag: message", so either part can match.
      if (line.level >= level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> entriesOf(const std::string& path) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;  // ends with "/"

 private:
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines_;
  std::vector<std::string> savedSearchPaths_;
  std::string savedWritable_;
};

}  // namespace engine::testing
