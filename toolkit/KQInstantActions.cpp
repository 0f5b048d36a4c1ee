/*
 * Actions that do their work in update and ignore the progress value passed to it, so a repeated
 * update just applies the same setting again. Show and hide act on the node given at creation,
 * while the z-order, enabled and user-tag actions act on the node they run on. The random delay
 * instead picks its length when initialised and can pick again later.
 */
#include "toolkit/KQInstantActions.h"

#include "toolkit/KQBase.h"
#include "toolkit/KQUtils.h"

KQActionRemove* KQActionRemove::create() { return engine::createDefault<KQActionRemove>(); }

KQActionShow* KQActionShow::create(engine::Node* node) {
  return engine::createWith<KQActionShow>([&](KQActionShow& a) { return a.init(node); });
}
bool KQActionShow::init(engine::Node* node) {
  node_ = node;
  return true;
}
void KQActionShow::update(float) {
  // A null node makes this a no-op; the action's own target is not used.
  if (node_) node_->setVisible(true);
}

KQActionHide* KQActionHide::create(engine::Node* node) {
  return engine::createWith<KQActionHide>([&](KQActionHide& a) { return a.init(node); });
}
bool KQActionHide::init(engine::Node* node) {
  node_ = node;
  return true;
}
void KQActionHide::update(float) {
  if (node_) node_->setVisible(false);
}

KQActionSetZOrder* KQActionSetZOrder::create(int zOrder) {
  return engine::createWith<KQActionSetZOrder>([&](KQActionSetZOrder& a) { return a.init(zOrder); });
}
bool KQActionSetZOrder::init(int zOrder) {
  zOrder_ = zOrder;
  return true;
}
void KQActionSetZOrder::update(float) {
  if (target()) target()->setZOrder(zOrder_);
}

KQActionSetEnabled* KQActionSetEnabled::create(bool enabled, bool recursive) {
  return engine::createWith<KQActionSetEnabled>([&](KQActionSetEnabled& a) { return a.init(enabled, recursive); });
}
bool KQActionSetEnabled::init(bool enabled, bool recursive) {
  enabled_ = enabled;
  recursive_ = recursive;
  return true;
}
void KQActionSetEnabled::update(float) {
  // A null target or a plain node converts to null and is passed over.
  if (KQBase* kq = KQBase::convertToKQBase(target())) kq->setEnabled(enabled_, recursive_);
}

KQActionSetUserTag* KQActionSetUserTag::create(float tag) {
  return engine::createWith<KQActionSetUserTag>([&](KQActionSetUserTag& a) { return a.init(tag); });
}
bool KQActionSetUserTag::init(float tag) {
  tag_ = tag;
  return true;
}
void KQActionSetUserTag::update(float) {
  if (KQBase* kq = KQBase::convertToKQBase(target())) kq->setUserTag(tag_);
}

KQActionStopEffect* KQActionStopEffect::create(unsigned effectId) {
  return engine::createWith<KQActionStopEffect>([&](KQActionStopEffect& a) { return a.init(effectId); });
}
bool KQActionStopEffect::init(unsigned effectId) {
  effectId_ = effectId;
  return true;
}
void KQActionStopEffect::update(float) { KQUtils::stopEffect(static_cast<int>(effectId_)); }

KQActionDelayTimeRandom* KQActionDelayTimeRandom::create(float minimum, float maximum) {
  return engine::createWith<KQActionDelayTimeRandom>(
      [&](KQActionDelayTimeRandom& a) { return a.init(minimum, maximum); });
}

bool KQActionDelayTimeRandom::init(float minimum, float maximum) {
  // The limits are kept so that refreshDuration can draw again from the same range.
  minimum_ = minimum;
  maximum_ = maximum;
  return engine::DelayTime::init(drawDuration(minimum, maximum));
}

void KQActionDelayTimeRandom::refreshDuration() { setDuration(drawDuration(minimum_, maximum_)); }

float KQActionDelayTimeRandom::drawDuration(float minimum, float maximum) {
  // Works in steps of 1/10000: limits 0.5 and 2 give 15000 steps, and a draw of 7500 gives 1.25.
  // The product must fit an int, so the range has to stay below about 214748. If the maximum is
  // not above the minimum, the step count is 0.
  const int steps = maximum > minimum ? static_cast<int>((maximum - minimum) * 10000) : 0;
  return minimum + static_cast<float>(KQUtils::randomInt(steps)) / 10000.0f;
}
