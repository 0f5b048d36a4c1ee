// Shared helpers of the action tests: a colourable node, a recorder whose
// call-backs write "name@tick" lines, and a fixture that drives the
// director's action manager tick by tick.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine::testing {

// A node with its own opacity and colour, as sprites have.
class PaintNode : public Node {
 public:
  static PaintNode* create() { return createDefault<PaintNode>(); }
  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override { color_ = color; }

 private:
  uint8_t opacity_ = 255;
  Color3B color_ = Color3B::white();
};

class ActionsTest;

// Writes "name@tick" into the fixture's log from call-back actions.
class Recorder : public Ref {
 public:
  Recorder(ActionsTest& test, std::string name) : test_(test), name_(std::move(name)) {}
  void mark();
  void markNode(Node* node);

 private:
  ActionsTest& test_;
  std::string name_;
};

class ActionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Director::shared().purge();
    AutoreleasePool::shared().drain();
  }

  ActionManager& manager() { return Director::shared().getActionManager(); }
  // Runs `action` on `node` unpaused, as on a node of the running scene.
  Action* run(Node* node, Action* action) {
    manager().addAction(action, node, false);
    return action;
  }
  void tick(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ++tick_;
      manager().update(dt);
    }
  }
  // A call-back action that records `name` when it runs.
  CallFunc* mark(const std::string& name) {
    recorders_.emplace_back(new Recorder(*this, name));
    recorders_.back()->release();  // the RefPtr holds the only reference
    return CallFunc::create(recorders_.back().get(), &Recorder::mark);
  }
  std::string joinedLog() const {
    std::string out;
    for (const std::string& line : log_) out += (out.empty() ? "" : " ") + line;
    return out;
  }

  std::vector<std::string> log_;
  int tick_ = 0;

 private:
  friend class Recorder;
  std::vector<RefPtr<Recorder>> recorders_;
};

inline void Recorder::mark() { test_.log_.push_back(name_ + "@" + std::to_string(test_.tick_)); }
inline void Recorder::markNode(Node* node) {
  test_.log_.push_back(name_ + (node ? "(node)@" : "(null)@") + std::to_string(test_.tick_));
}

}  // namespace engine::testing
