// The wheel turned by real touches through the dispatcher, with the fake
// clock timing the releases, and clicked items turned into place.
#include "toolkit/widgets/KQWheelLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Geometry.h"
#include "toolkit/touch/TouchTestSupport.h"

namespace {

constexpr float PI = 3.14159265f;
// The wheel stands at the window centre; its arms turn about it.
const engine::Vec2 CENTRE{384, 512};
// Contents sit this far out on their arms; touches that turn the wheel stay
// well inside, off the contents.
constexpr float ARM_RADIUS = 250;
constexpr float TOUCH_RADIUS = 80;

engine::Vec2 around(float directionDegrees, float radius = TOUCH_RADIUS) {
  const float r = directionDegrees * PI / 180;
  return {CENTRE.x + radius * std::cos(r), CENTRE.y + radius * std::sin(r)};
}

class KQWheelLayerTest : public TouchTest {
 protected:
  // A wheel of `count` arms `step` degrees apart, in the scene.
  KQWheelLayer* makeWheel(int count, float step) {
    wheel = KQWheelLayer::create();
    std::vector<KQWheelItem*> items;
    for (int i = 0; i < count; ++i) {
      KQLayer* arm = KQLayer::create();
      KQSprite* content = KQSprite::create();
      content->setContentSize({60, 60});
      content->setPosition({arm->getContentSize().width / 2 + ARM_RADIUS, arm->getContentSize().height / 2});
      arm->addChild(content);
      contents.push_back(content);
      items.push_back(KQWheelItem::create(arm, content));
    }
    wheel->initWithItems(items, step, 180, {100, 110, 120}, 50);
    wheel->setPosition(CENTRE);
    scene->addChild(wheel);
    return wheel;
  }
  // Presses at `from`, moves to `to` after `ms` milliseconds and lifts there.
  void turn(engine::Vec2 from, engine::Vec2 to, int64_t ms) {
    touches().handleTouchBegan(1, from);
    clock.advance(ms);
    touches().handleTouchMoved(1, to);
    touches().handleTouchEnded(1, to);
  }

  KQWheelLayer* wheel = nullptr;
  std::vector<KQSprite*> contents;
};

TEST_F(KQWheelLayerTest, ItemsAreLaidOutOnArmsStepDegreesApart) {
  makeWheel(12, 30);
  EXPECT_EQ(wheel->getItemCount(), 12);
  EXPECT_EQ(wheel->getContentSize(), engine::Director::shared().getWinSize());
  for (int i = 0; i < 12; ++i) {
    KQLayer* arm = wheel->getItem(i)->getLayer();
    EXPECT_FLOAT_EQ(arm->getRotation(), -90 + i * 30.f) << i;
    EXPECT_EQ(arm->getTag(), i);
    EXPECT_EQ(contents[i]->getTag(), i);
    EXPECT_EQ(contents[i]->selectedOpacity, 180);
    EXPECT_EQ(contents[i]->getSavedPosition(), contents[i]->getPosition());
    // At rotation 0 the arms from -270 to 90 degrees show.
    EXPECT_EQ(arm->isVisible(), -90 + i * 30 <= 90) << i;
    EXPECT_EQ(contents[i]->isVisible(), arm->isVisible()) << i;
  }
  EXPECT_EQ(wheel->getItem(12), nullptr);
  EXPECT_EQ(wheel->getItem(-1), nullptr);

  wheel->rotateTo(-120, false, 0);
  EXPECT_FLOAT_EQ(wheel->getRotation(), -120);
  EXPECT_TRUE(wheel->getItem(10)->getLayer()->isVisible());   // 210 <= 120 + 90
  EXPECT_FALSE(wheel->getItem(11)->getLayer()->isVisible());  // 240
}

TEST_F(KQWheelLayerTest, AnglesGrowClockwiseAndRotationsKeepTheirSign) {
  makeWheel(3, 30);
  EXPECT_NEAR(wheel->getWheelLayerPointDegree(around(0)), 360, 1e-3);
  EXPECT_NEAR(wheel->getWheelLayerPointDegree(around(90)), 270, 1e-3);
  EXPECT_NEAR(wheel->getWheelLayerPointDegree(around(180)), 180, 1e-3);
  EXPECT_NEAR(wheel->getWheelLayerPointDegree(around(270)), 90, 1e-3);
  EXPECT_FLOAT_EQ(KQWheelLayer::normalRotate(-370), -10);
  EXPECT_FLOAT_EQ(KQWheelLayer::normalRotate(725), 5);
  EXPECT_FLOAT_EQ(KQWheelLayer::normalRotate(-120), -120);
}

TEST_F(KQWheelLayerTest, DragTurnsTheWheelWithoutMovingIt) {
  makeWheel(5, 30);
  touches().handleTouchBegan(1, around(90));
  touches().handleTouchMoved(1, around(130));  // 40 degrees anticlockwise
  EXPECT_NEAR(wheel->getCurrentRotate(), -40, 1e-3);
  EXPECT_NEAR(wheel->getRotation(), -40, 1e-3);
  EXPECT_EQ(wheel->getPosition(), CENTRE);
  touches().handleTouchEnded(1, around(130));
}

TEST_F(KQWheelLayerTest, SlowReleaseSettlesOnAWholeDegreeWithinTheTurnLimits) {
  makeWheel(5, 30);  // turns between -120 and 0
  const struct {
    float turn;     // degrees, clockwise positive
    float settled;
  } cases[] = {{-131.7f, -120}, {12, 0}, {-47.6f, -47}};
  for (const auto& c : cases) {
    wheel->rotateTo(0, false, 0);
    turn(around(90), around(90 - c.turn), 400);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), c.settled) << c.turn;
    runFor(0.1f);
    EXPECT_NE(wheel->getRotation(), c.settled) << "still turning after 0.1 s, " << c.turn;
    runFor(0.15f);
    EXPECT_NEAR(wheel->getRotation(), c.settled, 1e-3) << "settled in 0.2 s, " << c.turn;
  }
}

TEST_F(KQWheelLayerTest, FlickAddsOffsetPerMillisecondTimesTwenty) {
  makeWheel(5, 30);
  wheel->rotateTo(-90, false, 0);
  // 60 points rightwards above the centre in 100 ms: the touch's angle turns
  // the wheel by atan(60 / 80) = 36.87 degrees, and the flick adds 12.
  const engine::Vec2 from = around(90);
  const engine::Vec2 to{from.x + 60, from.y};
  turn(from, to, 100);
  EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -41);  // whole part of -90 + 36.87 + 12
  runFor(0.35f);
  EXPECT_NEAR(wheel->getRotation(), -41, 1e-3);

  // The same move taking 300 ms is no flick.
  wheel->rotateTo(-90, false, 0);
  turn(from, to, 300);
  EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -53);
  // Nor is one of 30 points.
  wheel->rotateTo(-90, false, 0);
  turn(from, {from.x + 30, from.y}, 100);
  EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), std::trunc(-90 + std::atan2(30.f, 80.f) * 180 / PI));
}

TEST_F(KQWheelLayerTest, FlickReleasedInTheSameMillisecondAddsNothing) {
  makeWheel(5, 30);
  wheel->rotateTo(-90, false, 0);
  const engine::Vec2 from = around(90);
  turn(from, {from.x + 60, from.y}, 0);
  EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -53);
}

TEST_F(KQWheelLayerTest, ClickedItemTurnsIntoPlaceAndSlidesOut) {
  makeWheel(5, 30);
  wheel->setOnClick(log.get(), &EventLog::onClick);
  const engine::Vec2 saved3 = contents[3]->getSavedPosition();
  // Item 3 points right (arm rotation 0).
  tap({CENTRE.x + ARM_RADIUS, CENTRE.y});
  EXPECT_EQ(log->events, std::vector<std::string>{"click:3"});
  EXPECT_EQ(wheel->getSelectedItem(), 3);
  EXPECT_EQ(wheel->getPrevSelectedItem(), -1);
  EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -90);
  runFor(0.35f);
  EXPECT_NEAR(wheel->getRotation(), -90, 1e-3);
  EXPECT_NEAR(contents[3]->getPosition().x, saved3.x + 50, 1e-3);
  EXPECT_NEAR(contents[3]->getPosition().y, saved3.y, 1e-3);

  // Item 1 now points up too far for the finger; select it directly.
  wheel->setSelectedItem(1);
  EXPECT_EQ(wheel->getPrevSelectedItem(), 3);
  EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -30);
  runFor(0.35f);
  EXPECT_EQ(contents[3]->getPosition(), saved3);
  EXPECT_NEAR(contents[1]->getPosition().x, contents[1]->getSavedPosition().x + 50, 1e-3);
}

TEST_F(KQWheelLayerTest, QuickReselectionLeavesThePreviousContentAtHome) {
  makeWheel(5, 30);
  wheel->setSelectedItem(2);
  runFor(0.05f);  // item 2 is still sliding out
  wheel->setSelectedItem(4);
  runFor(0.5f);
  EXPECT_EQ(contents[2]->getPosition(), contents[2]->getSavedPosition());
}

TEST_F(KQWheelLayerTest, OutOfRangeSelectionOnlyDeselects) {
  makeWheel(3, 30);
  wheel->setSelectedItem(1);
  wheel->setSelectedItem(7);
  EXPECT_EQ(wheel->getSelectedItem(), 7);
  EXPECT_EQ(wheel->getPrevSelectedItem(), 1);
  EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -30);
  runFor(0.5f);
  EXPECT_EQ(contents[1]->getPosition(), contents[1]->getSavedPosition());
}

TEST_F(KQWheelLayerTest, NullClickTargetKeepsTheTargetAndReplacesTheHandler) {
  makeWheel(5, 30);
  wheel->setOnClick(log.get(), &EventLog::onClick);
  wheel->setOnClick<EventLog>(nullptr, &EventLog::onDblClick);
  tap({CENTRE.x + ARM_RADIUS, CENTRE.y});
  EXPECT_EQ(log->events, std::vector<std::string>{"dblclick:3"});
}

}  // namespace
