/*
 * Checks how actions that contain other actions divide time among their parts: sequences, spawns,
 * repeats, speed changes and eases. Call-back order is tested through a table, where mark()
 * actions write "name@tick" entries to the fixture's log and the log is compared with the expected
 * text. The tests after the table look at the node's position, opacity and scale instead.
 * ScriptedDelay stands in for a random delay, so that lengths drawn anew can be predicted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"

namespace engine::testing {
namespace {

class CompositeTest : public ActionsTest {};

// A delay whose length is drawn from a script, as a random delay draws a new
// length each time it starts: the first length at creation, then the next
// one (cycling over the rest) at every refresh.
class ScriptedDelay : public DelayTime {
 public:
  // Needs at least two lengths: the front one is used here, and the first refresh already reads
  // index 1.
  static ScriptedDelay* create(std::vector<float> lengths) {
    return createWith<ScriptedDelay>([&](ScriptedDelay& d) {
      d.lengths_ = std::move(lengths);
      return d.init(d.lengths_.front());
    });
  }
  void refreshDuration() override {
    setDuration(lengths_[next_]);
    // Wraps to 1 rather than 0, so the creation length never comes back: {9, 0.25, 0.5, 0.25} is
    // drawn as 0.25, 0.5, 0.25, then 0.25 again.
    next_ = next_ + 1 < lengths_.size() ? next_ + 1 : 1;
  }
  // The copy starts its script from the beginning, however far this delay has got.
  ScriptedDelay* clone() const override { return create(lengths_); }

 private:
  std::vector<float> lengths_;
  size_t next_ = 1;
};

// Makes mark() public, because the builders in the table are lambdas outside the class and could
// not call a protected member.
class TimelineTest : public CompositeTest {
 public:
  using ActionsTest::mark;
};

struct TimelineCase {
  const char* name;
  // Takes the fixture because the marks it places write to that fixture's log.
  std::function<Action*(TimelineTest&)> build;
  float dt;
  int frames;
  const char* log;  // "name@tick" of every call-back, in order
  bool doneAtEnd;
};

const TimelineCase TIMELINES[] = {
    {"instants at one boundary run together, in order",
     [](TimelineTest& t) {
       return Sequence::create({t.mark("a"), DelayTime::create(0.5f), t.mark("b"), t.mark("c"),
                                DelayTime::create(0.5f), t.mark("d")});
     },
     0.25f, 4, "a@1 b@2 c@2 d@4", true},
    {"all-instant sequence with dt 0 runs whole in one step",
     [](TimelineTest& t) {
       return Sequence::create({t.mark("a"), t.mark("b"), t.mark("c")});
     },
     0, 1, "a@1 b@1 c@1", true},
    {"zero-length interval parts run in order with dt 0",
     [](TimelineTest& t) {
       return Sequence::create({t.mark("a"), MoveBy::create(0, Vec2(1, 0)), DelayTime::create(0), t.mark("b")});
     },
     0, 1, "a@1 b@1", true},
    {"a long step runs every part it passes",
     [](TimelineTest& t) {
       // The first step of 0.5 s passes both 0.1 s delays, so a and b share tick 1. The whole
       // lasts 1.2 s, which is reached on tick 3 at 1.5 s.
       return Sequence::create({DelayTime::create(0.1f), t.mark("a"), DelayTime::create(0.1f), t.mark("b"),
                                DelayTime::create(1), t.mark("c")});
     },
     0.5f, 3, "a@1 b@1 c@3", true},
    {"nested sequences",
     [](TimelineTest& t) {
       // The first inner sequence ends exactly at 0.5 s, and b runs in that same tick rather than
       // waiting for the next.
       return Sequence::create({Sequence::create({t.mark("a"), DelayTime::create(0.5f)}),
                                Sequence::create({t.mark("b"), DelayTime::create(0.5f), t.mark("c")})});
     },
     0.5f, 2, "a@1 b@1 c@2", true},
    {"null parts are left out",
     [](TimelineTest& t) {
       return Sequence::create({t.mark("a"), nullptr, t.mark("b")});
     },
     0, 1, "a@1 b@1", true},
    {"spawn members end at their own times",
     [](TimelineTest& t) {
       // Members are stepped in list order, which puts "short" before "now" in tick 1. The spawn
       // lasts 0.75 s, so "after" follows "long" in tick 3.
       return Sequence::create({Spawn::create({Sequence::create({DelayTime::create(0.25f), t.mark("short")}),
                                               Sequence::create({DelayTime::create(0.75f), t.mark("long")}), t.mark("now")}),
                                t.mark("after")});
     },
     0.25f, 3, "short@1 now@1 long@3 after@3", true},
    {"repeat runs each round afresh",
     [](TimelineTest& t) {
       return Repeat::create(Sequence::create({DelayTime::create(1), t.mark("tick")}), 3);
     },
     0.5f, 6, "tick@2 tick@4 tick@6", true},
    {"repeat of an instant runs all rounds at once",
     [](TimelineTest& t) {
       return Repeat::create(t.mark("r"), 3);
     },
     0, 1, "r@1 r@1 r@1", true},
    {"repeat zero times does nothing",
     [](TimelineTest& t) {
       return Sequence::create({Repeat::create(t.mark("never"), 0), t.mark("after")});
     },
     0, 1, "after@1", true},
    {"round starting at a boundary calls back there",
     [](TimelineTest& t) {
       // Tick 2 lands on 1 s, where round one ends and round two starts, hence start@2. Tick 4
       // ends the last round, and no third start follows.
       return Repeat::create(Sequence::create({t.mark("start"), DelayTime::create(1)}), 2);
     },
     0.5f, 4, "start@1 start@2", true},
    {"repeat forever never ends",
     [](TimelineTest& t) {
       return RepeatForever::create(Sequence::create({DelayTime::create(0.5f), t.mark("f")}));
     },
     0.25f, 6, "f@2 f@4 f@6", false},
    {"repeat forever of an instant runs once per step",
     [](TimelineTest& t) {
       // An instant takes no time, so a step has to stop after one round or it would never return.
       return RepeatForever::create(t.mark("i"));
     },
     0, 3, "i@1 i@2 i@3", false},
    {"repeat forever draws a drawn delay again every round",
     [](TimelineTest& t) {
       // The drawn delays 0.25, 0.5, 0.25 and 0.25 end at 0.25, 0.75, 1 and 1.25 s, which are
       // ticks 1, 3, 4 and 5. The creation length of 9 would leave the log empty.
       return RepeatForever::create(Sequence::create({ScriptedDelay::create({9, 0.25f, 0.5f, 0.25f}), t.mark("d")}));
     },
     0.25f, 5, "d@1 d@3 d@4 d@5", false},
    {"a top-level sequence takes the drawn length of its delay",
     [](TimelineTest& t) {
       return Sequence::create({ScriptedDelay::create({9, 0.5f}), t.mark("after")});
     },
     0.25f, 2, "after@2", true},
    {"speed doubles the pace",
     [](TimelineTest& t) {
       return Speed::create(Sequence::create({DelayTime::create(1), t.mark("s")}), 2);
     },
     0.25f, 2, "s@2", true},
    {"eased sequence still runs every part",
     [](TimelineTest& t) {
       // The curve is below zero at half time, yet "a" still has to run on tick 1; "b" waits until
       // the curve reaches 1.
       return EaseBackIn::create(Sequence::create({t.mark("a"), DelayTime::create(1), t.mark("b")}));
     },
     0.5f, 2, "a@1 b@2", true},
};

// Runs every case on a fresh node and compares the call-back log.
TEST_F(TimelineTest, CallBacksRunAtTheirTimesInOrder) {
  for (const TimelineCase& c : TIMELINES) {
    log_.clear();
    // Log entries carry the tick number, so the count has to restart along with the log.
    tick_ = 0;
    RefPtr<Node> node = Node::create();
    run(node.get(), c.build(*this));
    tick(c.dt, c.frames);
    EXPECT_EQ(joinedLog(), c.log) << c.name;
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()) == 0, c.doneAtEnd) << c.name;
    // The endless cases are still running here and would go on writing into the next case's log.
    manager().removeAllActions();
  }
}

TEST_F(CompositeTest, SequenceHandsEachPartItsShareOfTime) {
  RefPtr<Node> node = Node::create();
  run(node.get(), Sequence::create({MoveBy::create(1, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 50))}));
  // The first move fills two ticks and the second one tick, starting from where the first ended.
  const float expected[][2] = {{50, 0}, {100, 0}, {100, 50}};
  for (const auto& position : expected) {
    tick(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), position[0]);
    EXPECT_FLOAT_EQ(node->getPositionY(), position[1]);
  }
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 0u);
}

TEST_F(CompositeTest, SpawnRunsItsMembersTogether) {
  RefPtr<PaintNode> node = PaintNode::create();
  Spawn* spawn = Spawn::create({MoveTo::create(1, Vec2(100, 0)), FadeOut::create(0.5f)});
  EXPECT_FLOAT_EQ(spawn->duration(), 1);
  run(node.get(), spawn);
  tick(0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 25);
  // The fade is halfway at 0.25 s: 255 * 0.5 = 127.5, rounded to 128.
  EXPECT_EQ(node->getOpacity(), 128);
  tick(0.25f);
  EXPECT_EQ(node->getOpacity(), 0);
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(CompositeTest, EasedSpawnPassesTheEasedTimeToItsLongestMembers) {
  RefPtr<Node> node = Node::create();
  run(node.get(), EaseBackIn::create(Spawn::create({MoveTo::create(1, Vec2(100, 0)), ScaleTo::create(0.5f, 2)})));
  tick(0.5f);
  EXPECT_NEAR(node->getPositionX(), 100 * easing::backIn(0.5f), 1e-4) << "undershoot reaches the move";
  // The scale lasts half as long as the spawn, so its own progress is twice the eased time.
  // backIn(0.5) is about -0.088, which gives a scale near 0.825, below the starting 1.
  EXPECT_NEAR(node->getScale(), 1 + 2 * easing::backIn(0.5f), 1e-5);
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_FLOAT_EQ(node->getScale(), 2);
}

TEST_F(CompositeTest, ZeroDurationFadeAfterADelay) {
  RefPtr<PaintNode> node = PaintNode::create();
  run(node.get(), Sequence::create({DelayTime::create(3), FadeOut::create(0)}));
  // Two of the three seconds pass, and a fade without length must not show early.
  tick(1, 2);
  EXPECT_EQ(node->getOpacity(), 255);
  tick(1);
  EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(CompositeTest, ReverseAndCloneKeepTheirParts) {
  RefPtr<Node> node = Node::create();
  RefPtr<Sequence> there = Sequence::create({MoveBy::create(1, Vec2(10, 0)), MoveBy::create(1, Vec2(0, 20))});
  RefPtr<Sequence> back = there->reverse();
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->duration(), 2);
  run(node.get(), there->clone());
  tick(1, 2);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  EXPECT_FLOAT_EQ(node->getPositionY(), 20);
  run(node.get(), back.get());
  tick(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10) << "the reverse undoes the last move first";
  EXPECT_FLOAT_EQ(node->getPositionY(), 0);
  tick(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0);
  // MoveTo cannot be reversed, and one such part makes the reverse of the whole sequence null.
  EXPECT_EQ(Sequence::create({MoveBy::create(1, Vec2(1, 0)), MoveTo::create(1, Vec2())})->reverse(), nullptr)
      << "a part without a reverse";
  RefPtr<Repeat> repeat = Repeat::create(MoveBy::create(1, Vec2(1, 0)), 3);
  EXPECT_FLOAT_EQ(repeat->reverse()->duration(), 3);
  EXPECT_FLOAT_EQ(repeat->clone()->duration(), 3);
}

}  // namespace
}  // namespace engine::testing
