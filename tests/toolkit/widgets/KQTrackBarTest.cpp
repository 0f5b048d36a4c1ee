// The page-dot bar with real dot pictures.
#include <gtest/gtest.h>

#include "toolkit/ToolkitGLTest.h"
#include "toolkit/widgets/KQTrackBar.h"

namespace {

class KQTrackBarTest : public ToolkitGLTest {
 protected:
  // Both pictures are 20 x 20, so the 0.5 scale that bar() passes gives dots 10 points wide.
  void SetUp() override {
    ToolkitGLTest::SetUp();
    picture("dotGray.png", 20, 20, {128, 128, 128, 255});
    picture("dotWhite.png", 20, 20, {255, 255, 255, 255});
  }
  // Sets the pictures before the count, since a count set without a dot file builds no dots. Dots
  // are 10 points apart, so neighbours start 20 points from each other.
  KQTrackBar* bar(int count) {
    KQTrackBar* dots = KQTrackBar::create();
    dots->setSpriteFile("dotGray.png", "dotWhite.png", 0.5f, 10);
    dots->setCount(count);
    return dots;
  }
  // A dot's tag is its index, counted from 0. The tag must exist, because the child is
  // dereferenced unchecked.
  static bool shown(KQTrackBar* dots, int tag) { return dots->getChildByTag(tag)->isVisible(); }
};

TEST_F(KQTrackBarTest, DotsAreLaidOutInARowWithTheSecondHighlighted) {
  KQTrackBar* dots = bar(4);
  // Four dots plus the marker, which is a child of its own.
  EXPECT_EQ(dots->getChildrenCount(), 5u);
  EXPECT_EQ(dots->getContentSize(), engine::Size(4 * 10 + 3 * 10, 10));
  // Dot 2 starts after two steps of 10 + 10 points: 2 * 20 = 40.
  EXPECT_EQ(dots->getChildByTag(2)->getPosition(), engine::Vec2(40, 0));
  EXPECT_EQ(dots->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(dots->getSelectedIndex(), 1);
  engine::Node* marker = dots->getChildByTag(KQTrackBar::MARKER_TAG);
  EXPECT_EQ(marker->getZOrder(), 1);
  EXPECT_EQ(marker->getPosition(), engine::Vec2(20, 0));
  EXPECT_FALSE(shown(dots, 1)) << "the highlight stands in for the dot";
  EXPECT_TRUE(shown(dots, 0));
}

TEST_F(KQTrackBarTest, SelectingMovesTheHighlightAndShowsTheOldDotAgain) {
  KQTrackBar* dots = bar(4);
  dots->setSelectIndex(3);
  EXPECT_TRUE(shown(dots, 1));
  EXPECT_FALSE(shown(dots, 3));
  dots->setSelectIndex(3);
  EXPECT_FALSE(shown(dots, 3)) << "selecting the same dot twice keeps it hidden";
  EXPECT_EQ(dots->getChildByTag(KQTrackBar::MARKER_TAG)->getPosition(), engine::Vec2(60, 0));
  // With four dots the valid indexes are 0 to 3, so 4 and -1 are just past either end and both
  // leave the selection at 3.
  dots->setSelectIndex(4);
  dots->setSelectIndex(-1);
  EXPECT_EQ(dots->getSelectedIndex(), 3);
}

TEST_F(KQTrackBarTest, RebuildingTheDotsKeepsTheSelection) {
  KQTrackBar* dots = bar(4);
  dots->setSelectIndex(3);
  dots->recreateSprites();
  EXPECT_EQ(dots->getSelectedIndex(), 3);
  EXPECT_TRUE(dots->getChildByTag(KQTrackBar::MARKER_TAG)->isVisible());
  EXPECT_EQ(dots->getChildByTag(KQTrackBar::MARKER_TAG)->getPosition(), engine::Vec2(60, 0));
  EXPECT_FALSE(shown(dots, 3));
  EXPECT_TRUE(shown(dots, 1));
  dots->setSpriteFile("dotGray.png", "dotWhite.png", 1, 10);  // new pictures rebuild too
  EXPECT_EQ(dots->getSelectedIndex(), 3);
  // At scale 1 a dot is 20 points wide, so the step grows to 20 + 10 = 30 and dot 3 moves from 60
  // to 3 * 30 = 90.
  EXPECT_EQ(dots->getChildByTag(KQTrackBar::MARKER_TAG)->getPosition(), engine::Vec2(90, 0));
  EXPECT_FALSE(shown(dots, 3));
}

TEST_F(KQTrackBarTest, NoCountOrNoPictureGivesNoDots) {
  KQTrackBar* none = KQTrackBar::create();
  none->setCount(0);
  none->setSelectIndex(0);
  EXPECT_EQ(none->getChildrenCount(), 0u);
  none->setCount(3);
  EXPECT_EQ(none->getChildrenCount(), 0u) << "no dot file yet";
  EXPECT_EQ(none->getSelectedIndex(), -1);
  // The initial highlight goes to index 1, which a single dot lacks, so that dot stays visible.
  KQTrackBar* one = bar(1);
  EXPECT_EQ(one->getSelectedIndex(), -1) << "one dot: nothing highlighted";
  EXPECT_TRUE(shown(one, 0));
}

TEST_F(KQTrackBarTest, AClonedBarHasTheSameDotsAndSelection) {
  KQTrackBar* dots = bar(5);
  dots->setSelectIndex(4);
  dots->setPosition(300, 40);
  auto* copy = dynamic_cast<KQTrackBar*>(dots->clone(true, true));
  // A failed cast must end the test here, as the lines below dereference the copy.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getCount(), 5);
  EXPECT_EQ(copy->getSelectedIndex(), 4);
  EXPECT_EQ(copy->getPosition(), engine::Vec2(300, 40));
  EXPECT_EQ(copy->getContentSize(), dots->getContentSize());
  EXPECT_FALSE(copy->getChildByTag(4)->isVisible());
}

}  // namespace
