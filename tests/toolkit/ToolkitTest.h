// A fixture for toolkit and game tests: a fresh director, a recording
// companion bridge, a fake clock, a recording audio engine and a user-default
// store in a temporary writable folder, with the toolkit's state reset
// (including the class-wide touch and selection of touchable nodes).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefaults.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"
#include "toolkit/KQBase.h"
#include "toolkit/KQUtils.h"

// Records every request; text requests answer from a table (empty otherwise).
class RecordingBridge : public engine::PlatformBridge {
 public:
  struct Request {
    char kind;  // 'v' void, 'c' callback, 'r' return string
    int action;
    int tag;
    std::string text;
    friend bool operator==(const Request&, const Request&) = default;
  };

  bool actionVoid(int action, const std::string& text) override {
    requests.push_back({'v', action, 0, text});
    return true;
  }
  bool actionVoidCallback(int action, int tag, const std::string& text) override {
    requests.push_back({'c', action, tag, text});
    return true;
  }
  std::optional<std::string> actionReturnString(int action, const std::string& text) override {
    requests.push_back({'r', action, 0, text});
    const auto found = textAnswers.find(action);
    return found == textAnswers.end() ? std::string() : found->second;
  }
  // The actions requested, in order.
  std::vector<int> actions() const {
    std::vector<int> list;
    for (const Request& r : requests) list.push_back(r.action);
    return list;
  }

  std::vector<Request> requests;
  std::map<int, std::string> textAnswers;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingBridge::Request& r) {
  return out << r.kind << ' ' << r.action << ' ' << r.tag << " \"" << r.text << '"';
}

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velmora-toolkit-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::FileUtils::shared().setWritablePath(folder_.string());
    engine::UserDefaults::resetShared();
    engine::Director::shared().purge();
    KQUtils::resetState();
    resetTouchState();
    engine::setPlatformBridge(&bridge);
    engine::setBridgeAnswerSink(&KQUtils::onBridgeAnswer);
    engine::setClock(&clock);
    engine::setAudioEngine(&audio);
  }
  void TearDown() override {
    engine::Director::shared().purge();
    KQUtils::resetState();
    resetTouchState();
    engine::setAudioEngine(nullptr);
    engine::setClock(nullptr);
    engine::setBridgeAnswerSink(nullptr);
    engine::setPlatformBridge(nullptr);
    engine::UserDefaults::resetShared();
    engine::FileUtils::shared().setWritablePath("");
    std::filesystem::remove_all(folder_);
  }

  // No node holds the class-wide touch or the single selection.
  static void resetTouchState() {
    KQBase::globalMovingTouchId = -1;
    KQBase::toggleSelectedObj = nullptr;
  }
  engine::TouchDispatcher& touches() { return engine::Director::shared().getTouchDispatcher(); }
  // A touch that begins and ends at one point.
  void tap(engine::Vec2 at, int id = 1) {
    touches().handleTouchBegan(id, at);
    touches().handleTouchEnded(id, at);
  }

  void nextFrame() { engine::Director::shared().mainLoop(1.0f / 60); }
  // Runs frames until `seconds` of game time have passed.
  void runFor(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) nextFrame();
  }
  // A fresh process's view of the store: what was flushed, read again.
  void restartStore() {
    engine::UserDefaults::resetShared();
    KQUtils::resetState();
  }

  std::filesystem::path folder_;
  RecordingBridge bridge;
  engine::FakeClock clock;
  engine::SilentAudioEngine silent;
  engine::RecordingAudioEngine audio{silent};
};
