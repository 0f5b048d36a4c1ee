/*
 * Pairs nodes and actions by index in two lists that only add() extends, and finds a running
 * action on its node by tag, so a replay stops the earlier run first instead of stacking a second
 * one.
 */
#include "toolkit/layout/KQJsonAnimation.h"

void KQJsonAnimation::add(engine::Node* node, engine::Action* action) {
  if (!node || !action) return;
  nodes_.emplace_back(node);
  actions_.emplace_back(action);
}

void KQJsonAnimation::playAnimation(bool stopAllFirst) {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    engine::Node& node = *nodes_[i];
    if (stopAllFirst) node.stopAllActions();
    else node.stopActionByTag(actions_[i]->tag());
    node.runAction(actions_[i].get());
  }
}

void KQJsonAnimation::stopAnimation() {
  for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->stopActionByTag(actions_[i]->tag());
}

bool KQJsonAnimation::isAnimationPlaying() const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i]->getActionByTag(actions_[i]->tag())) return true;
  }
  return false;
}
