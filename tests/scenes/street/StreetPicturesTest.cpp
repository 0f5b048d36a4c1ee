// The street's house pictures: only those near the window are decoded before
// its first frame, the rest in the background; every house stands where its
// picture will be from the start, is complete once the strip reaches it, and
// a street left before its pictures arrive is never called back.
#include "StreetPlay.h"

#include "engine/image/Image.h"
#include "engine/texture/TextureCache.h"

namespace {

using engine::Vec2;

class StreetPicturesTest : public StreetPlay {
 protected:
  static engine::TextureCache& cache() { return engine::TextureCache::shared(); }
  // A street built while the title's marker runs: its factory has run, no frame of its own yet.
  Street* build() {
    launch(&roomplay::markerScene<SCENE_TITLE>);
    registerSceneFactory(SCENE_STREET, &Street::scene);
    cache().removeUnusedTextures();
    built_ = Street::scene();
    return dynamic_cast<Street*>(built_->getChildren()[0].get());
  }
  // Where each house's picture stands on the design screen.
  static std::vector<engine::Rect> houseBoxes(Street* s) {
    std::vector<engine::Rect> boxes;
    for (int house = 1; house <= Street::HOUSE_COUNT; ++house) {
      KQSprite* picture = s->getHouse(house);
      const engine::Size size = picture ? picture->getContentSize() : engine::Size();
      const Vec2 from = picture ? picture->convertToWorldSpace({0, 0}) : Vec2();
      const Vec2 to = picture ? picture->convertToWorldSpace({size.width, size.height}) : Vec2();
      boxes.emplace_back(from.x, from.y, to.x - from.x, to.y - from.y);
    }
    return boxes;
  }
  // Of a grid of opaque points of house `house`'s picture that lie on screen,
  // the share the last frame shows in the picture's colour; `onScreen` their count.
  float shownShare(int house, int& onScreen) {
    KQSprite* picture = street()->getHouse(house);
    engine::RefPtr<engine::Image> art(engine::Image::createWithFile(picture->getSpriteFileName()));
    engine::RefPtr<engine::Image> frame = driver_->frame();
    onScreen = 0;
    if (!art || !frame) return 0;
    int matching = 0;
    for (int gx = 1; gx < 10; ++gx) {
      for (int gy = 1; gy < 10; ++gy) {
        const int x = art->getWidth() * gx / 10, y = art->getHeight() * gy / 10;  // rows top first
        const uint8_t* p = art->getData() + (static_cast<size_t>(y) * art->getWidth() + x) * 4;
        const Vec2 at = picture->convertToWorldSpace({x + 0.5f, art->getHeight() - y - 0.5f});
        if (p[3] != 255 || at.x < 0 || at.x >= 768) continue;
        ++onScreen;
        if (distance(pixelOf(frame.get(), at), {p[0], p[1], p[2], 255}) <= 30) ++matching;
      }
    }
    return onScreen ? static_cast<float>(matching) / static_cast<float>(onScreen) : 0;
  }

  engine::RefPtr<engine::Scene> built_;
};

TEST_F(StreetPicturesTest, FarHousesArriveByTheNextFrameInTheirPlaceAndAreCompleteWhenTheStripReachesThem) {
  Street* s = build();
  ASSERT_NE(s, nullptr);
  // The first visit opens on houses 001 and 002 (the window and one more):
  // only they are decoded by the factory; the others are on their way.
  for (int house = 1; house <= Street::HOUSE_COUNT; ++house) {
    SCOPED_TRACE(house);
    KQSprite* picture = s->getHouse(house);
    ASSERT_NE(picture, nullptr);
    const bool near = house <= 2;
    EXPECT_EQ(picture->getTexture() != nullptr, near);
    EXPECT_EQ(cache().textureForKey(picture->getSpriteFileName()) != nullptr, near);
  }
  EXPECT_EQ(cache().pendingAsyncCount(), 13u);
  const std::vector<engine::Rect> unloaded = houseBoxes(s);
  const float farEnd = s->getStreetStrip()->getMinPosition();

  KQUtils::showScene(built_.get(), SCENE_FADE_SECONDS);
  built_ = nullptr;
  driver_->frames(1);
  EXPECT_EQ(cache().pendingAsyncCount(), 0u);
  for (int house = 1; house <= Street::HOUSE_COUNT; ++house) {
    KQSprite* picture = s->getHouse(house);
    EXPECT_NE(picture->getTexture(), nullptr) << house;
    EXPECT_EQ(picture->getTexture(), cache().textureForKey(picture->getSpriteFileName())) << house;
  }
  // The pictures took the places the houses held without them.
  driver_->seconds(0.6f);
  ASSERT_EQ(street(), s);
  const float toured = stripX();
  const std::vector<engine::Rect> loaded = houseBoxes(s);
  for (int house = 1; house <= Street::HOUSE_COUNT; ++house) {
    engine::Rect before = unloaded[static_cast<size_t>(house - 1)];
    before.origin.x += toured;
    EXPECT_NEAR(loaded[static_cast<size_t>(house - 1)].origin.x, before.origin.x, 0.01f) << house;
    EXPECT_NEAR(loaded[static_cast<size_t>(house - 1)].size.width, before.size.width, 0.01f) << house;
    EXPECT_NEAR(loaded[static_cast<size_t>(house - 1)].size.height, before.size.height, 0.01f) << house;
  }
  EXPECT_FLOAT_EQ(s->getStreetStrip()->getMinPosition(), farEnd);

  // Swiped along to house 012, far off the first screen: drawn whole.
  for (int drag = 0; drag < 20 && stripX() > houseAtLeft(12) + 320; ++drag) {
    driver_->drag({700, 300}, {60, 300}, 20);
    driver_->seconds(0.4f);
  }
  ASSERT_LE(stripX(), houseAtLeft(12) + 320);
  ASSERT_GE(stripX(), houseAtLeft(12) - 320);
  int onScreen = 0;
  const float share = shownShare(12, onScreen);
  EXPECT_GE(onScreen, 20);
  // The princess and a lamp stand over a few points; a blank house matches almost none.
  EXPECT_GE(share, 0.7f) << "of " << onScreen << " points of house 012";

}

TEST_F(StreetPicturesTest, AStreetLeftBeforeItsPicturesArriveIsNeverCalledBack) {
  Street* s = build();
  ASSERT_NE(s, nullptr);
  ASSERT_GT(cache().pendingAsyncCount(), 0u);
  engine::WeakRef<Street> watched(s);
  // The player changes their mind before the street's first frame: the spa
  // takes its place, and the street goes with the frame's end (here at once,
  // as it would when the pictures take longer than a frame to decode).
  registerSceneFactory(SCENE_SPA, &roomplay::markerScene<SCENE_SPA>);
  KQUtils::showScene(built_.get(), SCENE_FADE_SECONDS);
  built_ = nullptr;
  showSceneNumber(SCENE_SPA);
  engine::AutoreleasePool::shared().drain();
  ASSERT_EQ(watched.get(), nullptr) << "the street is gone before its pictures arrive";

  driver_->seconds(0.6f);
  EXPECT_EQ(markerShown(), SCENE_SPA);
  EXPECT_EQ(cache().pendingAsyncCount(), 0u);
  // The pictures that arrived belong to nobody and go with the next purge.
  cache().removeUnusedTextures();
  for (int house = 1; house <= Street::HOUSE_COUNT; ++house) {
    EXPECT_EQ(cache().textureForKey(KQUtils::createFileName("show/street/street/", house)), nullptr) << house;
  }

  // The street opens again whole.
  Street* again = revisit();
  ASSERT_NE(again, nullptr);
  for (int house = 1; house <= Street::HOUSE_COUNT; ++house) EXPECT_NE(again->getHouse(house)->getTexture(), nullptr);
}

}  // namespace
