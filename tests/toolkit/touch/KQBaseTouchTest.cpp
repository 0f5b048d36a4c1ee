/*
 * Tests how a KQBase node turns raw touches into clicks, drags, selection and its pressed look.
 * Touches enter through touches() as began, moved and ended or cancelled calls, or through the
 * tap() and drag() shorthands, and handlers write to the shared EventLog, whose entries read
 * "kind:number" with the sprite's number. The manual clock decides what counts as a double click.
 * KQBase::globalMovingTouchId is shared by all nodes and must be back at -1 once a tracked touch
 * is let go, or it would block later touches. Loops over cases therefore remove their sprite
 * before the next round.
 */
#include <gtest/gtest.h>

#include "toolkit/touch/TouchTestSupport.h"

namespace {

using Kinds = std::vector<std::string>;

class KQBaseTouchTest : public TouchTest {};

// Exactly 15 points already lie outside the zone. What decides is where the finger lifts, not how
// far it wandered, so the third case still clicks after coming back. The "ended" event arrives
// either way.
TEST_F(KQBaseTouchTest, AClickStaysWithinFifteenPointsOfItsStart) {
  const struct {
    engine::Vec2 wander;  // furthest point the finger reaches
    engine::Vec2 end;
    bool click;
  } cases[] = {
      {{164.9f, 150}, {150, 150}, true},   // 14.9 points and back
      {{150, 165}, {150, 165}, false},     // 15 points on y and stays
      {{165, 150}, {150, 150}, true},      // leaves the zone, comes back
      {{150, 150}, {150, 150}, true},
  };
  for (const auto& c : cases) {
    KQSprite* sprite = addSprite(1);
    listenClicks(sprite);
    enter(sprite);
    log->events.clear();
    touches().handleTouchBegan(1, {150, 150});
    touches().handleTouchMoved(1, c.wander);
    touches().handleTouchMoved(1, c.end);
    touches().handleTouchEnded(1, c.end);
    EXPECT_EQ(log->count("click"), c.click ? 1 : 0) << c.wander.x << "," << c.wander.y;
    EXPECT_EQ(log->count("ended"), 1);
    sprite->removeFromParent();
  }
}

// The limit is inclusive: a gap of 250 ms pairs the clicks and 251 does not. Without a
// double-click handler the second tap stays an ordinary click however short the gap.
TEST_F(KQBaseTouchTest, DoubleClickNeedsTheSecondClickWithin250Milliseconds) {
  const struct {
    int64_t gap;
    bool doubleHandler;
    Kinds clicks;
  } cases[] = {
      {250, true, {"click", "dblclick"}},
      {251, true, {"click", "click"}},
      {100, false, {"click", "click"}},
  };
  for (const auto& c : cases) {
    KQSprite* sprite = addSprite(1);
    sprite->setOnClick(log.get(), &EventLog::onClick);
    if (c.doubleHandler) sprite->setOnDblClick(log.get(), &EventLog::onDblClick);
    enter(sprite);
    log->events.clear();
    // Starts well beyond 250 ms, so the first tap cannot pair with anything earlier.
    clock.advance(1000);
    tap({150, 150});
    clock.advance(c.gap);
    tap({150, 150});
    EXPECT_EQ(log->kinds(), c.clicks) << c.gap;
    sprite->removeFromParent();
  }
}

// Each click measures from the click before it, double or not.
TEST_F(KQBaseTouchTest, ATripleTapGivesTwoDoubleClicks) {
  // The taps are 200 ms apart: the third comes 400 ms after the first but only 200 after the
  // second, which is why it counts as double too.
  KQSprite* sprite = addSprite(1);
  sprite->setOnClick(log.get(), &EventLog::onClick);
  sprite->setOnDblClick(log.get(), &EventLog::onDblClick);
  enter(sprite);
  clock.advance(1000);
  for (int i = 0; i < 3; ++i) {
    tap({150, 150});
    clock.advance(200);
  }
  EXPECT_EQ(log->kinds(), (Kinds{"click", "dblclick", "dblclick"}));
}

TEST_F(KQBaseTouchTest, ASecondFingerIsRefusedWhileAnotherNodeTracksATouch) {
  KQSprite* a = addSprite(1, {0, 0});
  KQSprite* b = addSprite(2, {200, 0});
  listenClicks(a);
  listenClicks(b);
  enter(a);
  enter(b);
  // Finger 1 stays down on a and holds the shared touch id, so b, exclusive unless told otherwise,
  // refuses finger 2.
  touches().handleTouchBegan(1, {50, 50});
  tap({250, 50}, 2);
  EXPECT_EQ(log->count("click"), 0);
  b->exclusiveTouch = false;
  tap({250, 50}, 2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"click:2", "ended:2"}));
  touches().handleTouchEnded(1, {50, 50});
  EXPECT_EQ(log->events.back(), "ended:1");
  EXPECT_EQ(KQBase::globalMovingTouchId, -1);
  b->exclusiveTouch = true;
  clock.advance(1000);
  // The finger is 3 but the logged number is 2, since entries carry the sprite's number and not
  // the touch id.
  tap({250, 50}, 3);
  EXPECT_EQ(log->events.back(), "ended:2") << "free again once the first finger lifts";
}

TEST_F(KQBaseTouchTest, ATapClicksAndADragEndsAMoveOnANodeThatDoesBoth) {
  KQSprite* sprite = addSprite(1);
  listenClicks(sprite);
  listenMoves(sprite);
  enter(sprite);
  tap({150, 150});
  EXPECT_EQ(log->kinds(), (Kinds{"click", "ended"}));
  log->events.clear();
  // Lifting 40 points from the start is outside the click zone, so no click is logged, and the
  // node follows by the same 40: 100 to 140 on x.
  drag({150, 150}, {190, 150});
  EXPECT_EQ(log->kinds(), (Kinds{"moving", "moveEnded", "ended"}));
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(140, 100));
}

// The drag of (300, -150) would take the node from (100, 100) to (400, -50). The limit bounds the
// node's position: x 50 to 150 and y 50 to 50 give (150, 50). A rectangle with only its height at
// zero still limits and pins y; the all-zero one means no limit.
TEST_F(KQBaseTouchTest, DragLimitsClampBothAxesUnlessTheRectangleIsEmpty) {
  const struct {
    engine::Rect limit;
    engine::Vec2 expected;
  } cases[] = {
      {{0, 0, 0, 0}, {400, -50}},
      {{50, 50, 100, 0}, {150, 50}},
      {{0, 0, 1000, 1000}, {400, 0}},
  };
  for (const auto& c : cases) {
    KQSprite* sprite = addSprite(1);
    listenMoves(sprite);
    sprite->setCustomizeMoveAbleRect(c.limit);
    enter(sprite);
    drag({150, 150}, {450, 0});
    EXPECT_EQ(sprite->getPosition(), c.expected) << c.limit.size.width;
    sprite->removeFromParent();
  }
}

TEST_F(KQBaseTouchTest, ARefusedMoveLeavesTheNodeAndSendsNoMovingEvent) {
  KQSprite* sprite = addSprite(1);
  listenMoves(sprite);
  sprite->setOnWillMoveTo(log.get(), &EventLog::onWillMoveTo);
  sprite->setRelativeMove(true);
  enter(sprite);
  // The will-move handler answers with allowMove. A refusal keeps the node in place and suppresses
  // "moving", but the touch stays tracked, so a later step can still move it.
  log->allowMove = false;
  touches().handleTouchBegan(1, {150, 150});
  touches().handleTouchMoved(1, {200, 150});
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 100));
  EXPECT_EQ(log->kinds(), (Kinds{"will"}));
  log->allowMove = true;
  touches().handleTouchMoved(1, {210, 150});
  // Measured from the finger's new place, not from where the refused step began.
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(110, 100));
  EXPECT_EQ(log->count("moving"), 1);
  touches().handleTouchEnded(1, {210, 150});
}

// Three steps of (30, 30), the middle one refused: an absolute drag still
// lands at start + the whole way, a relative one only adds the steps it took;
// a locked axis keeps the node's coordinate.
TEST_F(KQBaseTouchTest, DragsMeasureFromTheStartOrStepByStepOnTheEnabledAxes) {
  // Worked through for both axes from (100, 100): the absolute drag ends at 100 + 90 = 190, the
  // relative one at 100 + 30 + 30 = 160. afterRefusal shows that the refused step left the node at
  // 130 in both modes.
  const struct {
    bool relative, moveX, moveY;
    engine::Vec2 afterRefusal, end;
  } cases[] = {
      {false, true, true, {130, 130}, {190, 190}},
      {true, true, true, {130, 130}, {160, 160}},
      {false, true, false, {130, 100}, {190, 100}},
      {true, false, true, {100, 130}, {100, 160}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "relative " << c.relative << ", x " << c.moveX << ", y " << c.moveY);
    KQSprite* sprite = addSprite(1);
    listenMoves(sprite);
    sprite->setOnWillMoveTo(log.get(), &EventLog::onWillMoveTo);
    sprite->setRelativeMove(c.relative);
    sprite->moveX = c.moveX;
    sprite->moveY = c.moveY;
    enter(sprite);
    touches().handleTouchBegan(1, {150, 150});
    touches().handleTouchMoved(1, {180, 180});
    log->allowMove = false;
    touches().handleTouchMoved(1, {210, 210});
    EXPECT_EQ(sprite->getPosition(), c.afterRefusal);
    // Also leaves moves allowed for the next case, since the log is shared by the whole loop.
    log->allowMove = true;
    touches().handleTouchMoved(1, {240, 240});
    touches().handleTouchEnded(1, {240, 240});
    EXPECT_EQ(sprite->getPosition(), c.end);
    sprite->removeFromParent();
  }
}

// A refusal here comes before any position is worked out: neither "moving" nor a change of place
// follows, yet "moveEnded" is still sent when the finger lifts.
TEST_F(KQBaseTouchTest, BeforeMovingCanHoldTheNodeStill) {
  KQSprite* sprite = addSprite(1);
  listenMoves(sprite);
  sprite->setOnBeforeMoving(log.get(), &EventLog::onBeforeMoving);
  enter(sprite);
  log->allowBefore = false;
  drag({150, 150}, {250, 250});
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 100));
  EXPECT_EQ(log->kinds(), (Kinds{"before", "moveEnded", "ended"}));
}

// These sprites keep the default single selection, so selecting b first deselects a through the
// shared selected object. Handlers rely on this order: the old node's "deselected", the new one's
// "selected", then the click.
TEST_F(KQBaseTouchTest, SingleSelectionDeselectsThePreviousNodeFirst) {
  KQSprite* a = addSprite(1, {0, 0});
  KQSprite* b = addSprite(2, {200, 0});
  for (KQSprite* s : {a, b}) {
    s->toggleSelect = true;
    s->setOnClick(log.get(), &EventLog::onClick);
    s->setOnSelected(log.get(), &EventLog::onSelected);
    enter(s);
  }
  tap({50, 50});
  EXPECT_TRUE(a->getIsSelected());
  log->events.clear();
  clock.advance(1000);
  tap({250, 50});
  EXPECT_EQ(log->events, (std::vector<std::string>{"deselected:1", "selected:2", "click:2"}));
  EXPECT_FALSE(a->getIsSelected());
  EXPECT_EQ(KQBase::getToggleSelectedObj(), b);
}

// With singleSelect off, nodes keep their selection independently, and a click flips it before the
// click handler runs.
TEST_F(KQBaseTouchTest, ToggleClicksFlipTheSelectionAndADragAlwaysSelects) {
  KQSprite* a = addSprite(1, {0, 0});
  KQSprite* b = addSprite(2, {200, 0});
  KQSprite* dragged = addSprite(3, {0, 200});
  for (KQSprite* s : {a, b, dragged}) {
    s->toggleSelect = true;
    s->singleSelect = false;
    s->setOnSelected(log.get(), &EventLog::onSelected);
  }
  a->setOnClick(log.get(), &EventLog::onClick);
  b->setOnClick(log.get(), &EventLog::onClick);
  dragged->setOnMoving(log.get(), &EventLog::onMoving);
  for (KQSprite* s : {a, b, dragged}) enter(s);

  tap({50, 50});
  clock.advance(1000);
  tap({250, 50});
  EXPECT_TRUE(a->getIsSelected() && b->getIsSelected()) << "without single selection both stay selected";
  clock.advance(1000);
  tap({50, 50});
  EXPECT_FALSE(a->getIsSelected());
  EXPECT_EQ(log->events, (std::vector<std::string>{"selected:1", "click:1", "selected:2", "click:2", "deselected:1",
                                                   "click:1"}));
  // Two rounds are needed: if a drag flipped the selection like a click, the second round would
  // leave the node deselected.
  for (int round = 0; round < 2; ++round) {
    drag({50, 250}, {80, 300});
    EXPECT_TRUE(dragged->getIsSelected()) << "round " << round;
  }
}

// A cancel inside the click zone still counts as a click, so click handlers can run for touches
// the system took away. It also has to free the shared touch id.
TEST_F(KQBaseTouchTest, ACancelledTouchReportsCancelThenClickThenEnd) {
  KQSprite* sprite = addSprite(1);
  listenClicks(sprite);
  sprite->setOnTouchCancelled(log.get(), &EventLog::onTouchCancelled);
  enter(sprite);
  touches().handleTouchBegan(1, {150, 150});
  touches().handleTouchCancelled(1, {150, 150});
  EXPECT_EQ(log->kinds(), (Kinds{"cancelled", "click", "ended"}));
  EXPECT_EQ(KQBase::globalMovingTouchId, -1);
}

TEST_F(KQBaseTouchTest, HiddenDisabledAndMissedNodesGetNoEvents) {
  KQSprite* sprite = addSprite(1);
  listenClicks(sprite);
  sprite->setOnTouchAble(log.get(), &EventLog::onTouchAble);
  enter(sprite);
  tap({50, 50});  // outside
  sprite->enabled = false;
  tap({150, 150});
  sprite->enabled = true;
  scene->setVisible(false);  // an invisible ancestor
  tap({150, 150});
  // The touch-able handler is installed too, so an empty log shows that it is not even asked for
  // missed, disabled or hidden nodes.
  EXPECT_TRUE(log->events.empty());
  // Lets the node take touches although its parent is still hidden; now the touch-able handler is
  // asked first.
  sprite->setInvisibleTouchAble(true);
  tap({150, 150});
  EXPECT_EQ(log->kinds(), (Kinds{"touchable", "click", "ended"}));
}

TEST_F(KQBaseTouchTest, CustomTouchRectangleInNodeOrWorldSpace) {
  KQSprite* sprite = addSprite(1);
  listenClicks(sprite);
  enter(sprite);
  // With the sprite at (100, 100) this covers x 50 to 100 and y 100 to 200 in the world, so (80,
  // 150) hits although it lies beside the picture.
  sprite->setCustomizeTouchRect({-50, 0, 50, 100}, true);  // left of the picture, node space
  tap({80, 150});
  EXPECT_EQ(log->count("click"), 1);
  // World space ignores where the sprite stands: (10, 10) hits, while (150, 150), on the picture
  // itself, no longer does. The count therefore rises by one for two taps.
  sprite->setCustomizeTouchRect({0, 0, 20, 20}, false);  // world space
  clock.advance(1000);
  tap({10, 10});
  tap({150, 150});
  EXPECT_EQ(log->count("click"), 2);
  sprite->cancelCustomizeTouchRect();
  clock.advance(1000);
  tap({150, 150});
  EXPECT_EQ(log->count("click"), 3);
}

// Opacity and colour are changed on the press and must return to 255 and white whichever way the
// touch goes on: leaving the click zone, a refused move or a plain end.
TEST_F(KQBaseTouchTest, PressedLookAppliesWhileHeldAndGoesAway) {
  KQSprite* sprite = addSprite(1);
  listenClicks(sprite);
  enter(sprite);
  touches().handleTouchBegan(1, {150, 150});
  EXPECT_EQ(sprite->getOpacity(), 200);
  EXPECT_EQ(sprite->getColor(), (engine::Color3B{166, 166, 166}));
  touches().handleTouchMoved(1, {150, 180});  // out of the click zone: click-only loses the look
  EXPECT_EQ(sprite->getOpacity(), 255);
  touches().handleTouchEnded(1, {150, 180});
  EXPECT_EQ(sprite->getColor(), engine::Color3B::white());

  // A refused before-moving keeps the pressed look though the finger left the zone.
  sprite->setOnBeforeMoving(log.get(), &EventLog::onBeforeMoving);
  log->allowBefore = false;
  touches().handleTouchBegan(1, {150, 150});
  touches().handleTouchMoved(1, {150, 180});
  EXPECT_EQ(sprite->getOpacity(), 200);
  EXPECT_EQ(sprite->getColor(), (engine::Color3B{166, 166, 166}));
  touches().handleTouchEnded(1, {150, 180});
  EXPECT_EQ(sprite->getOpacity(), 255) << "the end still restores the look";

  sprite->noClickMoveEffect();
  touches().handleTouchBegan(1, {150, 150});
  EXPECT_EQ(sprite->getOpacity(), 255);
  touches().handleTouchEnded(1, {150, 150});
  // Brings the effect back with a selected opacity of 180, not the 200 seen in the first press.
  sprite->defaultClickMoveEffect();
  EXPECT_EQ(sprite->selectedOpacity, 180);
}

// Offsets are measured from different points. At x 190 the start at 150 gives 40, the farthest
// point 230 gives a largest offset of 80, and the previous point 230 gives -40. The duration is 40
// because the clock moved only once.
TEST_F(KQBaseTouchTest, DragEventCarriesOffsetsDirectionTurnsAndDuration) {
  KQSprite* sprite = addSprite(1);
  listenMoves(sprite);
  enter(sprite);
  touches().handleTouchBegan(1, {150, 150});
  clock.advance(40);
  touches().handleTouchMoved(1, {200, 150});  // right
  touches().handleTouchMoved(1, {230, 150});  // right
  touches().handleTouchMoved(1, {190, 150});  // turns left at 230
  const KQTouchEvent& e = log->lastEvent;
  EXPECT_EQ(e.offsetFromStart, engine::Vec2(40, 0));
  EXPECT_EQ(e.offsetFromStartInWorld, engine::Vec2(40, 0));
  EXPECT_EQ(e.largestOffset, engine::Vec2(80, 0));
  EXPECT_EQ(e.offsetFromLast, engine::Vec2(-40, 0));
  EXPECT_EQ(e.duration, 40);
  // From the turn at 230 to 180 makes -50; measuring from the previous point would give -10.
  touches().handleTouchMoved(1, {180, 150});
  EXPECT_EQ(log->lastEvent.offsetFromTurn, engine::Vec2(-50, 0));
  touches().handleTouchEnded(1, {180, 150});
}

// A node that leaves while tracking a touch must give back the shared touch id, or exclusive nodes
// would go on refusing new touches.
TEST_F(KQBaseTouchTest, NodesLeavingTheSceneOrDyingLetGoOfTheirTouch) {
  KQSprite* sprite = addSprite(1);
  listenMoves(sprite);
  enter(sprite);
  touches().handleTouchBegan(1, {150, 150});
  EXPECT_EQ(KQBase::globalMovingTouchId, 1);
  EXPECT_TRUE(sprite->isRegistered());
  sprite->removeFromParent();
  EXPECT_EQ(KQBase::globalMovingTouchId, -1);
  EXPECT_FALSE(touches().isRegistered(sprite));

  // With automatic registration off a node stays registered on exit, but
  // it is let go when it is thrown away.
  engine::RefPtr<KQSprite> kept = addSprite(2);
  listenMoves(kept.get());
  kept->setAutoRegisterTouchDelegate(false, false);
  kept->addTouchDelegate();
  enter(kept.get());
  touches().handleTouchBegan(2, {150, 150});
  EXPECT_EQ(KQBase::globalMovingTouchId, 2);
  // The false skips the cleanup, so the registration survives until cleanup() is called below. The
  // RefPtr keeps the node alive once it has no parent.
  kept->removeFromParent(false);
  EXPECT_TRUE(touches().isRegistered(kept.get()));
  kept->cleanup();
  EXPECT_FALSE(touches().isRegistered(kept.get()));
  EXPECT_EQ(KQBase::globalMovingTouchId, -1);
}

// The smaller number goes first, so "high" with -10 beats the default 0 and swallows the tap
// before "low" sees it. Exclusive touch is off so that priority alone decides.
TEST_F(KQBaseTouchTest, TouchPriorityDecidesWhoClaimsASwallowedTouch) {
  KQSprite* low = addSprite(1);
  KQSprite* high = addSprite(2);
  for (KQSprite* s : {low, high}) {
    s->swallowTouches = true;
    s->exclusiveTouch = false;
    s->setOnClick(log.get(), &EventLog::onClick);
  }
  high->touchPriority = -10;
  enter(low);
  enter(high);
  tap({150, 150});
  EXPECT_EQ(log->events, std::vector<std::string>{"click:2"});
  // The node is already registered here, so its place in the order has to change as well as its
  // number; -20 now comes before -10.
  low->setNewTouchPriority(-20);
  clock.advance(1000);
  tap({150, 150});
  EXPECT_EQ(log->events.back(), "click:1");
}

}  // namespace
