// The boyfriend dressed from his globals on the layout's figure, drawn by the
// headless host from the generated asset pack.
#include <gtest/gtest.h>

#include "RoomPlay.h"
#include "scenes/show/BoyFriendFigure.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {

// Checks the boyfriend figure by itself, without his room. The tests build it onto a layout whose
// placeholders give a garment its position and depth, with the globals deciding which pictures are
// used. The skin change is also checked on drawn frames, because a new file name alone does not
// prove that the picture on screen changed. The last test covers a build that fails and the calls
// made after it.
constexpr BoyGarment kAllGarments[] = {BoyGarment::Clothes, BoyGarment::Pants,   BoyGarment::Cloak, BoyGarment::Crown,
                                       BoyGarment::Epaulet, BoyGarment::Sword, BoyGarment::Shoe};

class BoyFriendFigureTest : public roomplay::RoomPlayTest {
 protected:
  // The globals outlive a test, so they go back to 0, meaning nothing chosen. The launch must come
  // before the layout is attached, since there is no running scene until then.
  void SetUp() override {
    g_flagBoySkin = 0;
    for (BoyGarment g : kAllGarments) BoyFriendFigure::globalOf(g) = 0;
    launch(&roomplay::markerScene<SCENE_STREET>);
    layout_ = KQLayerJson::create(BoyFriendFigure::LAYOUT_FILE);
    ASSERT_NE(layout_, nullptr);
    engine::Director::shared().getRunningScene()->addChild(layout_.get());
  }
  engine::RefPtr<KQLayerJson> layout_;
  BoyFriendFigure figure_;
};

TEST_F(BoyFriendFigureTest, ANeverDressedBoyfriendWearsTheFirstOfEverything) {
  ASSERT_TRUE(figure_.build(layout_.get()));
  EXPECT_EQ(figure_.figure()->getSpriteFileName(), "boyFriend/s01.png");
  for (BoyGarment g : kAllGarments) {
    KQSprite* worn = figure_.piece(g);
    ASSERT_NE(worn, nullptr) << BoyFriendFigure::placeholderOf(g);
    EXPECT_EQ(worn->getSpriteFileName(), BoyFriendFigure::pictureOf(g, 1));
    EXPECT_EQ(worn->getParent(), figure_.figure());
    KQSprite* placeholder = layout_->getSubSpriteByKey(BoyFriendFigure::placeholderOf(g));
    EXPECT_EQ(worn->getZOrder(), placeholder->getZOrder());
    // Clothes alone sit one point right of their placeholder: a placeholder at x = 200 puts them
    // at 201, while a cloak would stay at 200.
    EXPECT_FLOAT_EQ(worn->getPositionX(), placeholder->getPositionX() + (g == BoyGarment::Clothes ? 1 : 0));
    EXPECT_FLOAT_EQ(worn->getPositionY(), placeholder->getPositionY());
    EXPECT_EQ(BoyFriendFigure::globalOf(g), 0) << "building does not choose";
  }
  EXPECT_EQ(BoyFriendFigure::pictureOf(BoyGarment::Cloak, 3), "boyFriend/clock/003.png");
}

TEST_F(BoyFriendFigureTest, TheGlobalsDressHimAndASkinChangeKeepsTheGarments) {
  g_flagBoySkin = 3;
  g_flagBoyCrown = 4;
  ASSERT_TRUE(figure_.build(layout_.get()));
  EXPECT_EQ(figure_.figure()->getSpriteFileName(), "boyFriend/s03.png");
  EXPECT_EQ(figure_.piece(BoyGarment::Crown)->getSpriteFileName(), "boyFriend/crown/004.png");
  // The held reference keeps this crown alive, so the comparison after the skin change cannot
  // match a new sprite at a reused address.
  engine::RefPtr<KQSprite> crown = figure_.piece(BoyGarment::Crown);
  driver_->frames(1);
  engine::RefPtr<engine::Image> before = driver_->frame();
  figure_.setSkin(1);
  driver_->frames(1);
  engine::RefPtr<engine::Image> after = driver_->frame();
  EXPECT_EQ(figure_.figure()->getSpriteFileName(), "boyFriend/s01.png");
  EXPECT_EQ(figure_.piece(BoyGarment::Crown), crown.get());
  // His face, between the crown and the clothes.
  const engine::Vec2 face = figure_.figure()->convertToWorldSpace({150, 600});
  EXPECT_GT(distance(pixelOf(before.get(), face), pixelOf(after.get(), face)), 30);
}

TEST_F(BoyFriendFigureTest, ALayoutWithoutHisFigureBuildsNothing) {
  engine::RefPtr<KQLayerJson> empty = KQLayerJson::create("boyFriend/none.json");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(figure_.build(empty.get()));
  // After a failed build, wearing returns null and a skin change has to pass without a crash.
  EXPECT_EQ(figure_.wear(BoyGarment::Sword, 2), nullptr);
  figure_.setSkin(2);
}

}  // namespace
