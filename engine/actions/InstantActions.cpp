/*
 * Implements the actions that ignore progress: each update() makes its whole change on target_ and
 * does nothing when target_ is null. Show and Hide build each other in reverse(). Place and
 * RemoveSelf carry one stored argument, which create() hands to init() and clone() passes on.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createDefault<Show>(); }
void Show::update(float /*t*/) {
  if (target_) target_->setVisible(true);
}
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createDefault<Hide>(); }
void Hide::update(float /*t*/) {
  if (target_) target_->setVisible(false);
}
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createDefault<ToggleVisibility>(); }
void ToggleVisibility::update(float /*t*/) {
  // Reads the current state when it runs, so two toggles in a row leave the node as it was.
  if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
  return createWith<Place>([&](Place& a) { return a.init(position); });
}
bool Place::init(const Vec2& position) {
  position_ = position;
  return true;
}
void Place::update(float /*t*/) {
  if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return createWith<RemoveSelf>([&](RemoveSelf& a) { return a.init(cleanup); });
}
bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}
void RemoveSelf::update(float /*t*/) {
  // Cleanup stops this action, which clears target_: use the local.
  if (Node* node = target_) node->removeFromParent(cleanup_);
}

}  // namespace engine
