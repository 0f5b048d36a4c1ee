// KQJsonAnimation: one named timeline animation of a JSON layout: an action
// per animated node, each tagged with its node entry's "ActionTag" so that
// playing and stopping find it on the node. Owned by its KQLayerJson; it
// keeps its nodes and actions alive (a reloaded layout may outlive the nodes'
// tree). Engine thread only.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

class KQJsonAnimation {
 public:
  KQJsonAnimation(float duration, bool loop) : duration_(duration), loop_(loop) {}

  // Action i animates node i.
  void add(engine::Node* node, engine::Action* action);
  // Runs every action on its node; with `stopAllFirst` each node's actions
  // all stop first, otherwise only its action with the same tag.
  void playAnimation(bool stopAllFirst);
  void stopAnimation();
  // True while any node still runs its action.
  bool isAnimationPlaying() const;

  float getDuration() const { return duration_; }
  bool isLoop() const { return loop_; }
  size_t getNodeCount() const { return nodes_.size(); }

 private:
  std::vector<engine::RefPtr<engine::Node>> nodes_;
  std::vector<engine::RefPtr<engine::Action>> actions_;
  float duration_ = 0;
  bool loop_ = false;
};
