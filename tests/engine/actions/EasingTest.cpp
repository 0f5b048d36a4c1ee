/*
 * Checks the easing functions as plain arithmetic, with no nodes or actions involved. A table
 * compares curves with precomputed values at five times, and a separate test demands exact ends
 * from the elastic curves. The remaining tests cover tweenValue(), which picks a curve by type
 * number: first that the numbers match the curve order, then that unknown types and unusable
 * Bezier parameters fall back to linear.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/actions/Easing.h"
#include "engine/actions/TweenType.h"

namespace engine {
namespace {

constexpr std::array<float, 5> TIMES = {0, 0.25f, 0.5f, 0.75f, 1};
// Absolute error allowed for float rounding; the expected values are written to about seven
// digits.
constexpr float TOLERANCE = 2e-6f;

struct CurveCase {
  const char* name;
  // A std::function, so that curves with extra parameters can be wrapped in a lambda and sit
  // beside the plain ones.
  std::function<float(float)> curve;
  std::array<float, 5> expected;  // at TIMES, worked out from the formulas by hand
};

// Fixes the period at 0.3 so that the curve has the one-argument form; both the table and the
// tween type list use it.
float elasticIn03(float t) { return easing::elasticIn(t, 0.3f); }

// Not all curves run from 0 to 1. Exponential in-out starts at 2^-11 and ends the same distance
// below 1, and a Bezier starts and ends at its outer parameters, as in the last row with 0.1 and
// 0.9. Exponential in must give a true 0 at the start, since 2^-10 - 0.001 is about -0.00002 and
// would miss the tolerance. For the row "bezier 0 .2 .8 1" at 0.25, the terms are 0 + 0.084375 +
// 0.1125 + 0.015625 = 0.2125.
const CurveCase CURVES[] = {
    {"sineIn", easing::sineIn, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {"sineOut", easing::sineOut, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"sineInOut", easing::sineInOut, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {"quadIn", easing::quadIn, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"quadOut", easing::quadOut, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"quadInOut", easing::quadInOut, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"cubicIn", easing::cubicIn, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"cubicOut", easing::cubicOut, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {"cubicInOut", easing::cubicInOut, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"quartIn", easing::quartIn, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {"quartOut", easing::quartOut, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {"quartInOut", easing::quartInOut, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {"quintIn", easing::quintIn, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {"quintOut", easing::quintOut, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {"quintInOut", easing::quintInOut, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    // Exponential in keeps its "− 0.001": it ends at 0.999.
    {"expoIn", easing::expoIn, {0, 0.004524272f, 0.03025f, 0.1757767f, 0.999f}},
    {"expoOut", easing::expoOut, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {"expoInOut", easing::expoInOut, {0.0004882812f, 0.015625f, 0.5f, 0.984375f, 0.9995117f}},
    {"circIn", easing::circIn, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {"circOut", easing::circOut, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {"circInOut", easing::circInOut, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {"backIn", easing::backIn, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {"backOut", easing::backOut, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {"backInOut", easing::backInOut, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {"bounceIn", easing::bounceIn, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {"bounceOut", easing::bounceOut, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {"bounceInOut", easing::bounceInOut, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {"elasticIn 0.3", elasticIn03, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {"elasticOut 0.3", [](float t) { return easing::elasticOut(t, 0.3f); },
     {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {"elasticInOut 0.45", [](float t) { return easing::elasticInOut(t, 0.45f); },
     {0, 0.01196944f, 0.5f, 0.9880306f, 1}},
    {"rateIn 3", [](float t) { return easing::rateIn(t, 3); }, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"rateOut 2", [](float t) { return easing::rateOut(t, 2); }, {0, 0.5f, 0.7071068f, 0.8660254f, 1}},
    {"rateInOut 2", [](float t) { return easing::rateInOut(t, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"bezier 0 .2 .8 1", [](float t) { return easing::cubicBezier(t, 0, 0.2f, 0.8f, 1); },
     {0, 0.2125f, 0.5f, 0.7875f, 1}},
    {"bezier .1 -.5 1.5 .9", [](float t) { return easing::cubicBezier(t, 0.1f, -0.5f, 1.5f, 0.9f); },
     {0.1f, 0.05625f, 0.5f, 0.94375f, 0.9f}},
};

TEST(EasingTest, EveryCurveMatchesItsFormula) {
  for (const CurveCase& c : CURVES) {
    for (size_t i = 0; i < TIMES.size(); ++i) {
      EXPECT_NEAR(c.curve(TIMES[i]), c.expected[i], TOLERANCE) << c.name << " at t = " << TIMES[i];
    }
  }
}

TEST(EasingTest, ElasticIsExactAtBothEnds) {
  for (float period : {0.3f, 0.45f, 1.0f}) {
    // Compared without a tolerance, so the ends may not carry any rounding error from the sine or
    // the power.
    EXPECT_EQ(easing::elasticIn(0, period), 0);
    EXPECT_EQ(easing::elasticIn(1, period), 1);
    EXPECT_EQ(easing::elasticOut(0, period), 0);
    EXPECT_EQ(easing::elasticOut(1, period), 1);
    EXPECT_EQ(easing::elasticInOut(0, period), 0);
    EXPECT_EQ(easing::elasticInOut(1, period), 1);
  }
}

TEST(EasingTest, TweenTypesMapToTheirCurvesInOrder) {
  // The position in this list is the type number, so the order matters: 28 curves for types 0 to
  // 27. Elastic out, elastic in-out and back in have no number here, which is why backOut comes
  // straight after elasticIn03 at 23.
  const EasingFunction expected[TWEEN_LAST + 1] = {
      easing::linear,     easing::sineIn,     easing::sineOut,    easing::sineInOut,
      easing::quadIn,     easing::quadOut,    easing::quadInOut,  easing::cubicIn,
      easing::cubicOut,   easing::cubicInOut, easing::quartIn,    easing::quartOut,
      easing::quartInOut, easing::quintIn,    easing::quintOut,   easing::quintInOut,
      easing::expoIn,     easing::expoOut,    easing::expoInOut,  easing::circIn,
      easing::circOut,    easing::circInOut,  elasticIn03,        easing::backOut,
      easing::backInOut,  easing::bounceIn,   easing::bounceOut,  easing::bounceInOut,
  };
  for (int type = 0; type <= TWEEN_LAST; ++type) {
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
      // Passing no parameters also shows that the elastic type uses a period of 0.3 by itself.
      EXPECT_FLOAT_EQ(tweenValue(type, t, nullptr, 0), expected[type](t)) << "type " << type;
    }
  }
}

TEST(EasingTest, UnknownTweenTypesAndShortBezierParametersAreLinear) {
  // 28 is the first number after the listed curves.
  for (int type : {28, -2, 100, -100}) {
    EXPECT_FLOAT_EQ(tweenValue(type, 0.3f, nullptr, 0), 0.3f) << "type " << type;
  }
  // The curve is made from entries 2 to 5. The nines around them would push the result far off if
  // a wrong entry were read.
  const float eight[8] = {9, 9, 0, 0.2f, 0.8f, 1, 9, 9};
  EXPECT_NEAR(tweenValue(TWEEN_BEZIER, 0.25f, eight, 8), 0.2125f, TOLERANCE);
  // Four values do not reach entry 5, so the result is the time itself; a null pointer does the
  // same even with a count of 8.
  EXPECT_FLOAT_EQ(tweenValue(TWEEN_BEZIER, 0.25f, eight, 4), 0.25f);
  EXPECT_FLOAT_EQ(tweenValue(TWEEN_BEZIER, 0.25f, nullptr, 8), 0.25f);
  EXPECT_FLOAT_EQ(tweenValue(23, 0.5f, nullptr, 0), easing::backOut(0.5f));
}

}  // namespace
}  // namespace engine
