// Scroll layers driven by real drags, flings and taps.
#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/widgets/ScrollTestSupport.h"
#include "engine/platform/BridgeActions.h"

namespace {

using ScrollLayerTest = ScrollTest;

// Builds strips of known geometry, moves them by touches or direct calls, and compares positions,
// page numbers and the events noted by a shared listener. Touches act at once, while glides, page
// turns and spring-backs need frames, so runFor() or nextFrame() follows where a resting place is
// checked. The usual window starts at x 100 and is 590 wide: ten items of 120 make 1200, which
// puts the far end at 590 - 1200 = -610. Page mode rests on page starts such as -600, free mode
// anywhere between the ends. The listener keeps its events until they are cleared, so tests clear
// them between steps.
TEST_F(ScrollLayerTest, ThePageCountRoundsUpOnlyPastFivePercent) {
  // In a window 590 wide, 1200 / 590 is 2.03, and the 3 percent of overhang earns no page of its
  // own. 1240 / 590 is 2.10, which is past the margin and gives a third page. A single short item
  // still makes one page, and no items make none.
  struct Case {
    int items;
    float extent;
    int pages;
  } cases[] = {{10, 120, 2}, {10, 124, 3}, {1, 100, 1}, {0, 100, 0}};
  for (const Case& c : cases) {
    KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(c.items, c.extent));
    EXPECT_EQ(strip->getPageCount(), c.pages) << c.items << " x " << c.extent;
    strip->removeFromParent();
  }
  KQHScrollLayer* empty = addStrip<KQHScrollLayer>(plainItems(0, 100));
  EXPECT_EQ(empty->showPage(0, false, false), -1) << "no pages: nothing moves";
  // A window without width has no page length to divide by, so the count is 0 even with five
  // items, and turning the page answers -1 as it does for an empty strip.
  KQHScrollLayer* noWindow = addStrip<KQHScrollLayer>(plainItems(5, 100), true, false, {0, 0, 0, 100});
  EXPECT_EQ(noWindow->getPageCount(), 0);
  EXPECT_EQ(noWindow->showNextPage(), -1);
}

TEST_F(ScrollLayerTest, ItemsAreLaidOutAlongTheAxisAndTaggedByPosition) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(4, 120));
  for (int i = 0; i < 4; ++i) {
    engine::Node* node = strip->getItem(i)->getContentNode();
    EXPECT_EQ(node->getTag(), i);
    // Window left edge, plus the cells before the item, plus half a cell for the centre: item 2
    // sits at 100 + 240 + 60 = 400.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100 + 120 * i + 60) << "placed by its anchor";
    EXPECT_FLOAT_EQ(node->getPositionY(), 350) << "y kept";
  }
  EXPECT_EQ(strip->getScrollContentSize(), engine::Size(480, 100));
  EXPECT_EQ(strip->getItem(4), nullptr);
  EXPECT_EQ(strip->getItem(-1), nullptr);

  KQVScrollLayer* column = addStrip<KQVScrollLayer>(plainItems(3, 50), true, false, {0, 100, 200, 300});
  // A column is filled downwards from the window's top edge at 100 + 300 = 400, so the centres lie
  // at 375, 325 and 275.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(column->getItem(i)->getContentNode()->getPositionY(), 400 - 50 * i - 25);
  // Along the axis the size is the sum of the extents, 3 x 50; across it the window's own width of
  // 200 is taken.
  EXPECT_EQ(column->getScrollContentSize(), engine::Size(200, 150));
}

// A definition names only what differs from the defaults: no pressed look,
// no clipping, no dragging, items click-able only in select mode, the window
// as touch area.
TEST_F(ScrollLayerTest, ADefinitionLaysOutTheStripWithItsDefaults) {
  const KQScrollItemList items = plainItems(4, 120);
  KQHScrollLayer* strip = KQHScrollLayer::create();
  ASSERT_TRUE(strip->initWithItems(&items, KQScrollLayerDef{.scrollRect = WINDOW, .spacing = -5}));
  EXPECT_EQ(strip->getTouchRect(), WINDOW);
  EXPECT_FALSE(strip->isClipAreaEnabled());
  EXPECT_FALSE(strip->lazyLoadPages);
  // With -5 applied the item would be at 275; at 280 the cells simply touch.
  EXPECT_FLOAT_EQ(strip->getItem(1)->getContentNode()->getPositionX(), 100 + 120 + 60) << "negative spacing is none";
  KQBase* item = strip->getItem(0)->getContentKQBase();
  EXPECT_FALSE(item->clickAble);
  EXPECT_FALSE(item->opacityEffect) << "no pressed look";
  EXPECT_EQ(item->touchPriority, strip->touchPriority - 1);

  const engine::Rect band{0, 300, 768, 150};
  // Has to be set before initWithItems(), which reads it while setting up the items. The
  // definition below leaves clickAble out, so select mode alone makes them click-able.
  strip->itemSelectMode = true;
  ASSERT_TRUE(strip->initWithItems(&items,
                                   KQScrollLayerDef{.scrollRect = WINDOW, .touchRect = band, .pressedOpacity = 100,
                                                    .clip = true},
                                   listener.get(), &StripListener::onItemClick));
  EXPECT_EQ(strip->getTouchRect(), band);
  EXPECT_TRUE(strip->isClipAreaEnabled());
  // `item` was fetched before the second layout. It can still be used because the same list is
  // laid out again, with the same content nodes.
  EXPECT_TRUE(item->clickAble) << "select mode makes items click-able";
  EXPECT_EQ(item->selectedOpacity, 100);
  scene->addChild(strip);
  tap({160, 350});
  EXPECT_EQ(listener->events, std::vector<std::string>{"click:0"});
  EXPECT_EQ(strip->getSelectedItem(), 0);
}

TEST_F(ScrollLayerTest, InPageModeADragBeyondAHundredPointsTurnsThePage) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120));
  // The third argument is the drag's length in milliseconds. At 400 ms the distance decides about
  // the page, and it has to exceed 100 points.
  drag({400, 350}, {300, 350}, 400);  // -100: the same page again
  runFor(0.5f);
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0);
  // Falling back to the same page still ends in "stopped", but reports no page change.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"stopped"}));
  listener->events.clear();
  drag({400, 350}, {299, 350}, 400);  // -101: the next page
  runFor(0.5f);
  EXPECT_EQ(strip->getCurrentPage(), 1);
  EXPECT_FLOAT_EQ(strip->getPositionX(), -600) << "page 1 starts at item 5";
  // A page event names the new page first and the old one after the "<".
  EXPECT_EQ(listener->events, (std::vector<std::string>{"page:1<0", "stopped"}));
  // Back by 150 points, again past the threshold, which returns the strip to page 0.
  drag({300, 350}, {450, 350}, 400);
  runFor(0.5f);
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0);
  EXPECT_EQ(listener->events.back(), "stopped");
  EXPECT_EQ(listener->count("page:0<1"), 1);
}

TEST_F(ScrollLayerTest, AVerticalStripTurnsPagesUpwards) {
  KQVScrollLayer* column = addStrip<KQVScrollLayer>(plainItems(8, 50), true, false, {0, 100, 200, 200});
  // Eight items of 50 in a window 200 high make two pages. The finger goes up by 110, past the
  // 100-point threshold, and later items come into view from below, so the position grows: page 1
  // rests at +200, where a horizontal strip would go negative.
  drag({100, 250}, {100, 360}, 300);
  runFor(0.5f);
  EXPECT_EQ(column->getCurrentPage(), 1);
  EXPECT_FLOAT_EQ(column->getPositionY(), 200);
  EXPECT_FLOAT_EQ(column->getPositionX(), 0);
}

TEST_F(ScrollLayerTest, PagesClampWithoutWrapAndWrapAround) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120));
  // showPage() returns the page that is shown after the call, which is how the clamping and
  // wrapping below are read. Ten items make pages 0 and 1.
  EXPECT_EQ(strip->showPage(1, false, false), 1);
  listener->events.clear();
  EXPECT_EQ(strip->showNextPage(), 1) << "the last page stays";
  // Asking for the page already shown raises no page event.
  EXPECT_EQ(listener->count("page"), 0);
  strip->pageWrap = true;
  EXPECT_EQ(strip->showNextPage(), 0);
  EXPECT_EQ(strip->showPrevPage(), 1);
  // With wrapping on, a page below 0 is not clamped to the first one; here -5 ends on the last
  // page.
  EXPECT_EQ(strip->showPage(-5, false, false), 1);
}

TEST_F(ScrollLayerTest, AQuickFlingGlidesAndSpringsBackPastTheEnd) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  // Window less content, 590 - 1200. The strip moves left to show later items, so its minimum is
  // the far end and 0 the start.
  EXPECT_FLOAT_EQ(strip->getMinPosition(), -610);
  EXPECT_FLOAT_EQ(strip->getMaxPosition(), 0);
  drag({500, 350}, {380, 350}, 150);  // -120 in 150 ms: factor 1
  EXPECT_FLOAT_EQ(strip->getPositionX(), -120);
  runFor(0.5f);
  // The glide adds the dragged distance times the factor to the point of release: -120 - 120 x 1 =
  // -240.
  EXPECT_NEAR(strip->getPositionX(), -240, 0.01);
  ASSERT_EQ(listener->stoppedAt.size(), 1u) << "stopped once, at the end of the glide";

  strip->setPositionX(-380);
  // The drag itself takes the strip from -380 to -500. The glide would add 2 x -120 and reach
  // -740, but the overshoot is held to 50 past the minimum, so it turns at -660 and springs back
  // to -610.
  drag({500, 350}, {380, 350}, 100);  // from -500, factor 2: target -740, past min
  float furthest = 0;
  // The turning point exists only during the animation, so the furthest position is gathered frame
  // by frame. A frame need not fall exactly on it, hence the wide tolerance of 1.5 below.
  for (int i = 0; i < 40; ++i) {
    nextFrame();
    furthest = std::min(furthest, strip->getPositionX());
  }
  EXPECT_NEAR(furthest, -660, 1.5) << "overshoot to min - 50";
  EXPECT_FLOAT_EQ(strip->getPositionX(), -610);
  EXPECT_EQ(listener->stoppedAt.size(), 2u);
}

TEST_F(ScrollLayerTest, ASlowDragStaysWhereItIsLetGoAndStopsAtOnce) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  drag({500, 350}, {200, 350}, 500);
  EXPECT_FLOAT_EQ(strip->getPositionX(), -300);
  // At 500 ms the same kind of drag starts no glide, so "stopped" is reported on release and not
  // after an animation.
  EXPECT_EQ(listener->stoppedAt.size(), 1u) << "no frame needed";
  runFor(0.5f);
  EXPECT_FLOAT_EQ(strip->getPositionX(), -300);
  // Let go past an end: a linear spring-back in 0.2 s.
  drag({200, 350}, {600, 350}, 500);
  // Undamped, the strip would stand at -300 + 400 = 100. Past an end it follows less, so the test
  // asks only that it is beyond 0.
  EXPECT_GT(strip->getPositionX(), 0);
  runFor(0.3f);
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0);
  // The second stop belongs to the spring-back.
  EXPECT_EQ(listener->stoppedAt.size(), 2u);
}

TEST_F(ScrollLayerTest, PulledPastItsEndTheStripFollowsTheFingerLess) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  strip->setOnWillMoveTo(listener.get(), &StripListener::onWillMoveTo);
  strip->setPositionX(-710);  // 100 past min
  touches().handleTouchBegan(1, {400, 350});
  touches().handleTouchMoved(1, {390, 350});
  // Outside its ends the strip takes a share of the finger's step that shrinks with the distance.
  // At 100 past the minimum the share is 50 / 150, so 10 points of finger move it 3.33, to about
  // -713.33.
  EXPECT_NEAR(strip->getPositionX(), -710 - 10.0f * 50 / 150, 1e-3);
  ASSERT_EQ(listener->proposed.size(), 1u);
  EXPECT_NEAR(listener->proposed[0].x, strip->getPositionX(), 1e-3) << "the scene sees the banded position";
  touches().handleTouchEnded(1, {390, 350});
  runFor(0.3f);
  EXPECT_FLOAT_EQ(strip->getPositionX(), -610);
}

TEST_F(ScrollLayerTest, DraggedBackFromPastItsEndTheStripFollowsTheFingerWithoutAJump) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  float finger = 400;
  touches().handleTouchBegan(1, {finger, 350});
  // Twenty small steps, 100 points together, because the damping depends on where the strip stands
  // at the time of the step. One big jump would not show how it builds up.
  for (int i = 0; i < 20; ++i) touches().handleTouchMoved(1, {finger += 5, 350});
  // Without this the loop below would run wholly inside the ends and prove nothing about the way
  // back.
  ASSERT_GT(strip->getPositionX(), strip->getMaxPosition()) << "pulled past its start";
  // Back over the end and on: every 5-point finger step moves the strip the
  // finger's way by at most 5 points, banded outside, one to one inside.
  for (int i = 0; i < 40; ++i) {
    const float before = strip->getPositionX();
    touches().handleTouchMoved(1, {finger -= 5, 350});
    const float step = strip->getPositionX() - before;
    // The strip may lag behind the finger but must not move against it; a jump at the boundary
    // would break this bound or the next one.
    EXPECT_LE(step, 0) << "finger at " << finger;
    EXPECT_GE(step, -5.0f - 1e-3f) << "finger at " << finger;
    // The full 5 points are asked only of a step that begins inside the ends. The step that
    // crosses the boundary is partly damped and may be shorter.
    if (before < strip->getMaxPosition()) {
      EXPECT_NEAR(step, -5, 1e-3) << "finger at " << finger;
    }
  }
  EXPECT_LT(strip->getPositionX(), strip->getMaxPosition());
  touches().handleTouchEnded(1, {finger, 350});
}

TEST_F(ScrollLayerTest, LimitScrollKeepsTheStripWithinItsEnds) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  // The two numbers are margins past the start and past the far end. With 0 and 20 the strip may
  // go from 0 down to -610 - 20 = -630.
  strip->setLimitScroll(true, 0, 20);
  drag({300, 350}, {600, 350}, 500);
  // Even during the drag there is no pull past the start to spring back from, so no frame is run
  // before the check.
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0);
  drag({600, 350}, {-600, 350}, 500);
  EXPECT_FLOAT_EQ(strip->getPositionX(), -630) << "min less the margin";
  strip->setLimitScroll(false, 0, 0);
  // The limit is kept as the layer's movable rectangle, and switching it off leaves that rectangle
  // empty.
  EXPECT_EQ(strip->getCustomizeMoveAbleRect(), engine::Rect());
}

TEST_F(ScrollLayerTest, AClickOnAnItemScrolledOutOfTheWindowIsIgnored) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120));
  strip->showPage(1, false, false);
  listener->events.clear();
  // Page 1 shifts the strip by -600, so item 0, centred at 160, is now at -440. The tap does hit
  // the item's place, and it is the window that rules the click out.
  tap({160 - 600, 350});  // item 0, left of the window
  EXPECT_EQ(listener->count("click"), 0);
  tap({160, 350});  // item 5
  EXPECT_EQ(listener->events, (std::vector<std::string>{"click:5"}));
}

TEST_F(ScrollLayerTest, SelectModeMovesTheSelection) {
  // The window is 768 wide and six items take 720, so both tapped items are in view without
  // scrolling: item 3 covers 360 to 480, item 5 covers 600 to 720.
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(6, 120), true, true, {0, 300, 768, 100});
  tap({420, 350});
  tap({660, 350});
  EXPECT_EQ(strip->getSelectedItem(), 5);
  EXPECT_EQ(strip->getPreSelectedItem(), 3);
  EXPECT_TRUE(strip->getItem(5)->getContentKQBase()->getIsSelected());
  EXPECT_FALSE(strip->getItem(3)->getContentKQBase()->getIsSelected());
  strip->setSelectedItem(99);
  EXPECT_FALSE(strip->getItem(5)->getContentKQBase()->getIsSelected()) << "out of range only clears";
  // The index is stored as given, without a range check. Code that reads getSelectedItem() must
  // allow for a number that has no item.
  EXPECT_EQ(strip->getSelectedItem(), 99);
}

TEST_F(ScrollLayerTest, AHeldItemIsHandedToTheSceneAndTheStripStaysPut) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), true, false, WINDOW, true);
  strip->setOnDragBegan(listener.get(), &StripListener::onDragBegan);
  strip->setOnDragMoving(listener.get(), &StripListener::onDragMoving);
  strip->setOnDragEnded(listener.get(), &StripListener::onDragEnded);
  // Held as the base class, so that the target and the member pointers passed below name the same
  // class.
  KQScrollLayer* routines = strip;
  for (KQScrollItem* item : strip->getItems()) {
    KQBase* kq = item->getContentKQBase();
    kq->setOnTouchAble(routines, &KQScrollLayer::onItemTouchAble);
    kq->setOnMoving(routines, &KQScrollLayer::onItemMoving);
    kq->setOnTouchEnded(routines, &KQScrollLayer::onItemTouchEnded);
    kq->moveX = kq->moveY = false;  // the scene moves the item itself
  }
  touches().handleTouchBegan(1, {280, 350});  // item 1
  // Long enough for the hold to complete. The hand-over is timed, so it needs frames and not just
  // the touch.
  runFor(0.35f);
  EXPECT_EQ(listener->events, (std::vector<std::string>{"dragBegan:1"}));
  touches().handleTouchMoved(1, {200, 500});
  // Once the item is handed over, the 80 points of sideways movement go to the scene's handler.
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0) << "the strip does not follow";
  touches().handleTouchEnded(1, {200, 500});
  runFor(0.5f);
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"dragBegan:1", "dragMoving:1", "dragEnded:1"}));
  // Dragging along the axis works again after the item is let go; if it stayed off, the strip
  // could no longer be scrolled.
  EXPECT_TRUE(strip->moveX);
  EXPECT_EQ(strip->getCurrentPage(), 0);

  // Moved along the strip before the hold completes: a strip drag, no hand-over.
  listener->events.clear();
  touches().handleTouchBegan(2, {280, 350});
  // The finger moves 120 points along the strip before a frame has run, so the touch already
  // counts as scrolling when the hold time is up.
  touches().handleTouchMoved(2, {160, 350});
  runFor(0.35f);
  touches().handleTouchEnded(2, {160, 350});
  runFor(0.5f);
  EXPECT_EQ(listener->count("drag"), 0);
  // That drag was longer than 100 points and turned the page. Going back puts item 1 under x 280
  // again for the next touch.
  strip->showPage(0, false, false);

  // A refused hand-over leaves the strip draggable.
  listener->allowDrag = false;
  listener->events.clear();
  touches().handleTouchBegan(3, {280, 350});
  runFor(0.35f);
  touches().handleTouchMoved(3, {200, 350});
  // The strip takes the finger's full -80, as if there had been no hold.
  EXPECT_FLOAT_EQ(strip->getPositionX(), -80);
  touches().handleTouchEnded(3, {200, 350});
  EXPECT_EQ(listener->events.front(), "dragBegan:1");
  // The scene was asked once and said no, so there is no drag whose end could be reported.
  EXPECT_EQ(listener->count("dragEnded"), 0);
}

TEST_F(ScrollLayerTest, PausedScrollingResumesAfterATenthOfASecond) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  strip->pauseScroll();
  drag({500, 350}, {300, 350}, 500);
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0);
  strip->resumeScroll();
  // resumeScroll() only starts the delay. Scrolling stays blocked until frames have carried the
  // clock past 0.1 s, so a drag sent right after the call would still be ignored.
  EXPECT_TRUE(strip->isScrollPaused());
  runFor(0.15f);
  EXPECT_FALSE(strip->isScrollPaused());
  drag({500, 350}, {300, 350}, 500);
  EXPECT_FLOAT_EQ(strip->getPositionX(), -200);
}

TEST_F(ScrollLayerTest, ArrowButtonsTurnPagesPlayTheirSoundAndLeaveWithTheStrip) {
  picture("left.png", 40, 40, {255, 255, 255, 255});
  picture("right.png", 40, 40, {255, 255, 255, 255});
  KQUtils::addEffect("sound/button.mp3");
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120));
  strip->showScrollButton("left.png", "right.png", 1, "sound/button.mp3", nullptr, 0, 0, 0, 0, listener.get(),
                          &StripListener::onButton);
  KQSprite* left = strip->getScrollButtonLeft();
  KQSprite* right = strip->getScrollButtonRight();
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->getParent(), scene);
  // The 40-point picture is centred 20 in from the edge: 100 + 20 = 120 on the left and 690 - 20 =
  // 670 on the right. Both sit at half the window's height, 350.
  EXPECT_EQ(left->getPosition(), engine::Vec2(120, 350)) << "placed at the window's left edge";
  EXPECT_EQ(right->getPosition(), engine::Vec2(670, 350));
  EXPECT_FALSE(left->isVisible()) << "nothing to the left at the start";
  EXPECT_TRUE(right->isVisible());
  tap({670, 350});
  runFor(0.5f);
  EXPECT_EQ(strip->getCurrentPage(), 1);
  EXPECT_EQ(audio.playCount("sound/button.mp3"), 1);
  // The page change is reported first, then the button's own callback, and "stopped" last, when
  // the page animation has run out.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"page:1<0", "button:-10002", "stopped"}));
  EXPECT_TRUE(left->isVisible());
  EXPECT_TRUE(right->isVisible()) << "page 1 (-600) lies short of the far end (-610)";
  // The arrows are children of the scene and do not inherit the strip's visibility, so the strip
  // has to pass it on.
  strip->setVisible(false);
  EXPECT_FALSE(left->isVisible());

  // Keeps the button alive so that its parent can still be read once the strip and the scene have
  // let go of it.
  engine::RefPtr<KQSprite> keep = left;
  strip->removeFromParent();
  engine::Director::shared().mainLoop(0);  // the strip goes with the frame's autorelease drain
  EXPECT_EQ(keep->getParent(), nullptr) << "no button outlives its strip";
}

TEST_F(ScrollLayerTest, ArrowButtonsOfAStripWithoutParentStayWithTheStrip) {
  picture("left.png", 40, 40, {255, 255, 255, 255});
  KQHScrollLayer* strip = KQHScrollLayer::create();
  const KQScrollItemList items = plainItems(10, 120);
  strip->initWithItems(&items, KQScrollLayerDef{.scrollRect = WINDOW, .clickAble = true}, listener.get(),
                       &StripListener::onItemClick);
  // The cast gives the null listener a type, which a bare nullptr would not have for a callback
  // that is a member of StripListener.
  strip->showScrollButton("left.png", "left.png", 1, nullptr, nullptr, 5, 5, 9, 9,
                          static_cast<StripListener*>(nullptr), &StripListener::onButton);
  ASSERT_NE(strip->getScrollButtonLeft(), nullptr);
  // With no parent to hold them, the arrows become children of the strip itself.
  // showScrollButton() called after the strip has joined a scene puts them in the scene instead.
  EXPECT_EQ(strip->getScrollButtonLeft()->getParent(), strip);
}

TEST_F(ScrollLayerTest, ThePageDotsFollowThePages) {
  picture("dotGray.png", 10, 10, {128, 128, 128, 255});
  picture("dotWhite.png", 10, 10, {255, 255, 255, 255});
  // An extent of 124 gives three pages (1240 / 590 = 2.10), where 120 would give two.
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 124));
  KQTrackBar* dots = KQTrackBar::create();
  dots->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10);
  strip->setPageChangedTrackbar(dots);
  // The count was not set by hand: handing the bar to the strip fills it in and selects the
  // current page.
  EXPECT_EQ(dots->getCount(), 3);
  EXPECT_EQ(dots->getSelectedIndex(), 0);
  EXPECT_TRUE(dots->isVisible());
  strip->showPage(2, false, false);
  EXPECT_EQ(dots->getSelectedIndex(), 2);

  // Two items take 240 of 590 points, so there is a single page.
  KQHScrollLayer* single = addStrip<KQHScrollLayer>(plainItems(2, 120));
  KQTrackBar* one = KQTrackBar::create();
  one->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10);
  single->setPageChangedTrackbar(one);
  EXPECT_FALSE(one->isVisible()) << "one page, no dots";
}

TEST_F(ScrollLayerTest, OnlyTheItemsNearTheViewAreLoaded) {
  std::vector<std::string> files;
  for (int i = 0; i < 100; ++i) {
    files.push_back(KQUtils::createFileName("item", i));
    picture(files.back(), 8, 8, {255, 0, 0, 255});
  }
  const KQScrollItemList items = KQScrollItem::itemsSpriteWithFileVector(files, true, 0, 350, 1, 120, 100);
  ASSERT_EQ(items.size(), 100u);
  KQHScrollLayer* strip = KQHScrollLayer::create();
  strip->initWithItems(&items, KQScrollLayerDef{.scrollRect = WINDOW, .lazy = true, .clickAble = true, .clip = true},
                       listener.get(), &StripListener::onItemClick);
  // Counts an item only if its picture is loaded and its node is visible, so an item that is
  // loaded but hidden would be missed from the ranges below.
  auto loaded = [&] {
    std::vector<int> out;
    for (int i = 0; i < strip->getItemCount(); ++i) {
      auto* sprite = dynamic_cast<KQSprite*>(strip->getItem(i)->getContentNode());
      if (sprite->isSpriteLoaded() && sprite->isVisible()) out.push_back(i);
    }
    return out;
  };
  auto range = [](int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
  };
  EXPECT_TRUE(loaded().empty());
  scene->addChild(strip);  // entering shows page 0, loading in the background
  // The pictures arrive in the background, so the check has to wait for them.
  finishAsyncLoads();
  // Page 0 holds items 0 to 4. Its neighbour is loaded ahead, which adds items 5 to 9; page 0 has
  // no neighbour before it.
  EXPECT_EQ(loaded(), range(0, 9)) << "pages 0 and 1";
  strip->showPage(10, false, false);
  int first9 = 0, last11 = 0, ignored = 0;
  float offset = 0;
  // getPageItems() answers through its reference arguments. The first item of page 9 and the last
  // of page 11 bound what showing page 10 should load; the other results go into `ignored`.
  strip->getPageItems(9, first9, ignored, offset);
  strip->getPageItems(11, ignored, last11, offset);
  EXPECT_EQ(loaded(), range(first9, last11));
  EXPECT_FALSE(dynamic_cast<KQSprite*>(strip->getItem(0)->getContentNode())->isSpriteLoaded()) << "unloaded on leaving";

  // A free fling settles and loads around where it lands.
  strip->pageMode = false;
  drag({600, 350}, {200, 350}, 100);
  runFor(0.5f);
  // In free mode the strip can rest between two pages, so the page is a fraction. The cast drops
  // the part after the point to find the page whose neighbours are loaded.
  const int page = static_cast<int>(strip->getPageFromPosition(strip->getPosition()));
  // The neighbours are clamped to existing pages, as the fling could have ended on the first or
  // last one.
  strip->getPageItems(std::max(page - 1, 0), first9, ignored, offset);
  strip->getPageItems(std::min(page + 1, strip->getPageCount() - 1), ignored, last11, offset);
  finishAsyncLoads();
  EXPECT_EQ(loaded(), range(first9, last11));
}

// Touchable 80 x 60 children of `strip`, bottom-left at each corner.
void addChildren(KQScrollLayer* strip, std::initializer_list<engine::Vec2> corners) {
  for (engine::Vec2 corner : corners) {
    KQSprite* child = KQSprite::create();
    child->setContentSize({80, 60});
    child->setAnchorPoint({0, 0});
    child->setPosition(corner);
    strip->addChild(child);
  }
}

TEST_F(ScrollLayerTest, ALayoutsChildrenBecomeTheItems) {
  KQHScrollLayer* strip = KQHScrollLayer::create();
  strip->setContentSize({500, 100});
  strip->setPosition(50, 300);
  // Given out of order on purpose of the check below: the items must follow x, not the order of
  // adding.
  addChildren(strip, {{300, 10}, {20, 10}, {150, 10}});
  engine::Node* label = engine::Node::create();  // no KQBase: stays a plain child
  label->setPosition(5, 5);
  strip->addChild(label);
  scene->addChild(strip);
  strip->initWithSubNodes(true);
  ASSERT_EQ(strip->getItemCount(), 3);
  // Sorted by x: 20, 150, 300; boundaries halfway between neighbours.
  EXPECT_FLOAT_EQ(strip->getItem(0)->getContentNode()->getPositionX(), 20);
  // The children cover 20 to 100, 150 to 230 and 300 to 380. The boundaries fall at (100 + 150) /
  // 2 = 125 and (230 + 300) / 2 = 265, giving extents of 125, 140 and 115, which add up to 380.
  EXPECT_FLOAT_EQ(strip->getItem(0)->width, 100 + 25);
  EXPECT_FLOAT_EQ(strip->getItem(1)->width, 265 - 125);
  EXPECT_FLOAT_EQ(strip->getItem(2)->width, 380 - 265);
  EXPECT_EQ(strip->getItem(2)->getContentNode()->getTag(), 2);
  EXPECT_EQ(strip->getScrollContentSize(), engine::Size(380, 100));
  // The strip's own position and size become its window, and its place in the layout becomes the
  // resting position that scrolling starts from.
  EXPECT_EQ(strip->getScrollRect(), engine::Rect(50, 300, 500, 100));
  EXPECT_FLOAT_EQ(strip->getRestPosition().x, 50);
  EXPECT_EQ(strip->getPageCount(), 1);
  EXPECT_EQ(label->getParent(), strip);
}

// Vertical: top item first; each boundary lies half the gap past the upper
// item's bottom, and the extents still add up to the strip's height.
TEST_F(ScrollLayerTest, AVerticalLayoutsChildrenBecomeItemsFromTheTop) {
  KQVScrollLayer* strip = KQVScrollLayer::create();
  strip->setContentSize({100, 500});
  strip->setPosition(50, 100);
  addChildren(strip, {{10, 20}, {10, 300}, {10, 150}});
  scene->addChild(strip);
  strip->initWithSubNodes(false);
  ASSERT_EQ(strip->getItemCount(), 3);
  // The upper edges of the lower two are 210 and 80. The gaps are 300 - 210 = 90 and 150 - 80 =
  // 70, so the boundaries are 300 + 45 = 345 and 150 + 35 = 185. The extents 155, 160 and 165 add
  // up to 480.
  const struct {
    float y, height;
  } items[] = {{300, 500 - 345}, {150, 345 - 185}, {20, 185 - 20}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(::testing::Message() << "item " << i);
    EXPECT_FLOAT_EQ(strip->getItem(i)->getContentNode()->getPositionY(), items[i].y);
    EXPECT_EQ(strip->getItem(i)->getContentNode()->getTag(), i);
    EXPECT_FLOAT_EQ(strip->getItem(i)->height, items[i].height);
    EXPECT_FLOAT_EQ(strip->getItem(i)->width, 100);
  }
  EXPECT_EQ(strip->getScrollContentSize(), engine::Size(100, 500 - 20));
  EXPECT_EQ(strip->getScrollRect(), engine::Rect(50, 100, 100, 500));
  EXPECT_FLOAT_EQ(strip->getRestPosition().y, 100);
}

TEST_F(ScrollLayerTest, BackgroundsSurviveARebuildOfTheStrip) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(4, 120));
  strip->setBackground(KQSprite::create(), 10, 10);
  strip->setBackgroundColor({10, 20, 30, 255});
  const KQScrollItemList items = plainItems(3, 120);
  strip->initWithItems(&items, KQScrollLayerDef{.scrollRect = WINDOW, .clickAble = true, .clip = true}, listener.get(),
                       &StripListener::onItemClick);
  strip->setBackground(KQSprite::create(), 0, 0);
  strip->setBackgroundGradientColor({1, 2, 3, 255}, {4, 5, 6, 255}, {1, 0});
  size_t behind = 0;
  // Backgrounds are the children with a negative z order. Two were set before the rebuild and two
  // after it, so a count of 2 shows that new ones replace the old and do not pile up.
  for (const auto& child : strip->getChildren()) behind += child->getZOrder() < 0;
  EXPECT_EQ(behind, 2u) << "a new background and a new gradient";
}

}  // namespace

namespace {

TEST_F(ScrollLayerTest, FreeStripsGoToTheirFarEndAndReportItemPositions) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  strip->showLast(false, false);
  // The real end of the content, ten points beyond the start of page 1 at -600.
  EXPECT_FLOAT_EQ(strip->getPositionX(), -610);
  EXPECT_EQ(listener->stoppedAt.size(), 1u);
  // A page here is one window width, so -610 is 1.03 pages along; the result is not rounded.
  EXPECT_FLOAT_EQ(strip->getPageFromPosition({-610, 0}), 610.0f / 590);
  EXPECT_FLOAT_EQ(strip->getPageFromPosition({-5000, 0}), 1) << "capped at the last page";
  // The extents up to and including item 2, 3 x 120, taken as a negative position.
  EXPECT_FLOAT_EQ(strip->getItemScrollPosition(2), -360);
  EXPECT_FLOAT_EQ(strip->getItemScrollPosition(-1), 0) << "-max(0, min position)";

  KQVScrollLayer* column = addStrip<KQVScrollLayer>(plainItems(8, 50), false, false, {0, 100, 200, 200});
  column->showLast(false, false);
  EXPECT_FLOAT_EQ(column->getPositionY(), 200);
  EXPECT_FLOAT_EQ(column->getItemScrollPosition(1), 100);
  // Eight items of 50 would ask for 400, but the column's limit is 400 - 200 = 200.
  EXPECT_FLOAT_EQ(column->getItemScrollPosition(7), 200) << "min(400, max position)";
}

TEST_F(ScrollLayerTest, LayerItemsFromFilesTakeTouchesAcrossTheWholeBand) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) {
    files.push_back(KQUtils::createFileName("thumbs/", i));
    // The folder must exist before picture() writes into it. Repeating the call for a folder that
    // is already there does no harm.
    std::filesystem::create_directories(folder_ / "thumbs");
    picture(files.back(), 20, 20, {0, 255, 0, 255});
  }
  const KQScrollItemList items = KQScrollItem::itemsLayerWithFileVector(files, false, 60, 350, 1, 120, 100);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(KQBase::nodeKQInstanceType(items.at(0)->getContentNode()), 2);
  EXPECT_EQ(items.at(3)->getContentNode()->getChildByTag(3)->getPosition(), engine::Vec2(60, 350));
  KQHScrollLayer* strip = KQHScrollLayer::create();
  // The positional form: pressed opacity and colour, click-able, per-item touch band, clip, no spacing, no drag.
  strip->initWithItems(&items, WINDOW, nullptr, false, listener.get(), &StripListener::onItemClick, 200,
                       engine::Color3B{100, 100, 100}, true, true, true, 0, false);
  scene->addChild(strip);
  // The picture is 20 x 20 at (60, 350), yet the whole cell of item 1 (220 .. 340) answers.
  tap({225, 305});
  tap({330, 395});
  // The picture of item 1 covers only 270 to 290 by 340 to 360. Both taps miss it and still count,
  // so the touch area is the cell.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"click:1", "click:1"}));
  KQBase* cell = strip->getItem(1)->getContentKQBase();
  EXPECT_EQ(cell->selectedOpacity, 200);

  // An asset folder is listed by the platform's companion part, in any order.
  bridge.textAnswers[engine::bridge::FOLDER_FILES] = "002.png|000.png|001.png|";
  // The list comes unsorted and ends in a separator. The items are sorted by name, so 002.png is
  // at index 2, and the trailing "|" adds no fourth item.
  const KQScrollItemList fromFolder = KQScrollItem::itemsSpriteWithFolder("thumbs", true, 0, 0, 1, 50, 50);
  ASSERT_EQ(fromFolder.size(), 3u);
  EXPECT_EQ(dynamic_cast<KQSprite*>(fromFolder.at(2)->getContentNode())->getSpriteFileName(), "thumbs/002.png");
  EXPECT_EQ(fromFolder.at(2)->getContentNode()->getTag(), 2);
}

TEST_F(ScrollLayerTest, AnotherWindowOrContentLengthSettlesTheStrip) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120), false);
  strip->setPositionX(-600);
  strip->setScrollRect({100, 300, 1000, 100});
  // The wider window changes the limit to 1000 - 1200 = -200, which leaves the strip at -600 far
  // outside and makes it spring back.
  EXPECT_FLOAT_EQ(strip->getMinPosition(), -200);
  runFor(0.3f);
  EXPECT_FLOAT_EQ(strip->getPositionX(), -200) << "sprung back within the new limits";
  strip->setScrollContentLength(600);
  strip->refreshScrollContent();
  // refreshScrollContent() measures the items again, 10 x 120, so a length set by hand does not
  // outlast it.
  EXPECT_EQ(strip->getScrollContentSize().width, 1200);
}

TEST_F(ScrollLayerTest, ShowingOnePageAloneHidesTheOthers) {
  KQHScrollLayer* strip = addStrip<KQHScrollLayer>(plainItems(10, 120));
  strip->showPageAndHideOther(1);
  // Page 1 starts at item 5 and holds the rest, so 0 to 4 are hidden through their own content
  // nodes.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(strip->getItem(i)->getContentNode()->isVisible(), i >= 5) << i;
  EXPECT_EQ(strip->getCurrentPageFirstItem(), 5);
}

TEST_F(ScrollLayerTest, FadingTheStripFadesItsItemsAndVisibleArrows) {
  picture("left.png", 40, 40, {255, 255, 255, 255});
  const std::vector<std::string> files(10, "left.png");
  const KQScrollItemList items = KQScrollItem::itemsSpriteWithFileVector(files, false, 0, 350, 1, 120, 100);
  KQHScrollLayer* strip = KQHScrollLayer::create();
  strip->initWithItems(&items, KQScrollLayerDef{.scrollRect = WINDOW, .clickAble = true, .clip = true}, listener.get(),
                       &StripListener::onItemClick);
  scene->addChild(strip);
  // Called after the strip has joined the scene, so the arrows are its siblings and the fade has
  // to reach them separately.
  strip->showScrollButton("left.png", "left.png", 1, nullptr, nullptr, 0, 0, 0, 0, listener.get(),
                          &StripListener::onButton);
  strip->runActionFadeOut(0.2f, 0);
  runFor(0.3f);
  EXPECT_EQ(dynamic_cast<KQSprite*>(strip->getItem(0)->getContentNode())->getOpacity(), 0);
  // The right arrow is the one to look at: at the start of the strip the left one is hidden.
  EXPECT_EQ(strip->getScrollButtonRight()->getOpacity(), 0);
  strip->runActionFadeIn(0.2f, 0, true);
  runFor(0.3f);
  EXPECT_EQ(dynamic_cast<KQSprite*>(strip->getItem(0)->getContentNode())->getOpacity(), 255);
}

}  // namespace
