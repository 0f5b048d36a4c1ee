/*
 * Pins down the conventions of Rect, Vec2 and AffineTransform with cases worked out by hand.
 * Rectangle results are mostly compared exactly, since whole numbers this small are exact in
 * float, while rotated points go through expectNear because sine and cosine leave rounding
 * residue. The rotation direction and the order of composition fixed in the middle tests are what
 * the inverse and bounding-box tests then rely on.
 */
#include <gtest/gtest.h>

#include "engine/math/Geometry.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each component. It suits coordinates of a few dozen
// units; beyond about 1000 the spacing of floats itself exceeds 1e-4.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

struct OverlapCase {
  const char* name;
  Rect a, b;
  bool intersects;
  Rect intersection;  // empty ones keep the overlap corner, as scissor boxes expect
  Rect unionBox;
};

TEST(GeometryTest, RectanglesOverlapAndJoin) {
  const OverlapCase cases[] = {
      {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}, {0, 0, 15, 15}},
      {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}, {0, 0, 10, 10}},
      // Shared edges count as touching, but leave no area.
      {"sharing an edge", {0, 0, 10, 10}, {10, 0, 5, 10}, true, {10, 0, 0, 0}, {0, 0, 15, 10}},
      {"apart", {0, 0, 10, 10}, {20, 30, 5, 5}, false, {20, 30, 0, 0}, {0, 0, 25, 35}},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Asked both ways round, because the answer must not depend on which rectangle is the
    // receiver.
    EXPECT_EQ(c.a.intersects(c.b), c.intersects);
    EXPECT_EQ(c.b.intersects(c.a), c.intersects);
    // For the case "apart" the corner is (max(0, 20), max(0, 30)) = (20, 30), and the size is
    // clamped to 0 where 10 - 20 would be negative. With a shared edge the height is 0 too,
    // although the y ranges overlap by 10.
    EXPECT_EQ(c.a.intersection(c.b), c.intersection);
    EXPECT_EQ(c.a.unionWith(c.b), c.unionBox);
  }
}

TEST(GeometryTest, EdgesAreInsideARectangle) {
  const Rect r(10, 20, 30, 40);
  for (Vec2 p : {Vec2(10, 20), Vec2(40, 60), Vec2(25, 60), Vec2(10, 40)}) {
    EXPECT_TRUE(r.containsPoint(p)) << p.x << ", " << p.y;
  }
  // The rectangle spans 10..40 by 20..60, and each point misses one side of it by 0.1.
  for (Vec2 p : {Vec2(9.9f, 20), Vec2(40.1f, 60), Vec2(25, 60.1f), Vec2(25, 19.9f)}) {
    EXPECT_FALSE(r.containsPoint(p)) << p.x << ", " << p.y;
  }
}

TEST(GeometryTest, RotationIsClockwiseInAYUpSpace) {
  expectNear(AffineTransform::rotation(90).apply(Vec2(1, 0)), Vec2(0, -1));
  expectNear(AffineTransform::rotation(90).apply(Vec2(0, 1)), Vec2(1, 0));
  expectNear(AffineTransform::rotation(-90).apply(Vec2(1, 0)), Vec2(0, 1));
  expectNear(AffineTransform::rotation(180).apply(Vec2(2, 3)), Vec2(-2, -3));
}

TEST(GeometryTest, ThenAppliesTheLeftTransformFirst) {
  // Scaling first: (1, 1) becomes (2, 3), then (12, 23). The reverse order below gives (11, 21),
  // then (22, 63).
  const AffineTransform scaleThenMove = AffineTransform::scaling(2, 3).then(AffineTransform::translation(10, 20));
  expectNear(scaleThenMove.apply(Vec2(1, 1)), Vec2(12, 23));
  const AffineTransform moveThenScale = AffineTransform::translation(10, 20).then(AffineTransform::scaling(2, 3));
  expectNear(moveThenScale.apply(Vec2(1, 1)), Vec2(22, 63));
  // Vectors ignore the translation.
  expectNear(scaleThenMove.applyToVector(Vec2(1, 1)), Vec2(2, 3));
}

TEST(GeometryTest, InverseUndoesTheTransformAndASingularOneGivesIdentity) {
  const AffineTransform t =
      AffineTransform::scaling(2, 0.5f).then(AffineTransform::rotation(30)).then(AffineTransform::translation(7, -3));
  for (Vec2 p : {Vec2(0, 0), Vec2(5, 9), Vec2(-12.5f, 3.25f)}) {
    expectNear(t.inverted().apply(t.apply(p)), p);
    expectNear(t.apply(t.inverted().apply(p)), p);
  }
  // A scale of 0 in x makes the determinant 0 * 1 = 0, so there is nothing to divide by and
  // identity is the agreed answer.
  EXPECT_EQ(AffineTransform::scaling(0, 1).inverted(), AffineTransform::identity());
}

TEST(GeometryTest, TransformedRectangleGivesTheBoxAroundItsCorners) {
  const Rect r(0, 0, 4, 2);
  EXPECT_EQ(AffineTransform::translation(1, 2).apply(r), Rect(1, 2, 4, 2));
  const Rect turned = AffineTransform::rotation(90).apply(r);  // (x, y) -> (y, -x)
  // The corners (0, 0), (4, 0), (0, 2), (4, 2) land on (0, 0), (0, -4), (2, 0), (2, -4), so the
  // box starts at (0, -4) and measures 2 x 4.
  expectNear(turned.origin, Vec2(0, -4));
  EXPECT_NEAR(turned.size.width, 2, 1e-4f);
  EXPECT_NEAR(turned.size.height, 4, 1e-4f);
  // Mirroring turns x = 0..4 into 0..-4; the box has to be sorted again so that its width stays
  // positive.
  EXPECT_EQ(AffineTransform::scaling(-1, 1).apply(r), Rect(-4, 0, 4, 2));
}

}  // namespace
}  // namespace engine
