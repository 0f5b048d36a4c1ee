/*
 * Checks what reaches the log hook: formatted text, tags, the level filter, the length limit and
 * null input. The fixture installs a hook that copies each delivered line into lines_, and a test
 * logs a few lines and compares that list with what it expects. Hook, level and quiet flag are set
 * through free functions and outlive the fixture, so TearDown sets all three again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Line {
  LogLevel level;
  std::string tag, message;
  bool operator==(const Line&) const = default;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogQuiet(true);
    setLogHook([this](LogLevel level, std::string_view tag, std::string_view message) {
      // The views do not own their text, so it is copied into strings before the call returns.
      lines_.push_back({level, std::string(tag), std::string(message)});
    });
  }
  void TearDown() override {
    // The hook captures this, so it must go before the fixture does.
    setLogHook({});
    setLogLevel(LogLevel::Debug);
    setLogQuiet(false);
  }
  std::vector<Line> lines_;
};

TEST_F(LogTest, TheGamesDebugFormatsReachTheHookWithTheirTag) {
  logDebug("KQUtils", "%s: %s", "callaction_void", "started");
  logDebug("KQUtils", "%s: %s %d", "callaction_void", "actiontype", 20);
  // Without arguments the text is not a format: a stray % stays as it is.
  logInfo("Shop", "100% off");
  EXPECT_EQ(lines_, (std::vector<Line>{{LogLevel::Debug, "KQUtils", "callaction_void: started"},
                                       {LogLevel::Debug, "KQUtils", "callaction_void: actiontype 20"},
                                       {LogLevel::Info, "Shop", "100% off"}}));
}

TEST_F(LogTest, LinesBelowTheMinimumLevelAreDropped) {
  setLogLevel(LogLevel::Warning);
  logDebug("t", "debug");
  logInfo("t", "info %d", 1);
  logWarning("t", "warning");
  logError("t", "error %d", 2);
  EXPECT_EQ(lines_, (std::vector<Line>{{LogLevel::Warning, "t", "warning"}, {LogLevel::Error, "t", "error 2"}}));
}

TEST_F(LogTest, AnOverlongLineIsCutNotOverrun) {
  const std::string longText(5000, 'x');
  logError("t", "%s!", longText.c_str());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_GT(lines_[0].message.size(), 1000u);
  EXPECT_LT(lines_[0].message.size(), longText.size());
  // Only x's may remain: the cut took the tail with the '!' and put no marker in its place.
  EXPECT_EQ(lines_[0].message.find_first_not_of('x'), std::string::npos);
}

TEST_F(LogTest, NullTagsAndMessagesAreEmpty) {
  logMessage(LogLevel::Info, nullptr, nullptr);
  EXPECT_EQ(lines_, (std::vector<Line>{{LogLevel::Info, "", ""}}));
}

}  // namespace
}  // namespace engine
