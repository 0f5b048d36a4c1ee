/*
 * Plays the keyframe animations of JSON layouts and compares node properties with worked values at
 * chosen moments. The fixture puts a loaded layer into the running scene and moves simulated time
 * forward through the director's main loop, so no test waits for real time. Most tests start an
 * animation, take a step of zero seconds to apply its first frame, then add steps whose sum is the
 * time looked at. The tween test writes its own layout and holds the result against curves
 * computed here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/scene/Director.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/LayoutTestSupport.h"

namespace {

class KQJsonAnimationTest : public LayoutTest {
 protected:
  // EXPECT is used because ASSERT needs a function returning void. The layer joins the running
  // scene so that mainLoop reaches its actions.
  KQLayerJson* load(const char* file) {
    KQLayerJson* layer = KQLayerJson::create(file);
    EXPECT_NE(layer, nullptr);
    if (layer) engine::Director::shared().getRunningScene()->addChild(layer);
    return layer;
  }
  void advance(float seconds) { engine::Director::shared().mainLoop(seconds); }
};

TEST_F(KQJsonAnimationTest, FramesAreReachedAtFrameNumberTimesUnitTime) {
  KQLayerJson* layer = load("anim.json");
  KQSprite* a = layer->getSubSpriteByKey("a");
  // Moved away from the start value first, so that (0, 0) after the zero step must come from frame
  // 0.
  a->setPosition(300, 300);
  EXPECT_FLOAT_EQ(layer->getAnimationDuration("timing"), 2.5f);
  EXPECT_FALSE(layer->isAnimationLoop("timing"));
  layer->playAnimation("timing", true);
  advance(0);  // frame 0 applies at once
  EXPECT_EQ(a->getPosition(), engine::Vec2(0, 0));
  EXPECT_TRUE(layer->isAnimationPlaying("timing"));
  // x grows by 100 a second: 50 at 0.5 s, 100 at 1 s and 250 at the end, 2.5 s.
  advance(0.5f);
  EXPECT_NEAR(a->getPositionX(), 50, 1e-3);
  advance(0.5f);
  EXPECT_NEAR(a->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(a->getRotation(), 45, 1e-3);
  EXPECT_NEAR(a->getScaleY(), 3, 1e-3);
  EXPECT_EQ(a->getOpacity(), 0);
  advance(1.5f);
  EXPECT_NEAR(a->getPositionX(), 250, 1e-3);
  advance(0.1f);
  EXPECT_FALSE(layer->isAnimationPlaying("timing"));

  // The same actions play again.
  a->setPosition(300, 300);
  // 100 after one second shows that the timeline starts again from zero instead of resuming at its
  // end.
  layer->playAnimation("timing", false);
  advance(0);
  advance(1.0f);
  EXPECT_NEAR(a->getPositionX(), 100, 1e-3);
}

TEST_F(KQJsonAnimationTest, LoopingNodesRepeatTheirOwnTimelines) {
  KQLayerJson* layer = load("anim.json");
  // The duration is that of the longest node timeline: a takes 1 s, b takes 2 s.
  EXPECT_FLOAT_EQ(layer->getAnimationDuration("twoNodes"), 2.0f);
  EXPECT_TRUE(layer->isAnimationLoop("twoNodes"));
  KQSprite* a = layer->getSubSpriteByKey("a");
  KQSprite* b = layer->getSubSpriteByKey("b");
  layer->playAnimation("twoNodes", false);
  advance(0);
  advance(1.5f);  // a: 0.5 s into its second 1-s cycle; b: 1.5 s of 2
  EXPECT_NEAR(a->getPositionX(), 10, 1e-2);
  EXPECT_NEAR(b->getPositionX(), 30, 1e-2);
  advance(5);
  EXPECT_TRUE(layer->isAnimationPlaying("twoNodes"));
  layer->stopAnimation("twoNodes");
  EXPECT_FALSE(layer->isAnimationPlaying("twoNodes"));
}

TEST_F(KQJsonAnimationTest, AnActionTagStopsTheOtherAnimationOnThatNode) {
  KQLayerJson* layer = load("anim.json");
  layer->playAnimation("twoNodes", false);
  advance(0);
  layer->playAnimation("conflict", false);
  advance(0);
  // "conflict" uses tag 5 on node a, which stops a's looping action; b goes on.
  EXPECT_EQ(layer->getSubNodeByKey("a")->numberOfRunningActionsByTag(5), 1u);
  // Runs past the end of conflict: its action on a is gone and x rests at 5. twoNodes still counts
  // as playing because b's action is enough for that.
  advance(1.1f);
  EXPECT_EQ(layer->getSubNodeByKey("a")->numberOfRunningActionsByTag(5), 0u);
  EXPECT_TRUE(layer->isAnimationPlaying("twoNodes"));
  EXPECT_NEAR(layer->getSubNodeByKey("a")->getPositionX(), 5, 1e-3);
}

TEST_F(KQJsonAnimationTest, PositionsAreRelativeToTheParentsAnchorAndBadEntriesAreIgnored) {
  KQLayerJson* layer = load("anim.json");
  // The parent's anchor point lies at (100, 50), so the expected (110, 40) stands for an offset of
  // (10, -10) from it.
  layer->playAnimation("inParent", true);
  advance(0);
  // box is 200 x 100 with anchor (0.5, 0.5).
  EXPECT_EQ(layer->getSubNodeByKey("inner")->getPosition(), engine::Vec2(110, 40));

  // A frame numbered before the previous one is reached at once.
  EXPECT_FLOAT_EQ(layer->getAnimationDuration("backwards"), 0.5f);
  layer->playAnimation("backwards", true);
  advance(0);
  advance(1.0f);
  EXPECT_NEAR(layer->getSubNodeByKey("c")->getPositionX(), 50, 1e-3);

  EXPECT_FLOAT_EQ(layer->getAnimationDuration("noFrames"), 0);
  EXPECT_FALSE(layer->isAnimationPlaying("noFrames"));
  EXPECT_FLOAT_EQ(layer->getAnimationDuration("empty"), 0);
  layer->playAnimation("unknown", true);
  layer->stopAnimation("unknown");
  EXPECT_FALSE(layer->isAnimationPlaying("unknown"));
  EXPECT_FALSE(layer->isAnimationLoop("unknown"));
}

TEST_F(KQJsonAnimationTest, PlayAllAndStopAll) {
  KQLayerJson* layer = load("anim.json");
  layer->playAllAnimation(false);
  advance(0);
  EXPECT_TRUE(layer->isAnimationPlaying("twoNodes"));
  EXPECT_TRUE(layer->isAnimationPlaying("timing"));
  layer->stopAllAnimation();
  EXPECT_FALSE(layer->isAnimationPlaying("twoNodes"));
  EXPECT_FALSE(layer->isAnimationPlaying("timing"));
}

TEST_F(KQJsonAnimationTest, AnimationsSurviveAReloadThatDropsTheirNodes) {
  engine::RefPtr<KQLayerJson> layer = load("anim.json");
  layer->initFromJsonFile("atlas/mismatch.json");
  // Releases what the pool still holds of the first tree, so that playing timing meets nodes that
  // are really gone. The animation itself stays, with its duration of 2.5 s.
  engine::AutoreleasePool::shared().drain();
  layer->playAnimation("timing", true);
  advance(0.5f);
  EXPECT_FLOAT_EQ(layer->getAnimationDuration("timing"), 2.5f);
}

// The curves as the layout editor defines them.
float bounceOut(float t) {
  // Four parabolas of the same steepness, 2.75 squared, meet at the value 1. At t = 2/2.75 the
  // second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75 = 1, and the last gives 0.015625 +
  // 0.984375 = 1 at t = 1.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) return 7.5625f * (t - 1.5f / 2.75f) * (t - 1.5f / 2.75f) + 0.75f;
  if (t < 2.5f / 2.75f) return 7.5625f * (t - 2.25f / 2.75f) * (t - 2.25f / 2.75f) + 0.9375f;
  return 7.5625f * (t - 2.625f / 2.75f) * (t - 2.625f / 2.75f) + 0.984375f;
}

// Maps the elapsed fraction t to progress. Types 1 to 21 come in threes: slow start, slow end, and
// both joined at t = 0.5, where u = 2t passes 1. Types without a case, such as 0, -2 and 28, are
// linear.
float expected(int type, float t) {
  const float pi = 3.14159265f;
  const float u = 2 * t;
  const float s = 1.70158f, s2 = 2.5949095f;
  switch (type) {
    case 1: return 1 - std::cos(t * pi / 2);
    case 2: return std::sin(t * pi / 2);
    case 3: return -0.5f * (std::cos(pi * t) - 1);
    case 4: return t * t;
    case 5: return -t * (t - 2);
    case 6: return u < 1 ? 0.5f * u * u : -0.5f * ((u - 1) * ((u - 1) - 2) - 1);
    case 7: return t * t * t;
    case 8: return std::pow(t - 1, 3.0f) + 1;
    case 9: return u < 1 ? 0.5f * u * u * u : 0.5f * (std::pow(u - 2, 3.0f) + 2);
    case 10: return std::pow(t, 4.0f);
    case 11: return 1 - std::pow(t - 1, 4.0f);
    case 12: return u < 1 ? 0.5f * std::pow(u, 4.0f) : 1 - 0.5f * std::pow(u - 2, 4.0f);
    case 13: return std::pow(t, 5.0f);
    case 14: return std::pow(t - 1, 5.0f) + 1;
    case 15: return u < 1 ? 0.5f * std::pow(u, 5.0f) : 0.5f * std::pow(u - 2, 5.0f) + 1;
    // Does not quite reach 1: at t = 1 it gives 0.999. The offset is 1 unit at a scale of 1000,
    // twice the tolerance used below, so leaving it out would fail the test.
    case 16: return std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case 17: return 1 - std::pow(2.0f, -10 * t);
    case 18: return u < 1 ? 0.5f * std::pow(2.0f, 10 * (u - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
    case 19: return 1 - std::sqrt(1 - t * t);
    case 20: return std::sqrt(1 - (t - 1) * (t - 1));
    case 21: return u < 1 ? -0.5f * (std::sqrt(1 - u * u) - 1) : 0.5f * (std::sqrt(1 - (u - 2) * (u - 2)) + 1);
    case 22: { const float v = t - 1; return -std::pow(2.0f, 10 * v) * std::sin((v - 0.3f / 4) * 2 * pi / 0.3f); }
    case 23: { const float v = t - 1; return v * v * ((s + 1) * v + s) + 1; }
    case 24: {
      if (u < 1) return 0.5f * u * u * ((s2 + 1) * u - s2);
      const float v = u - 2;
      return 0.5f * (v * v * ((s2 + 1) * v + s2) + 2);
    }
    case 25: return 1 - bounceOut(1 - t);
    case 26: return bounceOut(t);
    case 27: return t < 0.5f ? 0.5f * (1 - bounceOut(1 - 2 * t)) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
    // With p0 = 0 and the rest 1 the sum equals 1 - m^3, so t = 0.3 gives 0.657. The 9s do not
    // enter it; a reader that picked them up would be far off.
    case -1: {  // parameters 9, 9, 0, 1, 1, 1, 9, 9: p0..p3 = 0, 1, 1, 1
      const float m = 1 - t;
      return 3 * t * m * m + 3 * t * t * m + t * t * t;
    }
    default: return t;
  }
}

TEST_F(KQJsonAnimationTest, EveryTweenTypeEasesAsDefined) {
  std::vector<int> types{-2, 28};
  for (int type = -1; type <= 27; ++type) types.push_back(type);
  std::string widgets, entries;
  for (int type : types) {
    const std::string name = "n" + std::to_string(type);
    widgets += std::string(widgets.empty() ? "" : ",") + R"({"classname":"ImageView","options":{"name":")" + name + R"("}})";
    std::string params = type == -1 ? R"(,"tweenParameter":[9,9,0,1,1,1,9,9])" : "";
    // The tween type stands on the later frame and shapes the way from frame 0 to it. Ten frames
    // of 0.1 s make 1 s, so seconds equal t and x is 1000 times the progress.
    entries += std::string(entries.empty() ? "" : ",") + R"({"name":")" + name +
               R"(","actionframelist":[{"frameid":0},{"frameid":10,"positionx":1000,"tweenType":)" +
               std::to_string(type) + params + "}]}";
  }
  // A Bézier tween with the wrong number of parameters is linear.
  widgets += R"(,{"classname":"ImageView","options":{"name":"short"}})";
  entries += R"(,{"name":"short","actionframelist":[{"frameid":0},{"frameid":10,"positionx":1000,"tweenType":-1,"tweenParameter":[0,1,1,1]}]})";
  // The root's anchor of (0, 0) adds no offset to x. The temporary stream closes at the end of the
  // statement, before the file is loaded.
  std::ofstream(folder_ / "tweens.json")
      << R"({"widgetTree":{"classname":"Panel","options":{"width":10,"height":10,"anchorPointX":0,"anchorPointY":0},"children":[)"
      << widgets << R"(]},"animation":{"actionlist":[{"name":"all","unittime":0.1,"actionnodelist":[)" << entries
      << "]}]}}";
  KQLayerJson* layer = load("tweens.json");
  layer->playAnimation("all", true);
  advance(0);
  for (float t : {0.3f, 0.45f, 0.8f}) {
    // Turns absolute times into steps of 0.3, 0.15 and 0.35 s. The samples fall on both sides of
    // 0.5, so both halves of the joined curves are met.
    advance(t - (t == 0.3f ? 0 : (t == 0.45f ? 0.3f : 0.45f)));
    for (int type : types) {
      const float x = layer->getSubNodeByKey("n" + std::to_string(type))->getPositionX();
      EXPECT_NEAR(x, 1000 * expected(type, t), 0.5f) << "tween type " << type << " at " << t;
    }
    EXPECT_NEAR(layer->getSubNodeByKey("short")->getPositionX(), 1000 * t, 0.5f);
  }
}

}  // namespace
