/*
 * Tests for what a KQBase node keeps besides its touch tracking (saved transforms, enabled flag,
 * handlers, copied settings) and for the KQ actions that run on nodes. A typical test adds a
 * sprite, puts it in the scene with enter(), lets runFor() or tap() drive it, and reads the result
 * from the node or from the fixture's EventLog. Timed checks look at moments before, between and
 * after the steps of a sequence. Ownership is checked through weak references, which read null
 * once the last owner lets go.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/actions/CallFunc.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "toolkit/KQInstantActions.h"
#include "toolkit/touch/TouchTestSupport.h"

namespace {

class KQBasePropertiesTest : public TouchTest {};

// The z-order 3 given to enter() is what must come back, so a plain reset to 0 would fail.
TEST_F(KQBasePropertiesTest, SavedStateRestoresAtOnceOrOverTime) {
  KQSprite* sprite = addSprite(1);
  enter(sprite, 3);
  sprite->saveCurrentPosition();
  sprite->saveCurrentScale();
  sprite->saveCurrentRotate();
  sprite->saveCurrentZOrder();
  sprite->setPosition(500, 500);
  sprite->setScale(2, 3);
  sprite->setRotation(90);
  sprite->setZOrder(9);
  sprite->restoreSavedScale();
  sprite->restoreSavedRotate();
  sprite->restoreSavedZOrder();
  EXPECT_EQ(sprite->getScaleY(), 1);
  EXPECT_EQ(sprite->getRotation(), 0);
  EXPECT_EQ(sprite->getZOrder(), 3);
  // With a duration the restore is an action: the position is unchanged right after the call and
  // reaches (100, 100) only as frames run. 0.6 seconds leaves a margin over the 0.5 of the move.
  sprite->restoreSavedPosition(0.5f);
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(500, 500));
  runFor(0.6f);
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 100));
}

// The true arguments carry the save, the change and the restore down to the child, so its flag is
// switched off and back on through the parent alone.
TEST_F(KQBasePropertiesTest, EnabledStateIsSavedAndRestoredThroughChildren) {
  KQSprite* parent = addSprite(1);
  KQSprite* child = addSprite(2);
  parent->addChild(child);
  parent->saveCurrentEnabled(true);
  parent->setEnabled(false, true);
  EXPECT_FALSE(child->isEnabled());
  parent->restoreSavedEnabled(true);
  EXPECT_TRUE(child->isEnabled());
  EXPECT_TRUE(parent->isEnabled());
}

// A handler given with a null target binds to the target already installed, which is why the tap
// also logs "ended" on log. The null call must not switch on moveAble either, even when the
// handler is a moving one. The casts are needed because a bare nullptr carries no target class.
TEST_F(KQBasePropertiesTest, HandlersShareOneTargetAndANullTargetKeepsIt) {
  KQSprite* sprite = addSprite(1);
  sprite->setOnClick(log.get(), &EventLog::onClick);
  EXPECT_TRUE(sprite->clickAble);
  sprite->setOnTouchEnded(static_cast<EventLog*>(nullptr), &EventLog::onTouchEnded);
  EXPECT_EQ(sprite->getHandlerTarget(), log.get());
  EXPECT_FALSE(sprite->moveAble) << "a null target does not make the node move-able";
  sprite->setOnMoving(static_cast<EventLog*>(nullptr), &EventLog::onMoving);
  EXPECT_FALSE(sprite->moveAble);
  enter(sprite);
  tap({150, 150});
  EXPECT_EQ(log->kinds(), (std::vector<std::string>{"click", "ended"}));
}

// Each handler is called on the target it was installed with (held weakly);
// a null target binds only to a current target of the handler's class.
TEST_F(KQBasePropertiesTest, HandlersStayWithTheirTargetAndStopWhenItIsGone) {
  // Unrelated to EventLog, so the current target cannot serve as its target.
  struct Stranger : engine::Ref {
    void onTouchEnded(engine::Node*, const KQTouchEvent&) { ADD_FAILURE() << "called on a target of another class"; }
  };
  KQSprite* sprite = addSprite(1);
  engine::RefPtr<EventLog> second = engine::createDefault<EventLog>();
  sprite->setOnClick(log.get(), &EventLog::onClick);
  sprite->setOnTouchEnded(second.get(), &EventLog::onTouchEnded);
  // The getter reports the target installed last, although the click handler still belongs to log.
  EXPECT_EQ(sprite->getHandlerTarget(), second.get());
  sprite->setOnTouchEnded(static_cast<Stranger*>(nullptr), &Stranger::onTouchEnded);
  enter(sprite);
  tap({150, 150});
  EXPECT_EQ(log->kinds(), (std::vector<std::string>{"click"}));
  EXPECT_TRUE(second->kinds().empty()) << "the stranger's handler replaced the touch-ended one, unbound";

  log->events.clear();
  sprite->setOnTouchEnded(second.get(), &EventLog::onTouchEnded);
  // This drops the test's own reference, and the drain releases what the pool still holds, so the
  // target is gone before the next tap.
  second = nullptr;  // the touch-ended listener goes; the click listener stays
  engine::AutoreleasePool::shared().drain();
  tap({150, 150});
  EXPECT_EQ(log->kinds(), (std::vector<std::string>{"click"}));
  // The getter follows the target installed last and reads null once that has died, even though
  // the click on log still works. It therefore does not tell whether a node has live handlers.
  EXPECT_EQ(sprite->getHandlerTarget(), nullptr);
}

// Without the last argument a copy takes position, rotation, selection mode, user tag and touch
// rectangle, but stays unclickable with priority 0 and no target. With it, the handlers and the
// touch priority come along too.
TEST_F(KQBasePropertiesTest, CopyingTakesHandlersAndSettingsOnlyWhenAskedForAll) {
  KQSprite* from = addSprite(1);
  from->setOnClick(log.get(), &EventLog::onClick);
  from->setPosition(10, 20);
  from->setRotation(30);
  from->touchPriority = -5;
  from->toggleSelect = true;
  from->setUserTag(7);
  from->setCustomizeTouchRect({0, 0, 5, 5}, true);

  KQSprite* some = KQSprite::create();
  KQBase::copyProperties(from, some, false);
  EXPECT_EQ(some->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(some->getRotation(), 30);
  EXPECT_TRUE(some->toggleSelect);
  EXPECT_EQ(some->getUserTag(), 7);
  EXPECT_EQ(some->getCustomizeTouchRect().size.width, 5);
  EXPECT_FALSE(some->clickAble);
  EXPECT_EQ(some->touchPriority, 0);
  EXPECT_EQ(some->getHandlerTarget(), nullptr);

  KQSprite* everything = KQSprite::create();
  KQBase::copyProperties(from, everything, true);
  EXPECT_TRUE(everything->clickAble);
  EXPECT_EQ(everything->touchPriority, -5);
  EXPECT_EQ(everything->getHandlerTarget(), log.get());
}

// A plain node and null both give -1, so callers need no null check before asking for the kind.
TEST_F(KQBasePropertiesTest, NodeKinds) {
  EXPECT_EQ(KQBase::nodeKQInstanceType(KQSprite::create()), 1);
  EXPECT_EQ(KQBase::nodeKQInstanceType(engine::Node::create()), -1);
  EXPECT_EQ(KQBase::nodeKQInstanceType(nullptr), -1);
  EXPECT_EQ(KQBase::convertToKQBase(engine::Node::create()), nullptr);
}

TEST_F(KQBasePropertiesTest, MoveInAndOutReturnTheNodeHome) {
  KQSprite* sprite = addSprite(1);
  enter(sprite);
  // The node is hidden at once and placed at home plus the offset: (100, 100) + (0, 300) = (100,
  // 400). Both times together make 0.3 seconds, well inside the 0.5 that run next.
  sprite->runActionMoveIn(0.2f, {0, 300}, 0.1f);
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 400));
  runFor(0.5f);
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 100));
  // Moving out ends hidden but back at (100, 100), not at the offset place (400, 100), so the node
  // can be shown again without being repositioned.
  sprite->runActionMoveOut(0.2f, {300, 0});
  runFor(0.5f);
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 100));
}

// The minimum can be drawn and the maximum cannot. Equal bounds give exactly that value, and (2,
// 1) gives 2.
TEST_F(KQBasePropertiesTest, RandomDelayStaysInItsRangeAndIsDrawnAgainEachRound) {
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(KQActionDelayTimeRandom::create(1, 1)->duration(), 1.0f);
    const float d = KQActionDelayTimeRandom::create(0.5f, 2)->duration();
    EXPECT_GE(d, 0.5f);
    EXPECT_LT(d, 2.0f);
    EXPECT_EQ(KQActionDelayTimeRandom::create(2, 1)->duration(), 2.0f) << "an inverted range waits the minimum";
  }
  KQActionDelayTimeRandom* delay = KQActionDelayTimeRandom::create(0, 1);
  std::set<float> seen;
  for (int i = 0; i < 20; ++i) {
    delay->refreshDuration();
    seen.insert(delay->duration());
  }
  // One repeated value in 20 draws would mean that refreshDuration() keeps the first draw.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(KQBasePropertiesTest, RemoveAfterAMoveReleasesTheNode) {
  // Only a weak reference is kept, so the scene is the node's last owner and removal must destroy
  // it.
  engine::WeakRef<KQSprite> watch = addSprite(1);
  enter(watch.get());
  watch->runAction(engine::Sequence::create({engine::MoveTo::create(0.2f, {0, 0}), KQActionRemove::create()}));
  runFor(0.1f);
  ASSERT_TRUE(watch.get());
  EXPECT_NE(watch->getParent(), nullptr);
  runFor(0.3f);
  EXPECT_EQ(watch.get(), nullptr) << "nothing else held it";
}

// The actions fire at 0.1 seconds and a second delay keeps the sequence running to 0.2. The check
// at 0.15 thus sees their effects while the sequence still holds the hidden node, and the one at
// 0.35 sees it released.
TEST_F(KQBasePropertiesTest, InstantActionsActOnTheirNodesAndIgnoreOthers) {
  KQSprite* sprite = addSprite(1);
  enter(sprite);
  engine::WeakRef<engine::Node> other = engine::Node::create();
  engine::Node* plain = engine::Node::create();
  scene->addChild(plain);
  sprite->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), KQActionHide::create(other.get()),
                                              KQActionSetZOrder::create(4), KQActionSetEnabled::create(false, false),
                                              KQActionSetUserTag::create(2.5f), engine::DelayTime::create(0.1f)}));
  // A plain node has no enabled flag or user tag of the KQ kind; running these actions on it must
  // simply do no harm.
  plain->runAction(engine::Sequence::create({KQActionSetEnabled::create(false, true), KQActionSetUserTag::create(1)}));
  runFor(0.15f);
  ASSERT_TRUE(other.get()) << "the hide action keeps its node alive";
  EXPECT_FALSE(other->isVisible());
  EXPECT_EQ(sprite->getZOrder(), 4);
  EXPECT_FALSE(sprite->isEnabled());
  EXPECT_EQ(sprite->getUserTag(), 2.5f);
  runFor(0.2f);
  EXPECT_EQ(other.get(), nullptr) << "released with the finished action";
}

TEST_F(KQBasePropertiesTest, ShowStopEffectAndACopiedRemoveAct) {
  KQUtils::addEffect("sound/loop.mp3");
  // The effect is played by its file name without folder and extension.
  const int loop = KQUtils::playEffect("loop", true);
  ASSERT_GT(loop, 0);
  ASSERT_EQ(audio.liveEffects().count(loop), 1u);
  engine::WeakRef<engine::Node> other = engine::Node::create();
  other->setVisible(false);
  KQSprite* sprite = addSprite(1);
  enter(sprite);
  engine::WeakRef<KQSprite> doomed = addSprite(2);
  enter(doomed.get());
  engine::RefPtr<KQActionRemove> remove = KQActionRemove::create();
  // The copy does the removing, while the original stays in its RefPtr and is never run.
  engine::Action* copy = remove->clone();
  ASSERT_NE(dynamic_cast<KQActionRemove*>(copy), nullptr);
  doomed->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), static_cast<KQActionRemove*>(copy)}));
  sprite->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), KQActionShow::create(other.get()),
                                              KQActionStopEffect::create(static_cast<unsigned>(loop)),
                                              engine::DelayTime::create(0.1f)}));
  // Before the 0.1 second delay is over nothing has happened yet. The next check, at 0.15, falls
  // between the two delays, and the last one, at 0.35, after the whole sequence.
  runFor(0.05f);
  ASSERT_TRUE(other.get()) << "the show action keeps its node alive";
  EXPECT_FALSE(other->isVisible());
  runFor(0.1f);
  EXPECT_TRUE(other->isVisible());
  EXPECT_EQ(audio.liveEffects().count(loop), 0u) << "the looping effect was stopped";
  EXPECT_EQ(doomed.get(), nullptr) << "the copy removed its node";
  runFor(0.2f);
  EXPECT_EQ(other.get(), nullptr) << "released with the finished action";
}

}  // namespace

namespace {

TEST_F(KQBasePropertiesTest, ARepeatedRandomDelayWaitsADifferentTimeEachRound) {
  // Each round of (random wait, count) records when it ended.
  class Rounds : public engine::Ref {
   public:
    bool init() { return true; }
    void onRound() { ends.push_back(KQUtils::millisecond()); }
    std::vector<int64_t> ends;
  };
  engine::RefPtr<Rounds> rounds = engine::createDefault<Rounds>();
  KQSprite* sprite = addSprite(1);
  enter(sprite);
  // A fixed seed makes the std::rand sequence the same on each run.
  std::srand(7);
  sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {KQActionDelayTimeRandom::create(0.1f, 0.5f), engine::CallFunc::create(rounds.get(), &Rounds::onRound)})));
  // 240 frames of 16 ms are 3840 ms. With waits of 300 ms on average that gives about 12 rounds,
  // against the 8 required below.
  for (int frame = 0; frame < 60 * 4; ++frame) {
    clock.advance(16);
    nextFrame();
  }
  ASSERT_GE(rounds->ends.size(), 8u);
  std::set<int64_t> waits;
  for (size_t i = 1; i < rounds->ends.size(); ++i) {
    const int64_t wait = rounds->ends[i] - rounds->ends[i - 1];
    // A round can only end on a frame, so a measured wait may be off by up to one 16 ms frame; 17
    // allows for that.
    EXPECT_GE(wait, 100 - 17) << "round " << i;
    EXPECT_LE(wait, 500 + 17) << "round " << i;
    // Waits are grouped in steps of 20 ms. A constant wait seen through 16 ms frames could fall
    // into two neighbouring groups, such as 288 and 304 in groups 14 and 15, so more than two
    // groups are needed to prove new draws.
    waits.insert(wait / 20);
  }
  EXPECT_GT(waits.size(), 2u) << "the wait is drawn again each round";
}

}  // namespace
