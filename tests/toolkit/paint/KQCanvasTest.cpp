// The canvas, driven by real touches through the dispatcher, checked in the
// pixels of its surfaces.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "toolkit/paint/PaintTestSupport.h"
#include "toolkit/paint/KQPenDouble.h"

namespace {

// Plays strokes on a canvas and reads its surface back, comparing either the set of painted pixels
// or the whole picture. CanvasEvents records the callbacks in the order they arrive, and the
// fixture makes a new one for each test; a test that checks callbacks registers it before the
// stroke. Where no picture is known beforehand, a second canvas is painted directly or an earlier
// state is kept, and the two must match exactly. Tests that need the state in the middle of a
// stroke send the touches one by one.
class CanvasEvents : public engine::Ref {
 public:
  bool init() { return true; }
  void began(engine::Node*, const engine::Touch&) { events.push_back("began"); }
  void beganAfter(engine::Node*, const engine::Touch&) { events.push_back("beganAfter"); }
  void drawing(engine::Node*, const engine::Touch&) { events.push_back("drawing"); }
  void end(engine::Node*, const engine::Touch&) { events.push_back("end"); }
  void undoChanged(engine::Node*, int event) { undoEvents.push_back(event); }
  std::vector<std::string> events;
  std::vector<int> undoEvents;
};

class KQCanvasTest : public PaintTest {
 protected:
  // The base fixture goes first here and last in TearDown, so the listener lives strictly inside
  // the base fixture's lifetime.
  void SetUp() override {
    PaintTest::SetUp();
    listener = engine::createDefault<CanvasEvents>();
  }
  // Drops the fixture's reference to the listener before the base fixture takes down what it set
  // up.
  void TearDown() override {
    listener = nullptr;
    PaintTest::TearDown();
  }
  // Points all five callbacks at the one listener, so events from different setters land in a
  // single ordered list. It must run before the stroke, because callbacks that fired earlier are
  // not recorded.
  void listen(KQCanvas* canvas) {
    canvas->setOnTouchDrawBegan(listener.get(), &CanvasEvents::began);
    canvas->setOnTouchDrawBeganAfter(listener.get(), &CanvasEvents::beganAfter);
    canvas->setOnTouchDrawing(listener.get(), &CanvasEvents::drawing);
    canvas->setOnTouchDrawEnd(listener.get(), &CanvasEvents::end);
    canvas->setOnUndoChanged(listener.get(), &CanvasEvents::undoChanged);
  }
  engine::RefPtr<CanvasEvents> listener;
};

TEST_F(KQCanvasTest, ATapPaintsExactlyOneDabUnderTheFingerInEveryMode) {
  struct Mode {
    // overlayOnly is false in all three rows: an overlay stroke leaves the main surface empty, so
    // there would be no dab to compare.
    bool overlayOnly, smoothing, tapsOnly;
  } modes[] = {{false, false, false}, {false, false, true}, {false, true, false}};
  for (const Mode& mode : modes) {
    KQCanvas* canvas = addCanvas(mode.overlayOnly, mode.smoothing, mode.tapsOnly);
    stroke({{10, 20}});
    EXPECT_EQ(SurfacePixels::of(canvas->getRender()).paintedSet(), dab(10, 20))
        << "taps only " << mode.tapsOnly << ", smoothing " << mode.smoothing;
    // The painted set says where there is paint but not its colour, so the red of the pen is
    // checked separately.
    EXPECT_TRUE(engine::Color4B(255, 0, 0, 255) == SurfacePixels::of(canvas->getRender()).at(10, 20));
    // Takes this canvas out of the scene before the next pass adds another at the same place.
    canvas->removeFromParent();
  }
}

TEST_F(KQCanvasTest, TapsOnlyIgnoresTheMoves) {
  KQCanvas* canvas = addCanvas(false, false, true);
  // The two moves would lengthen the stroke to x 50; the expected set holds the first dab alone.
  stroke({{10, 20}, {30, 20}, {50, 20}});
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()).paintedSet(), dab(10, 20));
}

TEST_F(KQCanvasTest, ALineHasNoGapsAndTheSamePixelsAtAnySpeed) {
  KQCanvas* fast = addCanvas();
  stroke({{2, 16}, {60, 16}});  // one touch event for the whole swipe
  const SurfacePixels swipe = SurfacePixels::of(fast->getRender());
  // A stamp at x covers the columns x - 1 and x, so a stroke from 2 to 60 paints columns 1 to 60
  // and leaves 61 empty. Rows 15 and 16 follow from y 16 in the same way.
  for (int x = 1; x <= 60; ++x) EXPECT_TRUE(swipe.painted(x, 15) && swipe.painted(x, 16)) << "gap at x " << x;
  EXPECT_FALSE(swipe.painted(61, 16));
  fast->removeFromParent();

  KQCanvas* slow = addCanvas();
  std::vector<engine::Vec2> points;
  // Moves of 0.7 are shorter than a pixel, so about 83 touch points cover what the swipe did in
  // one move. Stamps placed at each touch instead of at the pen's own spacing would give a
  // different picture.
  for (float x = 2; x < 60; x += 0.7f) points.push_back({x, 16});
  // The loop stops near 59.4, so the end point is added by hand; without it the slow stroke would
  // end short of the swipe.
  points.push_back({60, 16});
  stroke(points);
  EXPECT_EQ(SurfacePixels::of(slow->getRender()), swipe) << "every segment starts from the last stamp";
}

TEST_F(KQCanvasTest, ADiagonalFlingLeavesAConnectedTrail) {
  KQCanvas* canvas = addCanvas();
  // Two long moves, one rising and one falling, leave all the columns between the three points to
  // be filled in by the canvas.
  stroke({{2, 2}, {30, 29}, {60, 3}});
  const SurfacePixels pixels = SurfacePixels::of(canvas->getRender());
  // Every column the path crosses holds paint.
  for (int x = 2; x <= 59; ++x) {
    // One painted pixel in any row is enough, so the check does not depend on how the slanted path
    // is rounded to rows.
    bool any = false;
    for (int y = 0; y < H; ++y) any = any || pixels.painted(x, y);
    EXPECT_TRUE(any) << "column " << x;
  }
}

TEST_F(KQCanvasTest, OverlayOnlyNeverReachesTheMainSurface) {
  for (bool smoothing : {false, true}) {
    KQCanvas* canvas = addCanvas(true, smoothing);
    // The touches are sent by hand because the overlay has to be looked at between the move and
    // the lift, which a complete stroke would skip.
    touches().handleTouchBegan(1, ORIGIN + engine::Vec2(5, 5));
    touches().handleTouchMoved(1, ORIGIN + engine::Vec2(40, 20));
    engine::RenderTexture* overlay = nullptr;
    for (const auto& child : canvas->getChildren()) {
      // The overlay is recognised among the children by its z-order of 10 and its type. If that
      // order changes in the canvas, the pointer stays null and the assertion below stops the
      // test.
      if (child->getZOrder() == 10) overlay = dynamic_cast<engine::RenderTexture*>(child.get());
    }
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(SurfacePixels::of(overlay).paintedSet().empty()) << "the stroke shows while the finger is down";
    touches().handleTouchEnded(1, ORIGIN + engine::Vec2(40, 20));
    EXPECT_FALSE(overlay->isVisible()) << "the stroke vanishes on lift";
    // Checked after the lift, the moment at which a stroke could be copied from the overlay to the
    // main surface.
    EXPECT_TRUE(SurfacePixels::of(canvas->getRender()).paintedSet().empty()) << "smoothing " << smoothing;
    canvas->removeFromParent();
  }
}

TEST_F(KQCanvasTest, SmoothingReplacesTheRawStrokeWithTheCurveThroughItsKeyPoints) {
  // A right-angled stroke: the raw path has its corner, the smoothed one cuts it.
  std::vector<engine::Vec2> points;
  // Both loops step by 6, giving seven points along the bottom and four up the side. The step must
  // stay above the five-point limit below which smoothing drops moves, or the canvas would keep
  // fewer points than this list.
  for (float x = 4; x <= 40; x += 6) points.push_back({x, 4});
  for (float y = 10; y <= 28; y += 6) points.push_back({40, y});

  KQCanvas* raw = addCanvas();
  stroke(points);
  const SurfacePixels rawPixels = SurfacePixels::of(raw->getRender());
  raw->removeFromParent();

  KQCanvas* smooth = addCanvas(false, true);
  stroke(points);
  const SurfacePixels smoothPixels = SurfacePixels::of(smooth->getRender());
  EXPECT_EQ(smooth->getTouchDrawPoints(), points);
  std::vector<engine::Vec2> keys;
  // The key points are computed again from the input, which ties the canvas's stored curve to the
  // public helper.
  KQCanvas::computeBezierCurveKeyPoint(points, keys);
  EXPECT_EQ(smooth->getTouchDrawSmoothPoints(), keys);
  EXPECT_EQ(keys.front(), points.front());
  EXPECT_EQ(keys.back(), points.back());

  // The same curve drawn directly gives the same pixels.
  KQCanvas* reference = addCanvas();
  // Follows the order of a stroke: the pen's continuous line is opened first and closed last, with
  // the surface open inside it. The smoothed canvas must come out identical, so no trace of its
  // raw stroke may remain.
  reference->getPen()->beginDrawContinuousLine();
  reference->beginDraw();
  reference->drawSmoothLine(keys, 0);
  reference->endDraw();
  reference->getPen()->endDrawContinuousLine();
  EXPECT_EQ(smoothPixels, SurfacePixels::of(reference->getRender()));
  EXPECT_EQ(keys, (std::vector<engine::Vec2>{{4, 4}, {40, 4}, {40, 28}})) << "the corner is the key point";
  // Guards against an empty success: if smoothing left the raw path in place, the two pictures
  // would be equal here.
  EXPECT_NE(smoothPixels, rawPixels);
}

TEST_F(KQCanvasTest, SmoothingDropsMovesCloserThanFivePointsWithoutPaintOrCallback) {
  KQCanvas* canvas = addCanvas(false, true);
  listen(canvas);
  touches().handleTouchBegan(1, ORIGIN + engine::Vec2(10, 10));
  touches().handleTouchMoved(1, ORIGIN + engine::Vec2(13, 13));  // 4.24 away
  EXPECT_EQ(canvas->getTouchDrawPoints().size(), 1u);
  // The distance is taken from the last kept point, (10, 10), and not from the dropped (13, 13).
  // From the dropped one it would be 1.41, and a slow finger could move on forever without adding
  // a point.
  touches().handleTouchMoved(1, ORIGIN + engine::Vec2(14, 14));  // 5.66 from the last kept point
  EXPECT_EQ(canvas->getTouchDrawPoints().size(), 2u);
  touches().handleTouchEnded(1, ORIGIN + engine::Vec2(14, 14));
  // Two moves were sent but one "drawing" arrived, so the dropped move stayed silent as well.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"began", "beganAfter", "drawing", "end"}));
}

TEST_F(KQCanvasTest, ShortSmoothedStrokesKeepTheirPoints) {
  std::vector<engine::Vec2> keys;
  KQCanvas::computeBezierCurveKeyPoint({{1, 1}}, keys);
  EXPECT_EQ(keys, (std::vector<engine::Vec2>{{1, 1}}));
  // The same output vector is passed again with the earlier result still in it; the exact match
  // requires the call to replace its contents, not append to them.
  KQCanvas::computeBezierCurveKeyPoint({{1, 1}, {9, 9}}, keys);
  EXPECT_EQ(keys, (std::vector<engine::Vec2>{{1, 1}, {9, 9}}));
  std::vector<engine::Vec2> straight;
  // Twenty points from x 0 to 57 at one height shrink to the first and the last.
  for (int i = 0; i < 20; ++i) straight.push_back({static_cast<float>(i * 3), 7});
  KQCanvas::computeBezierCurveKeyPoint(straight, keys);
  EXPECT_EQ(keys, (std::vector<engine::Vec2>{straight.front(), straight.back()})) << "no corner, no key point";
}

TEST_F(KQCanvasTest, TheEraserRemovesPaint) {
  KQCanvas* canvas = addCanvas();
  // Fills the surface with opaque blue, so that erased pixels differ from untouched ones in alpha;
  // on an empty surface the eraser would leave nothing to see.
  canvas->clear(0, 0, 1, 1);
  canvas->getPen()->setPenEraserMode(true);
  stroke({{10, 16}, {50, 16}});
  const SurfacePixels pixels = SurfacePixels::of(canvas->getRender());
  for (int x = 9; x <= 50; ++x) EXPECT_EQ(pixels.at(x, 16).a, 0) << x;
  // Both probes lie outside the erased band, one before its start and one above it, and must still
  // hold the fill.
  EXPECT_TRUE(pixels.at(5, 16) == engine::Color4B(0, 0, 255, 255));
  EXPECT_TRUE(pixels.at(30, 25) == engine::Color4B(0, 0, 255, 255));
  canvas->getPen()->setPenEraserMode(false);
  // Paints on a spot erased just before, which shows that the pen returns to its own colour once
  // eraser mode is off.
  stroke({{30, 16}});
  EXPECT_TRUE(SurfacePixels::of(canvas->getRender()).at(30, 16) == engine::Color4B(255, 0, 0, 255));
}

TEST_F(KQCanvasTest, UndoRestoresEachEarlierStateExactlyOneStrokePerCall) {
  KQCanvas* canvas = addCanvas();
  listen(canvas);
  canvas->enableUndo(true, 5);
  // The blank surface is state 0, so states[i] is the picture after i strokes and undoing stroke i
  // must bring back states[i - 1].
  std::vector<SurfacePixels> states{SurfacePixels::of(canvas->getRender())};
  const std::vector<std::vector<engine::Vec2>> strokes{{{5, 5}, {50, 5}}, {{10, 2}, {10, 30}}, {{3, 28}, {60, 8}}};
  for (const auto& s : strokes) {
    // The red channel takes 40, 80 and 120 in turn. The strokes cross, at (10, 5) for instance, so
    // an undo that merely erased the last stroke would leave a hole and fail the comparison.
    canvas->getPen()->setPenColor({static_cast<uint8_t>(40 * states.size()), 200, 0}, 0);
    stroke(s);
    states.push_back(SurfacePixels::of(canvas->getRender()));
  }
  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(SurfacePixels::of(canvas->getRender()), states[i - 1]) << "after undoing stroke " << i;
  }
  EXPECT_FALSE(canvas->undo());
  // Event 1 comes with each stored snapshot and event 2 with each successful undo. The refused
  // fourth undo adds nothing to the list.
  EXPECT_EQ(listener->undoEvents, (std::vector<int>{1, 1, 1, 2, 2, 2}));

  // Strokes go on over a restored surface.
  stroke({{30, 16}});
  EXPECT_TRUE(SurfacePixels::of(canvas->getRender()).painted(30, 16));
}

TEST_F(KQCanvasTest, AtTheLimitTheOldestSnapshotGoesAndLimitZeroKeepsNone) {
  KQCanvas* canvas = addCanvas();
  listen(canvas);
  canvas->enableUndo(true, 2);
  std::vector<std::string> lines;
  // Other parts may log as well, so lines are kept by tag. The lambda refers to the local vector,
  // which must outlive the hook.
  engine::setLogHook([&](engine::LogLevel, std::string_view tag, std::string_view message) {
    if (tag == "KQUtils") lines.emplace_back(message);
  });
  std::vector<SurfacePixels> states{SurfacePixels::of(canvas->getRender())};
  for (int i = 0; i < 3; ++i) {
    stroke({{10.0f + 15 * i, 10}});
    states.push_back(SurfacePixels::of(canvas->getRender()));
  }
  // Removed before the first ASSERT, since a failing ASSERT returns at once and would leave the
  // hook pointing at a dead local.
  engine::setLogHook(nullptr);
  // The third stroke reports 3 in place of 1: with a limit of 2 the oldest snapshot has to go
  // first.
  EXPECT_EQ(listener->undoEvents, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(lines, (std::vector<std::string>{"pushUndo: push undo: 1", "pushUndo: push undo: 2",
                                             "pushUndo: pop first: 2"}));
  EXPECT_EQ(canvas->getUndoHistory()->snapshots.size(), 2u);
  // Snapshots hold the picture before a stroke, so three strokes store states 0, 1 and 2. State 0
  // was dropped at the limit, which leaves states 2 and 1 to go back to and then a refusal.
  ASSERT_TRUE(canvas->undo());
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()), states[2]);
  ASSERT_TRUE(canvas->undo());
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()), states[1]);
  EXPECT_FALSE(canvas->undo());

  listener->undoEvents.clear();
  canvas->enableUndo(true, 0);
  stroke({{40, 20}});
  EXPECT_TRUE(listener->undoEvents.empty());
  EXPECT_FALSE(canvas->isUndoAble());
  canvas->clearUndo(true);
  // Clearing reports event 0 even though the history is already empty, because undo is still
  // enabled; compare the clear with undo off further down.
  EXPECT_EQ(listener->undoEvents, (std::vector<int>{0}));
}

TEST_F(KQCanvasTest, ASharedHistoryServesTwoCanvasesAndSkipsSnapshotsOfAnotherSize) {
  KQCanvas* first = addCanvas();
  // This canvas is not put into the scene, so the stroke below can come only from the first one.
  KQCanvas* other = KQCanvas::create();
  other->setCanvasSize(16, 16);
  other->setPen(redPen());
  first->enableUndo(true, 4);
  other->enableUndo(true, 4, first->getUndoHistory());
  // Handing a canvas the history it already uses must leave that history usable and still shared
  // with the other canvas.
  first->enableUndo(true, 4, first->getUndoHistory());  // the same list again
  stroke({{20, 20}});
  // The stroke was painted on the first canvas, yet the second can undo: both look at one list.
  ASSERT_TRUE(other->isUndoAble());
  const SurfacePixels before = SurfacePixels::of(other->getRender());
  // Undo answers true because an entry was taken from the list, not because the picture changed.
  // The entry is then gone for the first canvas too.
  EXPECT_TRUE(other->undo()) << "the snapshot is used up";
  EXPECT_EQ(SurfacePixels::of(other->getRender()), before) << "a snapshot of another size is not restored";
  EXPECT_FALSE(first->isUndoAble());
}

TEST_F(KQCanvasTest, TheTouchOffsetAndFlipLandPaintWhereTheyShould) {
  KQCanvas* canvas = addCanvas();
  // The offset is added to the touch: (10, 20) becomes (15, 17).
  canvas->setTouchDrawOffset({5, -3});
  stroke({{10, 20}});
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()).paintedSet(), dab(15, 17));
  canvas->removeFromParent();

  canvas = addCanvas();
  canvas->setTouchDrawFlipY(true);
  stroke({{10, 20}});
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()).paintedSet(), dab(10, H - 20));
}

TEST_F(KQCanvasTest, TheTouchRectangleIsTestedAfterMirroringUnlessDrawingOutside) {
  KQCanvas* canvas = addCanvas();
  listen(canvas);
  canvas->setTouchDrawFlipY(true);
  // The rectangle covers the low rows, and both touches are chosen so that mirroring moves them
  // across its edge. Testing before mirroring would swap the two results.
  canvas->setCustomizeTouchRect({0, 0, W, 10});
  stroke({{10, 5}});  // mirrored to y 27: outside
  EXPECT_TRUE(listener->events.empty());
  stroke({{10, 25}});  // mirrored to y 7
  EXPECT_EQ(listener->events.front(), "began");
  listener->events.clear();
  canvas->setTouchDrawOutside(true);
  // The same touch that was refused above now starts a stroke.
  stroke({{10, 5}});
  EXPECT_EQ(listener->events.front(), "began");
  canvas->setTouchDrawEnabled(false, false, false, false);
  listener->events.clear();
  // This touch mirrors into the rectangle and drawing outside is still on, so the refusal can come
  // only from the switch.
  stroke({{10, 25}});
  EXPECT_TRUE(listener->events.empty()) << "drawing off declines every touch";
}

TEST_F(KQCanvasTest, AScenePaintsThroughAnotherNodesTouches) {
  KQCanvas* canvas = addCanvas();
  // With its own touch handling off, the canvas paints solely because the scene calls the doTouch
  // methods, which do not obey this switch.
  canvas->setTouchDrawEnabled(false, false, false, false);
  engine::Touch touch(7, ORIGIN + engine::Vec2(10, 10));
  canvas->doTouchBegan(touch);
  EXPECT_TRUE(canvas->isTouchDrawing());
  // The touch object carries the position, so it has to be moved before it is handed on.
  touch.moveTo(ORIGIN + engine::Vec2(20, 10));
  canvas->doTouchMoved(touch);
  canvas->doTouchEnded(touch);
  EXPECT_FALSE(canvas->isTouchDrawing());
  const SurfacePixels pixels = SurfacePixels::of(canvas->getRender());
  for (int x = 9; x <= 20; ++x) EXPECT_TRUE(pixels.painted(x, 10)) << x;
}

TEST_F(KQCanvasTest, WithoutAPenATouchIsClaimedButNothingHappens) {
  KQCanvas* canvas = addCanvas();
  listen(canvas);
  canvas->setPen(nullptr);
  stroke({{10, 10}, {30, 10}});
  EXPECT_TRUE(listener->events.empty());
  // The stroke state is checked as well as the callbacks: a touch without a pen must not leave the
  // canvas in the middle of a stroke.
  EXPECT_FALSE(canvas->isTouchDrawing());
  EXPECT_TRUE(SurfacePixels::of(canvas->getRender()).paintedSet().empty());
}

TEST_F(KQCanvasTest, ANullTargetKeepsTheEarlierCallbackTarget) {
  KQCanvas* canvas = addCanvas();
  canvas->setOnTouchDrawBegan(listener.get(), &CanvasEvents::began);
  // The cast gives the setter a class type to work with, which a bare nullptr lacks. The method is
  // still taken, and "end" reaches the listener set by the call before, so the callbacks share one
  // target.
  canvas->setOnTouchDrawEnd(static_cast<CanvasEvents*>(nullptr), &CanvasEvents::end);
  stroke({{10, 10}});
  EXPECT_EQ(listener->events, (std::vector<std::string>{"began", "end"}));
}

TEST_F(KQCanvasTest, TheCanvasShowsItsPaintingTheRightWayUp) {
  KQCanvas* canvas = addCanvas();
  stroke({{10, 25}});
  // With the canvas at the origin, its pixels coincide with those of the view, which has the same
  // size. The dab sits off centre on purpose: shown upside down it would appear at y 7.
  canvas->setPosition(0, 0);
  engine::RenderTexture* view = engine::RenderTexture::create(W, H);
  ASSERT_TRUE(view->begin(*renderer));
  view->visitNode(*canvas);
  view->end();
  EXPECT_EQ(SurfacePixels::of(view).paintedSet(), dab(10, 25));
}

TEST_F(KQCanvasTest, ResizingAndCloningKeepThePainting) {
  KQCanvas* canvas = addCanvas();
  stroke({{10, 25}});
  canvas->setCanvasSize(W, H);  // the same size: nothing changes
  canvas->setCanvasSize(0, 10);  // refused
  EXPECT_EQ(canvas->getCanvasSize(), engine::Size(W, H));
  // Eight more in each direction puts a margin of 4 on every side, so the dab moves from (10, 25)
  // to (14, 29).
  canvas->setCanvasSize(W + 8, H + 8);  // the old picture is copied in, centred
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()).paintedSet(), dab(14, 29));

  KQCanvas* copy = KQCanvas::create();
  copy->setCanvasSize(W + 8, H + 8);
  canvas->cloneTo(copy);
  EXPECT_EQ(SurfacePixels::of(copy->getRender()), SurfacePixels::of(canvas->getRender()));
  ASSERT_NE(copy->getPen(), nullptr);
  // The copy needs a pen of its own with the same colour; a shared one would let a change on one
  // canvas show up on the other.
  EXPECT_NE(copy->getPen(), canvas->getPen());
  EXPECT_TRUE(copy->getPen()->getPenColor(0) == (engine::Color3B{255, 0, 0}));

  engine::Image* image = canvas->getCanvasImageNew();
  ASSERT_NE(image, nullptr);
  // Surface rows count from the bottom and image rows from the top. Row 29 of 40 becomes image row
  // 40 - 1 - 29 = 10; with column 14 and four bytes a pixel this is the dab's first byte, and top
  // + 3 its alpha.
  const size_t top = (static_cast<size_t>(H + 8 - 1 - 29) * (W + 8) + 14) * 4;
  EXPECT_EQ(image->getData()[top + 3], 255) << "image rows run top first";
}

TEST_F(KQCanvasTest, ADoublePenComposesBothBrushesAndMergesThemOnLift) {
  KQCanvas* canvas = addCanvas();
  KQPenDouble* pen = KQPenDouble::create("dot4.png", 255, "dot2.png");
  ASSERT_NE(pen, nullptr);
  pen->setPenColor({0, 0, 255}, 0);
  pen->getSecondPen()->setPenColor({255, 255, 0}, 0);
  canvas->setPen(pen);
  stroke({{10, 10}, {30, 10}});
  const SurfacePixels pixels = SurfacePixels::of(canvas->getRender());
  // Around y 10 the small brush covers rows 9 and 10 and the large one rows 8 to 11. Row 10
  // therefore shows the second colour, row 11 the first, and row 13 stays empty.
  EXPECT_TRUE(pixels.at(20, 10) == engine::Color4B(255, 255, 0, 255)) << "the second brush on top";
  EXPECT_TRUE(pixels.at(20, 11) == engine::Color4B(0, 0, 255, 255)) << "the first brush around it";
  EXPECT_FALSE(pixels.painted(20, 13));
}

// Each brush of a double pen opens its own surface for every touch event;
// they must close in the reverse order, or one stays open after the stroke.
TEST_F(KQCanvasTest, ADoublePenStrokeLeavesNoSurfaceOpen) {
  KQCanvas* canvas = addCanvas();
  canvas->setPen(KQPenDouble::create("dot4.png", 255, "dot2.png"));
  stroke({{10, 10}, {20, 10}, {30, 12}, {40, 14}});
  std::vector<std::string> warnings;
  // Set after the stroke, so it collects just the warnings raised by the empty frame below, where
  // a surface left open would show up.
  engine::setLogHook([&](engine::LogLevel level, std::string_view, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  renderer->beginFrame(testsupport::pixelView(W, H));
  renderer->endFrame();
  engine::setLogHook(nullptr);
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(KQCanvasTest, DrawSpriteAndClearsPaintTheMainSurface) {
  KQCanvas* canvas = addCanvas();
  engine::Sprite* sprite = engine::Sprite::create("dot4.png");
  ASSERT_NE(sprite, nullptr);
  canvas->drawSprite(sprite, {20, 20});
  // The 4 x 4 sprite gives 16 pixels, and it must have no parent afterwards, so the caller can use
  // it again.
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()).paintedSet().size(), 16u);
  EXPECT_EQ(sprite->getParent(), nullptr);
  const engine::Color3B palette[] = {{0, 255, 0}};
  // A palette of one colour makes the random choice predictable.
  canvas->setRandomCanvasColorArray(palette, 1);
  canvas->clearWithRandomColor();
  EXPECT_TRUE(SurfacePixels::of(canvas->getRender()).at(1, 1) == engine::Color4B(0, 255, 0, 255));
}

}  // namespace

namespace {

TEST_F(KQCanvasTest, TheSmoothedRedrawRepeatsTheStrokesColourSequence) {
  const engine::Color3B palette[] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
  // Builds a new pen for each canvas, so that both start at the beginning of the colour sequence;
  // a shared pen would carry its progress from one to the other.
  auto gradientPen = [&] {
    KQPen* pen = redPen();
    pen->setPenColorArray(palette, 3);
    pen->setSmoothPenColorEveryPoint(true, 20);
    pen->setSmoothPenColor(0, 0);
    return pen;
  };
  std::vector<engine::Vec2> points;
  // The heights run 17, 18, 16 and repeat, which gives the path corners to smooth. Points are at
  // least 7 apart, so none is dropped as too close.
  for (float x = 4; x <= 60; x += 7) points.push_back({x, static_cast<float>(16 + static_cast<int>(x) % 3)});
  KQCanvas* smooth = addCanvas(false, true);
  smooth->setPen(gradientPen());
  stroke(points);

  KQCanvas* reference = addCanvas();
  reference->setPen(gradientPen());
  reference->getPen()->beginDrawContinuousLine();
  reference->beginDraw();
  reference->drawSmoothLine(smooth->getTouchDrawSmoothPoints(), 0);
  reference->endDraw();
  reference->getPen()->endDrawContinuousLine();
  // The smoothed canvas has already used its pen for the raw stroke. The pictures match only if
  // the redraw starts the colours afresh, as the unused reference pen does.
  EXPECT_EQ(SurfacePixels::of(smooth->getRender()), SurfacePixels::of(reference->getRender()));
}

TEST_F(KQCanvasTest, AutoRotatedStampsTurnAlongThePath) {
  picture("bar.png", 8, 2, {255, 255, 255, 255});
  KQCanvas* canvas = addCanvas();
  KQPen* pen = KQPen::create("bar.png");
  pen->setPenAutoRotate(true);
  pen->setDrawStep(10);
  canvas->setPen(pen);
  stroke({{32, 6}, {32, 26}});
  // The limits start reversed, so the first painted pixel sets them all. With no paint the width
  // would come out negative and the test would fail.
  int minX = W, maxX = 0, minY = H, maxY = 0;
  for (auto [x, y] : SurfacePixels::of(canvas->getRender()).paintedSet()) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // The width proves the turn: a bar left lying would be 8 columns wide. The height alone would
  // not, as the stroke itself is 20 long.
  EXPECT_EQ(maxX - minX + 1, 2) << "the bar stands upright on an upward stroke";
  EXPECT_GE(maxY - minY + 1, 20);
}

TEST_F(KQCanvasTest, ClearingTheHistoryAndRenderingIntoTheSurface) {
  KQCanvas* canvas = addCanvas();
  listen(canvas);
  canvas->clearUndo(true);
  EXPECT_TRUE(listener->undoEvents.empty()) << "undo is off: nothing to clear";
  canvas->enableUndo(true, 3);
  stroke({{10, 10}});
  // Releasing the textures also switches undo off, so the stroke just recorded cannot be taken
  // back.
  canvas->releaseUndoTextures();
  EXPECT_FALSE(canvas->isEnableUndo());
  EXPECT_FALSE(canvas->undo());

  engine::Sprite* sprite = engine::Sprite::create("dot2.png");
  sprite->setPosition(40, 20);
  // Opens the canvas's own surface so that a foreign node can be drawn into it; the visit must
  // stay between this call and endRenderVisit.
  canvas->beginRenderVisit();
  canvas->getRender()->visitNode(*sprite);
  canvas->endRenderVisit(true);
  EXPECT_TRUE(SurfacePixels::of(canvas->getRender()).painted(40, 20));
  canvas->beginDrawWithClear(0, 0, 0, 0);
  canvas->drawPoint({5, 5});
  canvas->endDraw();
  // The exact set shows that the clear removed the earlier dab and the sprite before the new point
  // was drawn.
  EXPECT_EQ(SurfacePixels::of(canvas->getRender()).paintedSet(), dab(5, 5));
}

}  // namespace
