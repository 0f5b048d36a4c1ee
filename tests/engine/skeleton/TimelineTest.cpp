/*
 * Checks how animations change a skeleton over time, from single curves up to whole timelines and
 * fired events. Animation::apply takes the previous time, the current time, a loop flag, an
 * optional event list and a mixing weight, and writes local bone and slot values. The tests read
 * those local values, so they do not need a world transform update. A pose depends on what was
 * there before when the weight is below 1 or no key has been reached, which is why most checks
 * start from the setup pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine::skeleton;
using skeleton_test::FakePages;

namespace {

constexpr float kTolerance = 1e-4f;

// The same direction, whatever the number of whole turns.
::testing::AssertionResult sameAngle(float actual, float expected) {
  // remainder gives the distance to the nearest whole turn, between -180 and 180. For 719.9999
  // against 0 that is about -0.0001, where fmod would give 359.9999 and fail the check.
  const float difference = std::remainder(actual - expected, 360.0f);
  if (std::fabs(difference) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not " << expected << " (mod 360)";
}

// The two control points of a curve that runs from (0, 0) to (1, 1), then five inputs x with the y
// expected for each.
struct CurveCase {
  float cx1, cy1, cx2, cy2;
  float x[5], y[5];
};

TEST(Curves, EvaluatesLinearSteppedAndBezier) {
  Curves curves;
  // Two segments: 0 keeps the default and is later overwritten by each Bezier case, while 1 is
  // stepped.
  curves.resize(2);
  curves.setStepped(1);
  for (float x : {0.0f, 0.3f, 0.99f, 1.0f}) {
    EXPECT_FLOAT_EQ(curves.apply(0, x), x);  // linear by default
    // A stepped segment gives 0 even at x = 1, so the change comes from reaching the next key, not
    // from the end of this segment.
    EXPECT_FLOAT_EQ(curves.apply(1, x), 0);
  }
  // Expected values solved independently to double precision.
  const CurveCase cases[] = {
      {0.25f, 0, 0.75f, 1, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}, {0.039789f, 0.182356f, 0.5f, 0.817644f, 0.960211f}},
      {0.5f, 0, 1, 1, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}, {0.012778f, 0.075402f, 0.278066f, 0.586424f, 0.819837f}},
      {0, 0.5f, 0.5f, 1, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}, {0.396133f, 0.619976f, 0.840022f, 0.959917f, 0.993462f}},
      // Control x values outside [0, 1] are clamped, keeping x(t) monotonic.
      {1.5f, 0, 0.5f, 1, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}, {0.00362f, 0.026177f, 0.149196f, 0.775433f, 0.982671f}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cx1 << ", " << c.cy1 << ", " << c.cx2 << ", " << c.cy2);
    // The input is x, not the curve parameter: the result is y at the t where x(t) equals the
    // input. In the first case t = 0.5 gives x = 0.09375 + 0.28125 + 0.125 = 0.5 and y = 0.375 +
    // 0.125 = 0.5. That curve is symmetric, so its values at 0.25 and 0.75 add up to 1.
    curves.setBezier(0, c.cx1, c.cy1, c.cx2, c.cy2);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(curves.apply(0, c.x[i]), c.y[i], 2e-5f) << "x " << c.x[i];
    EXPECT_NEAR(curves.apply(0, 0), 0, 1e-5f);
    EXPECT_NEAR(curves.apply(0, 1), 1, 1e-5f);
  }
}

class TimelineTest : public skeleton_test::ChainSkeletonTest {
 protected:
  void SetUp() override {
    ChainSkeletonTest::SetUp();
    if (HasFatalFailure()) return;
  }
  // Poses the skeleton from its setup pose at `time`.
  void poseAt(const char* animation, float time, float alpha = 1) {
    // Without the reset, a value left by an earlier call would remain wherever no key applies yet,
    // and would leak into any mix with alpha below 1.
    skeleton->setToSetupPose();
    // The previous time equals the current one and no event list is passed, so only the pose is
    // affected.
    data->findAnimation(animation)->apply(*skeleton, time, time, false, nullptr, alpha);
  }

};

// Keys 0 (linear), 90 (stepped), 180 (Bezier 0.25, 0, 0.75, 1), -90; the bone's setup rotation is 90.
TEST_F(TimelineTest, RotateAtAndBetweenKeysForEveryCurve) {
  // Keys are added to the setup rotation of 90, so time 0.5 gives 90 + 45 = 135. From key 180 to
  // key -90 the short way is +90, not -270, so time 2.5 gives 270 + 45 = 315 and time 2.25 adds 90
  // * 0.182356. At time 3 the sum is 90 - 90 = 0, and past the last key it holds.
  const struct {
    float time, rotation;
  } cases[] = {
      {0, 90},        {0.5f, 135},   {1, 180},   {1.5f, 180}, {1.999f, 180},
      {2, 270},       {2.25f, 90 + 180 + 90 * 0.182356f}, {2.5f, 315}, {3, 0}, {3.5f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time);
    poseAt("turn", c.time);
    // Interpolation may end on 360 where the table says 0, so directions are compared instead of
    // raw numbers.
    EXPECT_TRUE(sameAngle(skeleton->findBone("upper")->rotation, c.rotation));
  }
}

// Translate, scale and colour keys take their curves like rotate keys: a
// stepped key holds until the next, a Bezier key eases towards it.
TEST_F(TimelineTest, TranslateScaleAndColourFollowSteppedAndBezierCurves) {
  const char* json = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
      "animations": {"curved": {
        "bones": {"root": {
          "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                        {"time": 1, "x": 10, "y": -20, "curve": [0.25, 0, 0.75, 1]}, {"time": 2, "x": 20, "y": -40}],
          "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"},
                    {"time": 1, "x": 2, "y": 3, "curve": [0.25, 0, 0.75, 1]}, {"time": 2, "x": 3, "y": 5}]}},
        "slots": {"s": {"color": [{"time": 0, "color": "00000000", "curve": "stepped"},
                                  {"time": 1, "color": "ffffffff", "curve": [0.25, 0, 0.75, 1]},
                                  {"time": 2, "color": "00000000"}]}}}}})";
  auto curved = SkeletonJson(*atlas).readText(json);
  ASSERT_TRUE(curved);
  // Built from the data by reference and declared after it, so it is destroyed first.
  Skeleton posed(*curved);
  // 0.182356 is the Bezier's value at a quarter of the segment (see Curves above).
  const float eased = 0.182356f;
  // Progress merges key number and curve value. Time 1.75 is three quarters into the second
  // segment, where the symmetric curve gives 1 - 0.182356, hence 2 - eased.
  const struct {
    float time, progress;  // 0 at key 0, 1 at key 1, 2 at key 2
  } cases[] = {{0, 0}, {0.5f, 0}, {0.999f, 0}, {1, 1}, {1.25f, 1 + eased}, {1.5f, 1.5f}, {1.75f, 2 - eased}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time);
    posed.setToSetupPose();
    curved->findAnimation("curved")->apply(posed, c.time, c.time, false, nullptr, 1);
    const Bone* root = posed.findBone("root");
    EXPECT_NEAR(root->x, 10 * c.progress, kTolerance);
    EXPECT_NEAR(root->y, -20 * c.progress, kTolerance);
    EXPECT_NEAR(root->scaleX, 1 + c.progress, kTolerance);
    // At time 1.25 progress is 1.182356, so scaleY is 1 + 2 * 1.182356 = 3.364712, the same as 3 +
    // 2 * 0.182356 between the keys 3 and 5.
    EXPECT_NEAR(root->scaleY, 1 + 2 * c.progress, kTolerance);
    // The colour goes up to white over the first segment and back down over the second.
    const float white = c.progress <= 1 ? c.progress : 2 - c.progress;
    const Slot* slot = posed.findSlot("s");
    // At time 1.25 the colour has started back down: 2 - 1.182356 = 0.817644.
    EXPECT_NEAR(slot->r, white, kTolerance);
    EXPECT_NEAR(slot->a, white, kTolerance);
  }
}

TEST_F(TimelineTest, RotateTurnsTheShortWayWhenMixed) {
  // From 350 to the keyed 90 + 0 = 90 (time 0): the short way passes 40.
  skeleton->setToSetupPose();
  skeleton->findBone("upper")->rotation = 350;
  // Weight 0.5 goes half way from the current rotation, not from the setup one. The turn from 350
  // to 90 is +100, so the result is 350 + 50 = 400, which is the direction 40.
  data->findAnimation("turn")->apply(*skeleton, 0, 0, false, nullptr, 0.5f);
  EXPECT_TRUE(sameAngle(skeleton->findBone("upper")->rotation, 40));
  // From 0 to the keyed 90 + 180 = 270 (time 2): the short way passes 315.
  skeleton->findBone("upper")->rotation = 0;
  // Here the short way is backwards: 0 to 270 is -90, and half of it gives -45, the direction 315.
  data->findAnimation("turn")->apply(*skeleton, 2, 2, false, nullptr, 0.5f);
  EXPECT_TRUE(sameAngle(skeleton->findBone("upper")->rotation, 315));
}

TEST_F(TimelineTest, TranslateAndScaleAreRelativeToSetup) {
  // Time 0 leaves lower at its setup x of 20 and scale (2, 0.5). At time 1 the translation has
  // added 10 to x, and time 2 lies past the last key and holds the same values.
  const struct {
    float time, x, y, scaleX, scaleY;
  } cases[] = {
      {0, 20, 0, 2, 0.5f}, {0.5f, 25, -2, 3, 1}, {1, 30, -4, 4, 1.5f}, {2, 30, -4, 4, 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time);
    poseAt("slide", c.time);
    const Bone* lower = skeleton->findBone("lower");
    EXPECT_NEAR(lower->x, c.x, kTolerance);
    EXPECT_NEAR(lower->y, c.y, kTolerance);
    EXPECT_NEAR(lower->scaleX, c.scaleX, kTolerance);
    EXPECT_NEAR(lower->scaleY, c.scaleY, kTolerance);
  }
  poseAt("slide", 1, 0.5f);
  // Half weight lands midway between the setup pose and the full one: 20 and 30 give 25, and scale
  // 2 and 4 give 3.
  EXPECT_NEAR(skeleton->findBone("lower")->x, 25, kTolerance);
  EXPECT_NEAR(skeleton->findBone("lower")->scaleX, 3, kTolerance);
}

TEST_F(TimelineTest, ColourAndAttachmentKeys) {
  poseAt("tint", 0.5f);
  const Slot* arm = skeleton->findSlot("armSlot");
  EXPECT_NEAR(arm->r, 0.5f, kTolerance);
  // The setup alpha is 128 / 255, about 0.502, which is outside the tolerance, so 0.5 can only be
  // the keyed value.
  EXPECT_NEAR(arm->a, 0.5f, kTolerance);

  // Attachment keys do not blend: a key holds until the next one, so 0.75 shows what 0.5 set, and
  // an emptied slot stays empty until time 1.
  const struct {
    float time;
    const char* head;  // "" for none
    const char* tip;
  } cases[] = {
      {0, "head", ""},  // before the first keys: setup attachments stay
      {0.25f, "head", "mark"},
      {0.5f, "", "mark"},
      {0.75f, "", "mark"},
      {1, "head", "mark"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time);
    poseAt("tint", c.time);
    const Attachment* head = skeleton->findSlot("headSlot")->attachment();
    const Attachment* tip = skeleton->findSlot("tipSlot")->attachment();
    EXPECT_EQ(head ? head->name() : "", c.head);
    EXPECT_EQ(tip ? tip->name() : "", c.tip);
  }
}

TEST_F(TimelineTest, DrawOrderKeys) {
  const auto order = [&] {
    std::string names;
    for (const Slot* slot : skeleton->drawOrder()) names += slot->data().name + " ";
    return names;
  };
  // This time is before the first key, so the setup order stays.
  poseAt("order", 0.25f);
  EXPECT_EQ(order(), "headSlot armSlot bodySlot tipSlot ");
  poseAt("order", 0.5f);
  EXPECT_EQ(order(), "bodySlot headSlot armSlot tipSlot ");
  // A key without offsets is the setup order.
  data->findAnimation("order")->apply(*skeleton, 1, 1, false, nullptr, 1);
  // The call above skips poseAt and its reset, so the key itself has to undo the order left from
  // 0.5.
  EXPECT_EQ(order(), "headSlot armSlot bodySlot tipSlot ");
}

TEST_F(TimelineTest, EventsFireInTheirIntervalOnce) {
  const Animation* beat = data->findAnimation("beat");
  ASSERT_FLOAT_EQ(beat->duration(), 1);
  // An event fires when its key lies after lastTime and at or before time, so -1 is needed to
  // catch the key at 0. The keys lie at 0, 0.5 and 1. Looping from 0.75 to 1.25 passes 1 and then
  // wraps to 0.25, which fires bare and then the key at 0. Starting from 1 the wrapped interval
  // runs from 0 to 0.25 and excludes its start, so nothing fires. Equal times give an empty
  // interval.
  const struct {
    float lastTime, time;
    bool loop;
    const char* fired;
  } cases[] = {
      {-1, 0, false, "step3 "},
      {-1, 0, true, "step3 "},  // the first frame of a loop
      {0, 0.5f, false, "step7 "},
      {0.5f, 1, false, "bare0 "},
      {-1, 1, false, "step3 step7 bare0 "},
      {0.75f, 1.25f, true, "bare0 step3 "},  // across the loop boundary
      {1, 1.25f, true, ""},                  // the key at 0 is not fired again
      {1.25f, 1.5f, true, "step7 "},
      {1.5f, 1.5f, false, ""},
  };
  EventList events;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lastTime << " .. " << c.time);
    // The list is shared by the cases, so it is emptied to keep one case's events out of the next.
    events.clear();
    beat->apply(*skeleton, c.lastTime, c.time, c.loop, &events, 1);
    std::string fired;
    for (const Event* event : events) fired += event->data->name + std::to_string(event->intValue) + " ";
    EXPECT_EQ(fired, c.fired);
  }
  events.clear();
  beat->apply(*skeleton, 0.25f, 0.5f, false, &events, 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0]->floatValue, 1.5f);  // the event's default
  EXPECT_EQ(events[0]->stringValue, "right");    // the key's own value
}

TEST_F(TimelineTest, KeptTimelinesOfAPartlyUnknownAnimationStillApply) {
  poseAt("stray", 0);
  // The bone's setup rotation is 0, so 30 shows that the one timeline kept at loading still works
  // after its neighbours were dropped.
  EXPECT_FLOAT_EQ(skeleton->findBone("free")->rotation, 30);
}

}  // namespace
