/*
 * Checks what single actions do to a node as time passes. One table runs an action on a fresh
 * PaintNode and probes one property after each tick. Further tests cover relative moves running
 * side by side, nodes without colour, reverses that bring a node back to its start, and eases that
 * bend the time given to an inner action. The actions go through the fixture's manager, and time
 * moves only when a test calls tick(), so the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/Bezier.h"
#include "engine/actions/Blink.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Speed.h"
#include "engine/actions/Tint.h"

namespace engine::testing {
namespace {

class IntervalActionsTest : public ActionsTest {};

// One action, one starting state and one number to watch. An action that changes several
// properties gets a row for each one of interest, as the jump does for height and travel.
struct ValueCase {
  const char* name;
  // Runs before the action is added, so the action finds this state when it starts.
  std::function<void(PaintNode&)> prepare;
  // A function rather than a ready action, so that nothing is created until the row is run.
  std::function<Action*()> build;
  std::function<float(const PaintNode&)> probe;
  float dt;
  // Its length also sets how many ticks are run. A longer list than the action needs checks that
  // the end value holds, as the speed row does with its second 100.
  std::vector<float> expected;  // the probe after each tick
};

auto x = [](const PaintNode& n) { return n.getPositionX(); };
auto y = [](const PaintNode& n) { return n.getPositionY(); };
// For rows that start from the node's default state.
auto nothing = [](PaintNode&) {};

// Some rows worked through. Jump: at 0.125 s the first of two hops is a quarter done, 4 * 50 *
// 0.25 * 0.75 = 37.5. Rotate from 350 to 10: the start counts as -10, so halfway is 0 and the end
// is exactly 10; rotate by does not wrap and reaches 390. Blink: a blink lasts 0.5 s, hidden in
// its first half and shown from the middle, and the last tick puts back the starting visibility.
// Tint by: 255 - 300 would be -45, so green stops at 0.
const ValueCase VALUES[] = {
    {"move to", nothing, [] { return MoveTo::create(1, Vec2(100, 40)); }, x, 0.25f, {25, 50, 75, 100}},
    {"move by", [](PaintNode& n) { n.setPosition(10, 0); }, [] { return MoveBy::create(1, Vec2(100, 0)); }, x,
     0.25f, {35, 60, 85, 110}},
    {"move to in no time", nothing, [] { return MoveTo::create(0, Vec2(7, 0)); }, x, 0, {7}},
    {"scale to per axis", nothing, [] { return ScaleTo::create(1, 2, 3); },
     [](const PaintNode& n) { return n.getScaleY(); }, 0.5f, {2, 3}},
    {"scale by", [](PaintNode& n) { n.setScale(2); }, [] { return ScaleBy::create(1, 1.5f); },
     [](const PaintNode& n) { return n.getScaleX(); }, 0.5f, {2.5f, 3}},
    {"scale by (-1, 1) forever flips x each round", nothing,
     [] { return RepeatForever::create(ScaleBy::create(1, -1, 1)); },
     [](const PaintNode& n) { return n.getScaleX(); }, 0.5f, {0, -1, 0, 1}},
    {"rotate to takes the short way up", [](PaintNode& n) { n.setRotation(350); },
     [] { return RotateTo::create(1, 10); }, [](const PaintNode& n) { return n.getRotation(); }, 0.5f, {0, 10}},
    {"rotate to takes the short way down", [](PaintNode& n) { n.setRotation(10); },
     [] { return RotateTo::create(1, 350); }, [](const PaintNode& n) { return n.getRotation(); }, 0.5f, {360, 350}},
    {"rotate by", [](PaintNode& n) { n.setRotation(30); }, [] { return RotateBy::create(1, 360); },
     [](const PaintNode& n) { return n.getRotation(); }, 0.25f, {120, 210, 300, 390}},
    {"fade to", nothing, [] { return FadeTo::create(1, 55); },
     [](const PaintNode& n) { return float(n.getOpacity()); }, 0.25f, {205, 155, 105, 55}},
    {"fade in", [](PaintNode& n) { n.setOpacity(0); }, [] { return FadeIn::create(1); },
     [](const PaintNode& n) { return float(n.getOpacity()); }, 0.25f, {64, 128, 191, 255}},
    {"fade in of a node at full opacity starts from transparent", nothing, [] { return FadeIn::create(1); },
     [](const PaintNode& n) { return float(n.getOpacity()); }, 0.25f, {64, 128, 191, 255}},
    {"fade out", nothing, [] { return FadeOut::create(1); },
     [](const PaintNode& n) { return float(n.getOpacity()); }, 0.5f, {128, 0}},
    {"tint to", nothing, [] { return TintTo::create(1, Color3B{0, 0, 255}); },
     [](const PaintNode& n) { return float(n.getColor().r); }, 0.5f, {128, 0}},
    {"tint by stays within a byte", nothing, [] { return TintBy::create(1, 100, -300, 0); },
     [](const PaintNode& n) { return float(n.getColor().g); }, 0.5f, {105, 0}},
    {"jump by: height of each hop", nothing, [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); }, y, 0.125f,
     {37.5f, 50, 37.5f, 0, 37.5f, 50, 37.5f, 0}},
    {"jump by: travel", nothing, [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); }, x, 0.5f, {50, 100}},
    {"jump to", nothing, [] { return JumpTo::create(1, Vec2(100, 20), 10, 1); }, y, 0.5f, {20, 20}},
    {"bezier by", nothing, [] { return BezierBy::create(1, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}); }, y,
     0.5f, {75, 0}},
    {"bezier to", [](PaintNode& n) { n.setPosition(10, 10); },
     [] { return BezierTo::create(1, {Vec2(10, 110), Vec2(110, 110), Vec2(110, 10)}); }, x, 0.5f, {60, 110}},
    {"blink", nothing, [] { return Blink::create(1, 2); }, [](const PaintNode& n) { return float(n.isVisible()); },
     0.125f, {0, 1, 1, 0, 0, 1, 1, 1}},
    {"blink ends with the visibility it started with", [](PaintNode& n) { n.setVisible(false); },
     [] { return Blink::create(1, 2); }, [](const PaintNode& n) { return float(n.isVisible()); }, 0.5f, {0, 0}},
    {"speed", nothing, [] { return Speed::create(MoveTo::create(1, Vec2(100, 0)), 2); }, x, 0.25f, {50, 100, 100}},
    {"place", nothing, [] { return Place::create(Vec2(3, 4)); }, y, 0, {4}},
    {"hide", nothing, [] { return Hide::create(); }, [](const PaintNode& n) { return float(n.isVisible()); }, 0,
     {0}},
    {"show", [](PaintNode& n) { n.setVisible(false); }, [] { return Show::create(); },
     [](const PaintNode& n) { return float(n.isVisible()); }, 0, {1}},
    {"toggle visibility", nothing, [] { return ToggleVisibility::create(); },
     [](const PaintNode& n) { return float(n.isVisible()); }, 0, {0}},
};

TEST_F(IntervalActionsTest, ValuesAfterEachTick) {
  for (const ValueCase& c : VALUES) {
    // A new node for each row, so that no property carries over from the row before.
    RefPtr<PaintNode> node = PaintNode::create();
    c.prepare(*node);
    run(node.get(), c.build());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      tick(c.dt);
      // The tolerance is wide enough for float rounding and far smaller than one step of opacity
      // or colour.
      EXPECT_NEAR(c.probe(*node), c.expected[i], 1e-3) << c.name << " after tick " << i + 1;
    }
    // Needed for the row that repeats forever, which would otherwise go on running beside the
    // later ones.
    manager().removeAllActions();
  }
}

TEST_F(IntervalActionsTest, RelativeMovesComposeWithEachOtherAndWithOutsideMoves) {
  RefPtr<Node> node = Node::create();
  run(node.get(), MoveBy::create(1, Vec2(100, 0)));
  // Both actions write the position of one node. At 0.5 s the jump adds half its travel and its
  // full height, 20 + 10 = 30, while x comes from the move alone.
  run(node.get(), JumpBy::create(1, Vec2(0, 40), 10, 1));
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  EXPECT_FLOAT_EQ(node->getPositionY(), 30);
  // Pushes the node from outside halfway through. An action that wrote its start plus its progress
  // would wipe this out; the expected 1040 is the push plus the jump's 40, so the actions have to
  // build on the current position.
  node->setPosition(node->getPosition() + Vec2(0, 1000));
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_FLOAT_EQ(node->getPositionY(), 1040);
}

TEST_F(IntervalActionsTest, FadesAndTintsLeaveANodeWithoutColourAlone) {
  // A plain Node rather than a PaintNode, so the fade has nothing to change and the opacity stays
  // at 255. Both actions still have to run out and be removed.
  RefPtr<Node> node = Node::create();
  run(node.get(), FadeOut::create(0.5f));
  run(node.get(), TintTo::create(0.5f, Color3B::black()));
  tick(0.5f);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 0u);
}

TEST_F(IntervalActionsTest, ReversesPlayBackwards) {
  const struct {
    const char* name;
    // Returns FiniteTimeAction because the test calls reverse() on the result.
    std::function<FiniteTimeAction*()> build;
  } cases[] = {
      {"move by", [] { return MoveBy::create(1, Vec2(10, 20)); }},
      {"jump by", [] { return JumpBy::create(1, Vec2(10, 20), 5, 3); }},
      {"bezier by", [] { return BezierBy::create(1, {Vec2(0, 30), Vec2(10, -5), Vec2(10, 20)}); }},
      {"scale by", [] { return ScaleBy::create(1, 2, 4); }},
      {"rotate by", [] { return RotateBy::create(1, 45); }},
      {"tint by", [] { return TintBy::create(1, -100, -50, -10); }},
      {"fade out", [] { return FadeOut::create(1); }},
      {"eased move by", [] { return EaseSineIn::create(MoveBy::create(1, Vec2(10, 20))); }},
  };
  for (const auto& c : cases) {
    RefPtr<PaintNode> node = PaintNode::create();
    // Away from the origin, so that returning to the start cannot be confused with moving to zero.
    node->setPosition(1, 2);
    FiniteTimeAction* there = c.build();
    // Taken before the forward action has run, so the reverse has to come from the action's
    // parameters and not from anything it learns while running.
    FiniteTimeAction* back = there->reverse();
    ASSERT_NE(back, nullptr) << c.name;
    run(node.get(), there);
    tick(1);
    run(node.get(), back);
    tick(1);
    // All properties are checked for all cases, which also catches an action that disturbs
    // something it should not touch. The tint amounts keep the channels between 0 and 255, as in
    // 255 - 100 = 155, so clamping loses nothing on the way there.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4) << c.name;
    EXPECT_NEAR(node->getPositionY(), 2, 1e-4) << c.name;
    EXPECT_NEAR(node->getScaleX(), 1, 1e-5) << c.name;
    EXPECT_NEAR(node->getScaleY(), 1, 1e-5) << c.name;
    EXPECT_NEAR(node->getRotation(), 0, 1e-4) << c.name;
    EXPECT_EQ(node->getOpacity(), 255) << c.name;
    EXPECT_EQ(node->getColor(), Color3B::white()) << c.name;
  }
  // An action given as a target does not say where it started, so it has no reverse. Scaling by 0
  // has none either, since no factor can undo it.
  EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
  EXPECT_EQ(JumpTo::create(1, Vec2(), 1, 1)->reverse(), nullptr);
  EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

TEST_F(IntervalActionsTest, EveryEaseHandsItsCurveToTheInnerAction) {
  const struct {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> ease;
    std::function<float(float)> curve;
  } cases[] = {
      {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, easing::sineIn},
      {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, easing::sineOut},
      {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, easing::sineInOut},
      {"quad in", [](ActionInterval* a) { return EaseQuadIn::create(a); }, easing::quadIn},
      {"quad out", [](ActionInterval* a) { return EaseQuadOut::create(a); }, easing::quadOut},
      {"quad in-out", [](ActionInterval* a) { return EaseQuadInOut::create(a); }, easing::quadInOut},
      {"cubic in", [](ActionInterval* a) { return EaseCubicIn::create(a); }, easing::cubicIn},
      {"cubic out", [](ActionInterval* a) { return EaseCubicOut::create(a); }, easing::cubicOut},
      {"cubic in-out", [](ActionInterval* a) { return EaseCubicInOut::create(a); }, easing::cubicInOut},
      {"quart in", [](ActionInterval* a) { return EaseQuartIn::create(a); }, easing::quartIn},
      {"quart out", [](ActionInterval* a) { return EaseQuartOut::create(a); }, easing::quartOut},
      {"quart in-out", [](ActionInterval* a) { return EaseQuartInOut::create(a); }, easing::quartInOut},
      {"quint in", [](ActionInterval* a) { return EaseQuintIn::create(a); }, easing::quintIn},
      {"quint out", [](ActionInterval* a) { return EaseQuintOut::create(a); }, easing::quintOut},
      {"quint in-out", [](ActionInterval* a) { return EaseQuintInOut::create(a); }, easing::quintInOut},
      {"expo in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, easing::expoIn},
      {"expo out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, easing::expoOut},
      {"expo in-out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, easing::expoInOut},
      {"circ in", [](ActionInterval* a) { return EaseCircIn::create(a); }, easing::circIn},
      {"circ out", [](ActionInterval* a) { return EaseCircOut::create(a); }, easing::circOut},
      {"circ in-out", [](ActionInterval* a) { return EaseCircInOut::create(a); }, easing::circInOut},
      {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, easing::backIn},
      {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, easing::backOut},
      {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, easing::backInOut},
      {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, easing::bounceIn},
      {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, easing::bounceOut},
      {"bounce in-out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, easing::bounceInOut},
      {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); },
       [](float t) { return easing::elasticIn(t, 0.3f); }},
      {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.4f); },
       [](float t) { return easing::elasticOut(t, 0.4f); }},
      {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
       [](float t) { return easing::elasticInOut(t, 0.45f); }},
      {"rate in", [](ActionInterval* a) { return EaseIn::create(a, 3); }, [](float t) { return easing::rateIn(t, 3); }},
      {"rate out", [](ActionInterval* a) { return EaseOut::create(a, 3); },
       [](float t) { return easing::rateOut(t, 3); }},
      {"rate in-out", [](ActionInterval* a) { return EaseInOut::create(a); },
       [](float t) { return easing::rateInOut(t, 2); }},
      {"bezier", [](ActionInterval* a) { return EaseBezier::create(a, 0, 0.7f, 1.3f, 1); },
       [](float t) { return easing::cubicBezier(t, 0, 0.7f, 1.3f, 1); }},
  };
  for (const auto& c : cases) {
    RefPtr<Node> node = Node::create();
    ActionInterval* eased = c.ease(MoveTo::create(1, Vec2(100, 0)));
    // Copied before either one runs. The copy has to bring along the period, rate or Bezier
    // values, or its positions would drift from the curve.
    ActionInterval* copy = static_cast<ActionInterval*>(eased->clone());
    run(node.get(), eased);
    // The copy gets its own node, since two moves on one node would mix their positions.
    RefPtr<Node> other = Node::create();
    run(other.get(), copy);
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
      tick(0.25f);
      // The last tick is compared with the curve as well, not with the target: exponential in ends
      // at 0.999, so x has to be 99.9 and may not jump to 100.
      EXPECT_NEAR(node->getPositionX(), 100 * c.curve(t), 1e-3) << c.name << " at " << t;
      EXPECT_NEAR(other->getPositionX(), 100 * c.curve(t), 1e-3) << c.name << " copy at " << t;
    }
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 0u) << c.name;
  }
}

TEST_F(IntervalActionsTest, EaseReverseUsesTheMirroredCurve) {
  RefPtr<Node> node = Node::create();
  ActionInterval* back = EaseSineIn::create(MoveBy::create(1, Vec2(100, 0)))->reverse();
  ASSERT_NE(back, nullptr);
  run(node.get(), back);
  tick(0.25f);
  // Played backwards, sine in becomes 1 - sineIn(1 - t), which is sine out. At 0.25 that is 1 -
  // 0.6173 = 0.3827, so x is about -38.27; keeping sine in would give about -7.6. The move starts
  // at 0 because the forward action was never run.
  EXPECT_NEAR(node->getPositionX(), -100 * easing::sineOut(0.25f), 1e-3);
}

}  // namespace
}  // namespace engine::testing
