// Helpers shared by the scene-graph tests: a fixture that leaves the director
// clean, and a node that logs its life-cycle notifications.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

using Log = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::shared().purge(); }
  void TearDown() override { Director::shared().purge(); }
  static void frames(int count) {
    for (int i = 0; i < count; ++i) Director::shared().mainLoop(kFrame);
  }
  // Outlives every node of a test: purge in TearDown may destroy some.
  Log log;
};

// Logs "<name> <event>" for enter, transition-finished, exit, cleanup,
// timer and update call-backs, and its destruction.
template <class Base>
class Logging : public Base {
 public:
  static Logging* make(Log& log, std::string name) {
    auto* node = createDefault<Logging>();
    node->log_ = &log;
    node->name_ = std::move(name);
    return node;
  }
  void onEnter() override { note("enter"); Base::onEnter(); }
  void onEnterTransitionDidFinish() override { note("finish"); Base::onEnterTransitionDidFinish(); }
  void onExit() override { note("exit"); Base::onExit(); }
  void cleanup() override { note("cleanup"); Base::cleanup(); }
  void update(float) override { note("update"); }
  void tick(float elapsed) {
    note("tick");
    lastElapsed = elapsed;
  }
  float lastElapsed = 0;

 protected:
  ~Logging() override { note("dead"); }

 private:
  void note(const char* event) {
    if (log_) log_->push_back(name_ + " " + event);
  }
  Log* log_ = nullptr;
  std::string name_;
};

using LoggingNode = Logging<Node>;
using LoggingScene = Logging<Scene>;

}  // namespace engine::test
