// Scroll layers in a running scene, dragged and flung through the touch
// dispatcher with the fake clock timing the gestures, and a listener that
// records the strip's handler calls.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ToolkitGLTest.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQVScrollLayer.h"

class StripListener : public engine::Ref {
 public:
  bool init() { return true; }
  void onItemClick(engine::Node* item, const engine::Touch&) { events.push_back("click:" + std::to_string(item->getTag())); }
  void onButton(engine::Node* button, const engine::Touch&) { events.push_back("button:" + std::to_string(button->getTag())); }
  void onPageChange(KQScrollLayer*, int page, int old) {
    events.push_back("page:" + std::to_string(page) + "<" + std::to_string(old));
  }
  void onStopped(KQScrollLayer* strip) {
    events.push_back("stopped");
    stoppedAt.push_back(strip->getPosition());
  }
  bool onDragBegan(engine::Node* item, const engine::Touch&) {
    events.push_back("dragBegan:" + std::to_string(item->getTag()));
    return allowDrag;
  }
  void onDragMoving(engine::Node* item, const KQTouchEvent&) { events.push_back("dragMoving:" + std::to_string(item->getTag())); }
  void onDragEnded(engine::Node* item, const KQTouchEvent&) { events.push_back("dragEnded:" + std::to_string(item->getTag())); }
  bool onWillMoveTo(engine::Node*, const KQTouchEvent& event) {
    proposed.push_back(event.position);
    return true;
  }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }

  std::vector<std::string> events;
  std::vector<engine::Vec2> stoppedAt;
  std::vector<engine::Vec2> proposed;
  bool allowDrag = true;
};

class ScrollTest : public ToolkitGLTest {
 protected:
  // The strips' window: 590 wide, as in the rooms.
  static constexpr engine::Rect WINDOW{100, 300, 590, 100};

  void SetUp() override {
    ToolkitGLTest::SetUp();
    listener = engine::createDefault<StripListener>();
    scene = engine::Director::shared().getRunningScene();
  }
  void TearDown() override {
    listener = nullptr;
    ToolkitGLTest::TearDown();
  }
  // `count` touchable 100 x 80 items, each taking `extent` points of the strip.
  static KQScrollItemList plainItems(int count, float extent) {
    KQScrollItemList items;
    for (int i = 0; i < count; ++i) {
      KQSprite* sprite = KQSprite::create();
      sprite->setContentSize({100, 80});
      sprite->setPosition(0, 350);
      items.pushBack(KQScrollItem::create(sprite, extent, extent));
    }
    return items;
  }
  // A strip built from `items` and put in the scene (which shows its first page).
  template <class Strip>
  Strip* addStrip(const KQScrollItemList& items, bool pageMode = true, bool itemSelectMode = false,
                  engine::Rect window = WINDOW, bool drag = false) {
    Strip* strip = Strip::create();
    strip->pageMode = pageMode;
    strip->itemSelectMode = itemSelectMode;
    strip->initWithItems(&items, KQScrollLayerDef{.scrollRect = window, .clickAble = true, .clip = true, .drag = drag},
                         listener.get(), &StripListener::onItemClick);
    strip->setOnPageChange(listener.get(), &StripListener::onPageChange);
    strip->setOnScrollStoped(listener.get(), &StripListener::onStopped);
    scene->addChild(strip);
    listener->events.clear();
    listener->stoppedAt.clear();
    return strip;
  }
  // A straight drag in `steps` moves lasting `ms` in all.
  void drag(engine::Vec2 from, engine::Vec2 to, int64_t ms, int steps = 4, int id = 1) {
    touches().handleTouchBegan(id, from);
    for (int i = 1; i <= steps; ++i) {
      clock.advance(ms / steps);
      touches().handleTouchMoved(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    touches().handleTouchEnded(id, to);
  }

  engine::RefPtr<StripListener> listener;
  engine::Scene* scene = nullptr;
};
