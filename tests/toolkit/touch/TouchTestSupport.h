// Touchable nodes in a running scene, touched through the engine's dispatcher,
// with a listener that records every event in order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "toolkit/KQSprite.h"
#include "toolkit/ToolkitTest.h"

// Records touch callbacks as strings such as "click:3", the kind and the node's tag, and supplies
// a fixture that feeds touches to a running scene. A test makes a sprite with addSprite(), binds
// the log's handlers with listenClicks() or listenMoves(), puts the sprite in the scene with
// enter(), then sends touches and compares the log's events. The two allow flags are the answers
// the log gives when asked for permission, so a test can refuse a move.
class EventLog : public engine::Ref {
 public:
  bool init() { return true; }
  std::string nameOf(engine::Node* node) const { return node ? std::to_string(node->getTag()) : "?"; }
  void onClick(engine::Node* n, const engine::Touch&) { add("click", n); }
  void onDblClick(engine::Node* n, const engine::Touch&) { add("dblclick", n); }
  void onTouchAble(engine::Node* n, const engine::Touch&) { add("touchable", n); }
  bool onBeforeMoving(engine::Node* n, const engine::Touch&) {
    add("before", n);
    return allowBefore;
  }
  // The event is logged before the answer is given, so a refused move still shows as "will" and
  // still fills lastEvent. onMoving() writes the same field, so lastEvent holds whichever of the
  // two came last.
  bool onWillMoveTo(engine::Node* n, const KQTouchEvent& e) {
    add("will", n);
    lastEvent = e;
    return allowMove;
  }
  void onMoving(engine::Node* n, const KQTouchEvent& e) {
    add("moving", n);
    lastEvent = e;
  }
  void onMoveEnded(engine::Node* n, const KQTouchEvent&) { add("moveEnded", n); }
  void onTouchEnded(engine::Node* n, const KQTouchEvent&) { add("ended", n); }
  void onTouchCancelled(engine::Node* n, const KQTouchEvent&) { add("cancelled", n); }
  // The kind is read from the node's state at the moment of the call. A node that is no KQBase
  // counts as deselected.
  void onSelected(engine::Node* n) {
    KQBase* kq = KQBase::convertToKQBase(n);
    add(kq && kq->getIsSelected() ? "selected" : "deselected", n);
  }
  void add(const char* what, engine::Node* n) { events.push_back(std::string(what) + ":" + nameOf(n)); }
  // Events without the node names.
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const std::string& e : events) out.push_back(e.substr(0, e.find(':')));
    return out;
  }
  // Compares the whole kind, so count("click") does not take in "dblclick".
  int count(const std::string& kind) const {
    int n = 0;
    for (const std::string& k : kinds()) n += k == kind;
    return n;
  }

  std::vector<std::string> events;
  KQTouchEvent lastEvent;
  bool allowBefore = true;
  bool allowMove = true;
};

class TouchTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    log = engine::createDefault<EventLog>();
    scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
  }
  void TearDown() override {
    log = nullptr;
    ToolkitTest::TearDown();
  }
  // A 100 x 100 sprite, bottom-left at `origin`, tagged `tag`, in the scene.
  KQSprite* addSprite(int tag, engine::Vec2 origin = {100, 100}) {
    // The sprite has no parent yet when it is returned; enter() adds it to the scene.
    KQSprite* sprite = KQSprite::create();
    sprite->setContentSize({100, 100});
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(origin);
    sprite->setTag(tag);
    return sprite;
  }
  // Installs the click and drag handlers, then puts the node in the scene.
  void enter(KQSprite* sprite, int z = 0) { scene->addChild(sprite, z, sprite->getTag()); }
  void listenClicks(KQBase* kq, bool doubleClick = false) {
    kq->setOnClick(log.get(), &EventLog::onClick);
    if (doubleClick) kq->setOnDblClick(log.get(), &EventLog::onDblClick);
    kq->setOnTouchEnded(log.get(), &EventLog::onTouchEnded);
  }
  void listenMoves(KQBase* kq) {
    kq->setOnMoving(log.get(), &EventLog::onMoving);
    kq->setOnMoveEnded(log.get(), &EventLog::onMoveEnded);
    kq->setOnTouchEnded(log.get(), &EventLog::onTouchEnded);
  }
  // One jump straight to `to`; the helper runs no frame between the three calls.
  void drag(engine::Vec2 from, engine::Vec2 to, int id = 1) {
    touches().handleTouchBegan(id, from);
    touches().handleTouchMoved(id, to);
    touches().handleTouchEnded(id, to);
  }

  engine::RefPtr<EventLog> log;
  engine::Scene* scene = nullptr;
};
