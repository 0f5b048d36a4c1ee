// The toolkit's one-step actions (remove the node, show or hide a given
// node, set z-order, enabled state or user tag, stop a sound) and a delay
// whose length is drawn at random every time it starts. Engine thread only.
#pragma once

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// The target removes itself from its parent, with cleanup.
class KQActionRemove : public engine::RemoveSelf {
 public:
  static KQActionRemove* create();
  bool init() { return engine::RemoveSelf::init(true); }
  KQActionRemove* clone() const override { return create(); }
};

// Shows or hides the node given at creation (kept alive by the action).
class KQActionShow : public engine::ActionInstant {
 public:
  static KQActionShow* create(engine::Node* node);
  bool init(engine::Node* node);
  void update(float t) override;
  KQActionShow* clone() const override { return create(node_.get()); }

 private:
  engine::RefPtr<engine::Node> node_;
};

class KQActionHide : public engine::ActionInstant {
 public:
  static KQActionHide* create(engine::Node* node);
  bool init(engine::Node* node);
  void update(float t) override;
  KQActionHide* clone() const override { return create(node_.get()); }

 private:
  engine::RefPtr<engine::Node> node_;
};

class KQActionSetZOrder : public engine::ActionInstant {
 public:
  static KQActionSetZOrder* create(int zOrder);
  bool init(int zOrder);
  void update(float t) override;
  KQActionSetZOrder* clone() const override { return create(zOrder_); }

 private:
  int zOrder_ = 0;
};

// setEnabled on the target's KQBase; nothing for a target without one.
class KQActionSetEnabled : public engine::ActionInstant {
 public:
  static KQActionSetEnabled* create(bool enabled, bool recursive);
  bool init(bool enabled, bool recursive);
  void update(float t) override;
  KQActionSetEnabled* clone() const override { return create(enabled_, recursive_); }

 private:
  bool enabled_ = true;
  bool recursive_ = false;
};

// setUserTag on the target's KQBase; nothing for a target without one.
class KQActionSetUserTag : public engine::ActionInstant {
 public:
  static KQActionSetUserTag* create(float tag);
  bool init(float tag);
  void update(float t) override;
  KQActionSetUserTag* clone() const override { return create(tag_); }

 private:
  float tag_ = -1;
};

class KQActionStopEffect : public engine::ActionInstant {
 public:
  static KQActionStopEffect* create(unsigned effectId);
  bool init(unsigned effectId);
  void update(float t) override;
  KQActionStopEffect* clone() const override { return create(effectId_); }

 private:
  unsigned effectId_ = 0;
};

// Waits minimum + a random multiple of 0.1 ms below maximum - minimum; the
// length is drawn at creation and again every time the action starts. A
// range of zero or less waits exactly the minimum.
class KQActionDelayTimeRandom : public engine::DelayTime {
 public:
  static KQActionDelayTimeRandom* create(float minimum, float maximum);
  bool init(float minimum, float maximum);
  void refreshDuration() override;
  KQActionDelayTimeRandom* clone() const override { return create(minimum_, maximum_); }
  static float drawDuration(float minimum, float maximum);

 private:
  float minimum_ = 0;
  float maximum_ = 0;
};
