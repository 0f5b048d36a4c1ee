/*
 * Spreads arms around a common centre and turns the whole layer rather than the arms.
 * currentRotation_ holds the wheel's angle unwrapped, while the node gets it reduced by
 * normalRotate. A press records the starting angles, moves turn the wheel from them, and the
 * release settles it between lowestRotation_ and 0. Selecting an item slides its content and turns
 * the wheel through rotateTo, and each settling or rotateTo call also refreshes which arms show.
 */
#include "toolkit/widgets/KQWheelLayer.h"

#include <cmath>

#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQUtils.h"

namespace {
// A release within this time and beyond this horizontal distance is a flick.
constexpr int64_t FLICK_MAX_MS = 299;
constexpr float FLICK_MIN_OFFSET = 30;
// Degrees a flick adds per point of offset per millisecond.
constexpr float FLICK_DEGREES = 20;
}  // namespace

KQWheelLayer* KQWheelLayer::create() { return engine::createDefault<KQWheelLayer>(); }

bool KQWheelLayer::init() {
  if (!KQLayer::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  ignoreAnchorPointForPosition(false);
  moveAble = true;
  noClickMoveEffect();
  setContentSize(engine::Director::shared().getWinSize());
  return true;
}

void KQWheelLayer::initWithItems(const std::vector<KQWheelItem*>& items, float step, uint8_t pressedOpacity,
                                 const engine::Color3B& pressedColor, float selectedOffset) {
  items_.clear();
  for (KQWheelItem* item : items) {
    // Null entries are dropped, so the indices and tags below count the kept items and not the
    // positions in the argument.
    if (item) items_.emplace_back(item);
  }
  step_ = step;
  selectedOffset_ = selectedOffset;
  const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
  for (int i = 0; i < getItemCount(); ++i) {
    KQLayer* arm = items_[i]->getLayer();
    arm->setAnchorPoint({0.5f, 0.5f});
    arm->ignoreAnchorPointForPosition(false);
    arm->setPosition(centre);
    // With a step of 30, arm 0 stands at -90, arm 2 at -30 and arm 4 at 30.
    arm->setRotation(-90 + i * step);
    arm->setTag(i);
    addChild(arm);
    KQBase* content = items_[i]->getContent();
    // onItemClick reads this tag back as the item's index.
    content->nodeInstance()->setTag(i);
    content->selectedOpacity = pressedOpacity;
    content->selectedColor = pressedColor;
    // The saved position is the home that setSelectedItem slides the content from and back to.
    content->saveCurrentPosition();
    content->setOnClick(this, &KQWheelLayer::onItemClick);
  }
  // Five items at step 30 give -120, which brings the last arm from 30 to -90, where the first arm
  // stands at rotation 0.
  lowestRotation_ = -(getItemCount() - 1) * step;
  currentRotation_ = 0;
  resetItemsVisible(0);
}

KQWheelItem* KQWheelLayer::getItem(int index) const {
  return index >= 0 && index < getItemCount() ? items_[index].get() : nullptr;
}

// For example -400 becomes -40.
float KQWheelLayer::normalRotate(float angle) { return std::fmod(angle, 360.0f); }

float KQWheelLayer::getWheelLayerPointDegree(engine::Vec2 point) {
  return 360 - KQUtils::radianToDegree(KQUtils::twoPointRadianNormal(point, getPosition()));
}

void KQWheelLayer::resetItemsVisible(int rotation) {
  for (const auto& item : items_) {
    const float armRotation = item->getLayer()->getRotation();
    // The arm's angle plus the wheel's must lie within -270 to 90. At rotation 0 and step 30, arm
    // 6 at 90 shows and arm 7 at 120 is hidden; at -60 the limit moves to 150 and arm 7 shows.
    const bool visible = armRotation >= -rotation - 270 && armRotation <= -rotation + 90;
    item->getLayer()->setVisible(visible);
    item->getContent()->nodeInstance()->setVisible(visible);
  }
}

// ---- Turning by touch ----------------------------------------------------------------

void KQWheelLayer::doEventTouchAble(const engine::Touch& touch) {
  KQLayer::doEventTouchAble(touch);
  stopAllActions();
  rotationAtTouchStart_ = currentRotation_;
  angleAtTouchStart_ = getWheelLayerPointDegree(touchInParentSpace(touch));
}

bool KQWheelLayer::doEventWillMoveTo(const KQTouchEvent& event) {
  if (!event.touch) return false;
  // The turn is taken from the press and not summed over events: pressed at 100 degrees with the
  // wheel at -30, a finger now at 110 gives -20. No limit applies here; the release brings the
  // wheel back into range.
  const float x = getWheelLayerPointDegree(touchInParentSpace(*event.touch)) - angleAtTouchStart_ + rotationAtTouchStart_;
  setRotation(normalRotate(x));
  currentRotation_ = x;
  return false;  // the wheel turns but never moves
}

// Settles the wheel on a whole degree, carried on by a flick if the release was quick and went far
// enough sideways.
void KQWheelLayer::doEventMoveEnded(const KQTouchEvent& event) {
  float target;
  float duration;
  if (event.duration <= FLICK_MAX_MS && std::fabs(event.offsetFromStart.x) > FLICK_MIN_OFFSET) {
    // A release in the same millisecond as the press adds nothing.
    const float speed = event.duration > 0 ? event.offsetFromStart.x / static_cast<float>(event.duration) : 0;
    // An offset of -60 in 100 ms is a speed of -0.6 and adds -12 degrees, so a wheel at -30.5 aims
    // at -42.5 and trunc gives -42.
    target = std::trunc(currentRotation_ + speed * FLICK_DEGREES);
    duration = 0.3f;
  } else {
    target = std::trunc(currentRotation_);
    duration = 0.2f;
  }
  // Rotation 0 is the first item's place and lowestRotation_ the last one's; a target outside them
  // is pulled back to the nearer.
  if (target > 0) target = 0;
  else if (target < lowestRotation_) target = std::trunc(lowestRotation_);
  turnTo(target, duration);
  currentRotation_ = target;
  resetItemsVisible(static_cast<int>(target));
}

void KQWheelLayer::turnTo(float rotation, float duration) {
  // A turn still running would compete with the new one for the rotation.
  stopAllActions();
  runAction(engine::EaseSineOut::create(engine::RotateTo::create(duration, normalRotate(rotation))));
}

void KQWheelLayer::rotateTo(float rotation, bool animated, float duration) {
  if (animated) {
    turnTo(rotation, duration);
  } else {
    stopAllActions();
    setRotation(normalRotate(rotation));
  }
  // The target is recorded at once, so during an animated turn getCurrentRotate already gives the
  // final angle. Unlike a release, this method does not clamp.
  currentRotation_ = rotation;
  resetItemsVisible(static_cast<int>(std::trunc(rotation)));
}

// ---- Selection ------------------------------------------------------------------------

void KQWheelLayer::setSelectedItem(int index) {
  previousSelected_ = selected_;
  if (KQWheelItem* previous = getItem(previousSelected_)) {
    engine::Node* node = previous->getContent()->nodeInstance();
    // A slide out still running would otherwise end after the slide back.
    node->stopActionByTag(SLIDE_ACTION_TAG);
    engine::Action* back = engine::MoveTo::create(0.2f, previous->getContent()->getSavedPosition());
    back->setTag(SLIDE_ACTION_TAG);
    node->runAction(back);
  }
  // Stored even when out of range; getItem then returns null for it, both here and as the previous
  // selection next time.
  selected_ = index;
  KQWheelItem* item = getItem(index);
  if (!item) return;
  KQBase* content = item->getContent();
  engine::Node* node = content->nodeInstance();
  // When the selected item is chosen again, this cancels the slide back started just above, and
  // the content goes to its outer place.
  node->stopActionByTag(SLIDE_ACTION_TAG);
  const engine::Vec2 saved = content->getSavedPosition();
  // The target is absolute, counted from the saved position, so repeated selections do not push
  // the content further out.
  engine::Action* out = engine::MoveTo::create(0.3f, {saved.x + selectedOffset_, saved.y});
  out->setTag(SLIDE_ACTION_TAG);
  node->runAction(out);
  // This cancels the arm's own angle: arm 2 at -30 asks for -60, and -30 - 60 puts it at -90.
  rotateTo(-90 - item->getLayer()->getRotation(), true, 0.3f);
}

void KQWheelLayer::onItemClick(engine::Node* node, const engine::Touch& touch) {
  // Selecting first lets the click handler read the new selection.
  setSelectedItem(node->getTag());
  onClick_(node, touch);
}
