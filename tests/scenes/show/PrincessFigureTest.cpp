// The princess built from the outfit globals and the painted make-up, drawn
// by the headless host from the generated asset pack.
#include <gtest/gtest.h>

#include "RoomPlay.h"
#include "engine/sprite/Sprite.h"
#include "scenes/show/PrincessFigure.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"

namespace {

// Checks the princess figure without a room around it. A test sets the outfit globals and perhaps
// paints a make-up surface, builds the figure into a fresh layer from a definition, and then reads
// back sprites, positions and pixels. The definition decides where the pieces go and which node
// holds them, so the wardrobe and stage variants are both exercised. Building also writes to some
// globals, which is why the outfit is reset before the launch and the defaults are checked
// afterwards.
class PrincessFigureTest : public roomplay::RoomPlayTest {
 protected:
  void SetUp() override {
    resetOutfitForTitle();
    g_flagModel = 1;
    launch(&roomplay::markerScene<SCENE_STREET>);
  }
  void TearDown() override {
    // The figure is a member of the fixture and would otherwise keep its pieces until after the
    // base class has destroyed the driver.
    figure_.clear();
    roomplay::RoomPlayTest::TearDown();
  }
  // Builds the figure into a new layer of the running scene and draws a frame.
  void buildAndDraw(const PrincessFigureDef& def) {
    // A second call in one test makes a new layer and does not remove the earlier one from the
    // scene. The new one is added later and so is drawn over it.
    layer_ = KQLayer::create();
    engine::Director::shared().getRunningScene()->addChild(layer_.get());
    figure_.build(layer_.get(), def);
    driver_->frames(1);
  }
  // A point of the face, in window space: `offset` from the make-up layers' centre.
  engine::Vec2 face(engine::Vec2 offset) const {
    // The make-up position is in the coordinates of the pieces' parent, which differs between
    // wardrobe and stage, so that parent does the conversion.
    return figure_.piecesParent()->convertToWorldSpace(figure_.def().makeUp.position + offset);
  }

  engine::RefPtr<KQLayer> layer_;
  PrincessFigure figure_;
};

TEST_F(PrincessFigureTest, BeforeAnyMakeUpSheIsBuiltWithoutPaintAndStillBlinks) {
  ASSERT_TRUE(g_makeUpArray.empty());
  buildAndDraw(PrincessFigure::wardrobeDef());
  ASSERT_NE(figure_.body(), nullptr);
  EXPECT_EQ(figure_.body()->getTag(), PrincessFigure::BODY_TAG);
  // Make-up layers are looked up by tag, and the tags are the values of the drawing order array,
  // not the indices of the painted surfaces.
  for (int tag : RENDER_ZORDER_ARRAY) EXPECT_EQ(figure_.makeUpLayer(tag), nullptr);
  ASSERT_NE(figure_.closedEye(), nullptr);
  EXPECT_FALSE(figure_.closedEye()->isVisible());
  figure_.closeEyes();
  EXPECT_TRUE(figure_.closedEye()->isVisible());
  figure_.openEyes();
  EXPECT_FALSE(figure_.closedEye()->isVisible());
}

TEST_F(PrincessFigureTest, UnchosenDressHairAndEyesTakeTheDefaults) {
  g_flagModel = 2;
  buildAndDraw(PrincessFigure::wardrobeDef());
  ASSERT_NE(figure_.piece(Garment::Dress), nullptr);
  EXPECT_EQ(figure_.piece(Garment::Dress)->getSpriteFileName(), "dressUp/dress/dress/002.png");
  EXPECT_EQ(g_flagDress, 0) << "the default dress is not a choice";
  // Hair and eyes behave differently from the dress: their defaults are written back to the
  // globals, while the dress global stays 0 although dress 2 is worn.
  EXPECT_EQ(g_flagHair, 11);
  EXPECT_EQ(g_flagEye, 4);
  for (Garment g : {Garment::Tippet, Garment::Necklace, Garment::Earring, Garment::Tiara, Garment::Glove,
                    Garment::Bracelet, Garment::Stockings, Garment::Shoe, Garment::Prop, Garment::Corset}) {
    EXPECT_EQ(figure_.piece(g), nullptr) << static_cast<int>(g);
  }
}

TEST_F(PrincessFigureTest, EveryChosenCategoryIsWornWhereTheDefPlacesIt) {
  g_flagDress = 5;
  for (Garment g : {Garment::Tippet, Garment::Necklace, Garment::Earring, Garment::Tiara, Garment::Glove,
                    Garment::Bracelet, Garment::Stockings, Garment::Shoe, Garment::Prop}) {
    // The function returns a reference to the category's global, so assigning to it makes the
    // choice. The dress gets 5 instead of 3, which also sets it apart from the default dress 2.
    PrincessFigure::globalOf(g) = 3;
  }
  // The same figure object is built twice, so the second round also shows that a rebuild takes its
  // placements from the new definition.
  for (const PrincessFigureDef* def : {&PrincessFigure::wardrobeDef(), &PrincessFigure::stageDef()}) {
    buildAndDraw(*def);
    for (Garment g : {Garment::Dress, Garment::Tippet, Garment::Necklace, Garment::Earring, Garment::Tiara,
                      Garment::Glove, Garment::Bracelet, Garment::Stockings, Garment::Shoe, Garment::Prop}) {
      KQSprite* worn = figure_.piece(g);
      ASSERT_NE(worn, nullptr) << static_cast<int>(g);
      EXPECT_EQ(worn->getParent(), figure_.piecesParent());
      const PiecePlacement& place = def->garments[static_cast<size_t>(g)];
      EXPECT_EQ(worn->getPosition(), place.position);
      EXPECT_FLOAT_EQ(worn->getScale(), place.scale);
      EXPECT_EQ(worn->getZOrder(), place.z);
    }
    EXPECT_EQ(figure_.piece(Garment::Dress)->getSpriteFileName(), PrincessFigure::pictureOf(Garment::Dress, 5));
    EXPECT_NE(figure_.tiaraLight(), nullptr) << "tiara 3 has a light";
  }
}

TEST_F(PrincessFigureTest, WearingReplacesTheCategoryPictureAndNoneTakesItOff) {
  buildAndDraw(PrincessFigure::wardrobeDef());
  // Her left foot.
  const engine::Vec2 shoes = figure_.piecesParent()->convertToWorldSpace({336, 97});
  engine::RefPtr<engine::Image> barefoot = driver_->frame();
  KQSprite* first = figure_.wear(Garment::Shoe, 1);
  ASSERT_NE(first, nullptr);
  driver_->frames(1);
  engine::RefPtr<engine::Image> shod = driver_->frame();
  EXPECT_GT(distance(pixelOf(barefoot.get(), shoes), pixelOf(shod.get(), shoes)), 30) << "the shoe is drawn";
  engine::RefPtr<KQSprite> kept = first;
  KQSprite* second = figure_.wear(Garment::Shoe, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(kept->getParent(), nullptr) << "the first pair is taken off";
  // Item 0 means nothing worn: the current pair comes off, and there is no new sprite to return.
  EXPECT_EQ(figure_.wear(Garment::Shoe, 0), nullptr);
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(figure_.piece(Garment::Shoe), nullptr);
}

TEST_F(PrincessFigureTest, PaintedMakeUpShowsOnTheFaceAtItsOwnDepth) {
  const engine::Color4B paint{20, 200, 40, 255};
  // Beside the nose, below the eyes and inside the hair's frame.
  const engine::Vec2 cheek{-12, -16};
  // Layer 2 (lipstick, depth 8) lies over the face.
  paintMakeUp(2, paint);
  buildAndDraw(PrincessFigure::wardrobeDef());
  ASSERT_NE(figure_.makeUpLayer(8), nullptr);
  EXPECT_EQ(figure_.makeUpLayer(8)->getZOrder(), 8);
  EXPECT_LT(distance(pixelAt(face(cheek)), paint), 12);

  // Layer 1 (depth -1) lies under the body: the same paint does not show.
  paintMakeUp(1, paint);
  buildAndDraw(PrincessFigure::wardrobeDef());
  ASSERT_NE(figure_.makeUpLayer(-1), nullptr);
  // The limits leave a wide gap: below 12 the paint itself is seen, above 60 something else covers
  // it.
  EXPECT_GT(distance(pixelAt(face(cheek)), paint), 60);

  // Layer 4 (mascara, depth 12) hides while the eyes are closed.
  paintMakeUp(4, paint);
  buildAndDraw(PrincessFigure::stageDef());
  engine::Sprite* mascara = figure_.makeUpLayer(PrincessFigure::BLINK_MAKE_UP_TAG);
  ASSERT_NE(mascara, nullptr);
  EXPECT_EQ(mascara->getParent(), figure_.body()) << "on the stage the pieces live in the body";
  figure_.closeEyes();
  EXPECT_FALSE(mascara->isVisible());
  figure_.openEyes();
  EXPECT_TRUE(mascara->isVisible());
}

TEST_F(PrincessFigureTest, AnUnknownPrincessStopsAfterTheGarments) {
  g_flagModel = 7;
  g_flagShoe = 2;
  // This layer is not added to a scene, because the test draws no frame and only looks at what was
  // built.
  layer_ = KQLayer::create();
  EXPECT_FALSE(figure_.build(layer_.get(), PrincessFigure::wardrobeDef()));
  EXPECT_NE(figure_.piece(Garment::Dress), nullptr);
  EXPECT_NE(figure_.piece(Garment::Shoe), nullptr);
  // The build gives up before it reaches the hair and eyes, so the default hair is not written to
  // the global and there is no closed eye.
  EXPECT_EQ(g_flagHair, 0);
  EXPECT_EQ(figure_.closedEye(), nullptr);
}

}  // namespace
