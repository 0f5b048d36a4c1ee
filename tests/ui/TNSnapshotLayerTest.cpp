/*
 * Checks the view that shows a captured picture in a frame, with a close button and share buttons,
 * above the scene. The fixture draws plain pictures, builds the layer with its buttons and
 * connects them to Room, which logs each click and shares the last screenshot through the
 * recording bridge. The view opens either with show, given a texture, or with snapShow, which
 * obtains the picture first and may flash before revealing it; hide closes it. The expected
 * positions follow from the 768 x 1024 window and the sizes of the drawn pictures, so changing
 * either means working them out again.
 */
#include "ui/TNSnapshotLayer.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/BridgeActions.h"
#include "engine/render/Texture.h"
#include "engine/texture/TextureCache.h"
#include "ui/UITest.h"

namespace {

constexpr int kFacebook = 104;
constexpr int kEmail = 102;
constexpr int kPhotos = 110;
// Marks a sprite behind the layer, whose clicks show when a touch got past the view.
constexpr int kBackground = 1;

// What a room does with the snapshot buttons: it records them and shares the
// last screenshot through the bridge.
class Room : public engine::Ref {
 public:
  bool init() { return true; }
  void onButton(engine::Ref* button) {
    const int tag = dynamic_cast<engine::Node*>(button)->getTag();
    // Recorded before any sharing, so buttons that share nothing here, such as close, are logged
    // as well.
    tags.push_back(tag);
    if (tag == kPhotos) KQUtils::saveLastScreenShotToSystemAlbum("Velmora", false, false);
    // The last argument is evaluated before the call, so the picture is saved, and the bridge
    // asked for its folder, before the e-mail request goes out.
    if (tag == kEmail) KQUtils::sendEmail("", "My princess", "Look!", KQUtils::saveLastScreenShot(false, false));
  }
  std::vector<int> tags;
};

class TNSnapshotLayerTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Half the window each way, which makes the scale to the reference exactly 2 in both
    // directions.
    art("snapshotBg.png", 384, 512);
    art("snapshotEffect.png", 320, 320);
    art("button/snapshot/close.png", 80, 80);
    for (const char* name : {"facebook", "email", "photos"}) {
      // The 100 points of width and the 80 of the close button enter the positions expected below.
      art(std::string("button/snapshot/") + name + ".png", 100, 100);
      art(std::string("button/snapshot/") + name + "_selected.png", 100, 100);
    }
    // Three proportions for the frame: one like the window, a square one, and one so tall that its
    // frame does not fit.
    art("shot.png", 768, 1024, {255, 0, 0, 255});
    art("square.png", 768, 768, {0, 255, 0, 255});
    art("tall.png", 768, 2048, {0, 0, 255, 255});
    room = engine::createDefault<Room>();
  }
  void TearDown() override {
    room = nullptr;
    // KQUtils holds the last screenshot, not the layer, so it has to be dropped separately, before
    // the base fixture goes down.
    KQUtils::releaseLastScreenShot();
    UITest::TearDown();
  }
  // The game's set of buttons: close, then the three share buttons.
  TNSnapshotLayer* makeLayer(bool shareButtons = true) {
    TNSnapshotLayer* layer = TNSnapshotLayer::create();
    if (!layer) return nullptr;
    layer->setOnButtonClick(room.get(), &Room::onButton);
    // The tag alone makes this the close button. The layer keeps it apart, so getButtons holds
    // just the share buttons.
    layer->addButton("button/snapshot/close.png", TNSnapshotLayer::TAG_CLOSE, 1, 0, 0, nullptr, nullptr, -128);
    if (shareButtons) {
      layer->addButton("button/snapshot/facebook.png", kFacebook, 1, 0, 0, "_", "selected", -128);
      layer->addButton("button/snapshot/email.png", kEmail, 1, 0, 0, "_", "selected", -128);
      layer->addButton("button/snapshot/photos.png", kPhotos, 1, 0, 0, "_", "selected", -128);
    }
    return layer;
  }
  TNSnapshotLayer* addLayer(bool shareButtons = true) {
    TNSnapshotLayer* layer = makeLayer(shareButtons);
    scene()->addChild(layer, 10000);
    return layer;
  }
  static engine::Texture* texture(const std::string& file) { return engine::TextureCache::shared().addImage(file); }
  static KQSprite* button(TNSnapshotLayer* layer, int tag) {
    // Searches the share buttons only; the close button has to be fetched with getCloseButton.
    for (const auto& b : layer->getButtons()) {
      if (b->getTag() == tag) return b.get();
    }
    return nullptr;
  }

  engine::RefPtr<Room> room;
};

TEST_F(TNSnapshotLayerTest, StartsHiddenAndDisabledWithTheFrameFittedToTheReference) {
  TNSnapshotLayer* layer = addLayer();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(engine::Director::shared().getVisibleSize(), engine::Size(768, 1024));
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FALSE(layer->isEnabled());
  // Lower numbers get touches first: the buttons at -128 come before the layer, and the layer at
  // -127 then swallows what they leave, before the scene behind sees it.
  EXPECT_EQ(layer->touchPriority, -127);
  EXPECT_TRUE(layer->swallowTouches);
  // 768 / 384 and 1024 / 512.
  EXPECT_FLOAT_EQ(layer->getScaleToWidth(), 2);
  EXPECT_FLOAT_EQ(layer->getScaleToHeight(), 2);
  ASSERT_NE(layer->getCloseButton(), nullptr);
  EXPECT_EQ(layer->getButtons().size(), 3u);
  for (const auto& b : layer->getButtons()) {
    // The buttons are disabled along with the hidden layer, so an unseen view does not react to
    // taps.
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->swallowTouches);
    EXPECT_EQ(b->touchPriority, -128);
  }
}

TEST_F(TNSnapshotLayerTest, WithoutTheFramePictureThereIsNoLayer) {
  // Removed before create is called, because the frame picture is what the layer cannot do
  // without.
  std::filesystem::remove(folder_ / "snapshotBg.png");
  EXPECT_EQ(TNSnapshotLayer::create(), nullptr);
}

TEST_F(TNSnapshotLayerTest, AddButtonPlacesOnlyWhenAPositionIsGivenAndSkipsMissingPictures) {
  TNSnapshotLayer* layer = TNSnapshotLayer::create();
  // One coordinate other than zero is enough for the button to be placed: here x is 30 and y is 0.
  KQSprite* placed = layer->addButton("button/snapshot/email.png", kEmail, 0.5f, 30, 0, "_", "selected", -130);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getPosition(), engine::Vec2(30, 0));
  EXPECT_FLOAT_EQ(placed->getScale(), 0.5f);
  EXPECT_EQ(placed->touchPriority, -130);
  // With a pressed picture, there is no dimming as well.
  EXPECT_FALSE(placed->clickEffect);
  KQSprite* plain = layer->addButton("button/snapshot/close.png", TNSnapshotLayer::TAG_CLOSE, 1, 0, 0, nullptr, nullptr, -128);
  EXPECT_EQ(plain->getPosition(), engine::Vec2(0, 0));
  EXPECT_TRUE(plain->clickEffect);
  EXPECT_EQ(layer->getCloseButton(), plain);
  // The plain button went into the close slot, so the list still holds the e-mail button alone.
  EXPECT_EQ(layer->getButtons().size(), 1u);
  EXPECT_EQ(layer->addButton("button/snapshot/none.png", 7, 1, 0, 0, nullptr, nullptr, -128), nullptr);
  EXPECT_EQ(layer->getButtons().size(), 1u);
}

// A 768 x 1024 window and a 768 x 1024 picture: the frame keeps the
// reference width and the picture's proportions less 15 points; the photo
// is 0.8 of the reference width; the share buttons share the width under it.
TEST_F(TNSnapshotLayerTest, PortraitLayoutOfFramePhotoAndButtons) {
  TNSnapshotLayer* layer = addLayer();
  layer->show(texture("shot.png"), false);
  EXPECT_TRUE(layer->isVisible());

  const engine::Rect frame = layer->getFrame()->getBoundingBox();
  EXPECT_FLOAT_EQ(frame.size.width, 768);
  // The width of 768 times the picture's 1024 / 768 gives 1024, less 15 makes 1009. Centred on
  // 512, the frame runs from 7.5 to 1016.5.
  EXPECT_FLOAT_EQ(frame.size.height, 1024 - 15);
  EXPECT_FLOAT_EQ(frame.midX(), 384);
  EXPECT_FLOAT_EQ(frame.midY(), 512);

  KQSprite* close = layer->getCloseButton();
  EXPECT_EQ(close->getAnchorPoint(), engine::Vec2(1, 1));
  // The button hangs by its top-right corner, 5 points in from the frame's right edge at 768 and
  // level with its top.
  EXPECT_FLOAT_EQ(close->getPositionX(), 763);
  EXPECT_FLOAT_EQ(close->getPositionY(), 1016.5f);

  // The photo is 614.4 by 819.2 points. With its top at 955.7 its bottom lies at 136.5, and the
  // share buttons are placed from there.
  const engine::Rect photo = layer->getPhoto()->getBoundingBox();
  EXPECT_FLOAT_EQ(layer->getPhoto()->getScale(), 0.8f);
  EXPECT_NEAR(photo.size.width, 614.4f, 1e-3);
  EXPECT_NEAR(photo.midX(), 384, 1e-3);
  // Below the frame's top by half of the side margin: (736 - 614.4) / 2.
  EXPECT_NEAR(photo.maxY(), 1016.5f - 60.8f, 1e-3);

  // Gaps (614.4 - 300) / 4 = 78.6; centres at 128.6, 307.2 and 485.8 from the photo's left.
  const float centres[] = {128.6f, 307.2f, 485.8f};
  // Left to right in the order makeLayer adds them; each centre is 178.6 further on, one button of
  // 100 plus one gap of 78.6.
  const int tags[] = {kFacebook, kEmail, kPhotos};
  // All three sit at one height. The frame's bottom at 7.5 plus a band of 34 x 1009 / 512, about
  // 67, gives 74.5, and half-way from there to the photo's bottom at 136.5 is about 105.5.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(tags[i]);
    KQSprite* b = button(layer, tags[i]);
    EXPECT_NEAR(b->getPositionX() - photo.minX(), centres[i], 1e-3);
    // Half-way between the photo's bottom and the frame's bottom band (34 points scaled).
    EXPECT_NEAR(b->getPositionY(), photo.minY() - (photo.minY() - (7.5f + 34 * 1009.0f / 512)) / 2, 1e-3);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isEnabled());
  }
  // The frame of 1009 points fits into 1024, so the layer is not shrunk.
  EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

TEST_F(TNSnapshotLayerTest, SquarePictureFrameIsItsWidthLessFifteen) {
  TNSnapshotLayer* layer = addLayer();
  layer->show(texture("square.png"), false);
  // The height follows the picture, not the window: 768 x 768 / 768 - 15 = 753.
  EXPECT_FLOAT_EQ(layer->getFrame()->getBoundingBox().size.height, 768 - 15);
}

TEST_F(TNSnapshotLayerTest, OneShareButtonSitsAtThePhotosRightEdge) {
  TNSnapshotLayer* layer = makeLayer(false);
  layer->addButton("button/snapshot/photos.png", kPhotos, 1, 0, 0, "_", "selected", -128);
  scene()->addChild(layer);
  layer->show(texture("shot.png"), false);
  const engine::Rect photo = layer->getPhoto()->getBoundingBox();
  // Half the button's width plus a margin of 20 inside the photo's right edge: 691.2 - 70 = 621.2.
  // A lone button is not centred as an even spread would have it.
  EXPECT_NEAR(button(layer, kPhotos)->getPositionX(), photo.maxX() - 50 - 20, 1e-3);
}

TEST_F(TNSnapshotLayerTest, AFrameTallerThanTheReferenceScalesTheLayer) {
  TNSnapshotLayer* layer = addLayer();
  layer->show(texture("tall.png"), false);
  // 2048 - 15 = 2033 points, nearly twice the reference height, so the whole layer is scaled by
  // 1024 / 2033, about 0.5.
  const float frameHeight = 768 * 2048.0f / 768 - 15;
  EXPECT_FLOAT_EQ(layer->getFrame()->getBoundingBox().size.height, frameHeight);
  EXPECT_NEAR(layer->getScale(), 1024 / frameHeight, 1e-5);
  // The next picture fits again.
  layer->show(texture("shot.png"), false);
  // The scale is worked out afresh for each picture and does not carry over from the tall one.
  EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

// snapShow captures the scene; the flash fades in 0.25 s, then 0.3 s later
// the picture and the controls appear. A share button hidden when the layer
// entered the scene stays hidden.
TEST_F(TNSnapshotLayerTest, FlashThenPictureAndControls) {
  TNSnapshotLayer* layer = makeLayer();
  // Has to happen before addChild, as the layer notes which buttons are hidden when it enters the
  // scene.
  button(layer, kFacebook)->setVisible(false);
  scene()->addChild(layer, 10000);
  layer->snapShow(scene(), true, true);

  engine::Sprite* flash = layer->getFlash();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->getParent(), layer);
  EXPECT_EQ(flash->getZOrder(), TNSnapshotLayer::FLASH_Z_ORDER);
  // 320 x 5 = 1600 points, enough to cover the whole window from its centre.
  EXPECT_FLOAT_EQ(flash->getScale(), 5);
  EXPECT_EQ(flash->getPosition(), engine::Vec2(384, 512));
  EXPECT_TRUE(flash->isVisible());
  EXPECT_EQ(flash->getOpacity(), 255);
  EXPECT_EQ(layer->getPhoto()->getTexture(), KQUtils::getLastScreenShotTexture());
  EXPECT_TRUE(layer->isVisible());
  // The layer itself must be visible for the flash to be drawn, so the frame, photo and buttons
  // are hidden one by one until it is over.
  EXPECT_FALSE(layer->getFrame()->isVisible());
  EXPECT_FALSE(layer->getPhoto()->isVisible());
  EXPECT_FALSE(layer->getCloseButton()->isVisible());
  EXPECT_FALSE(layer->getCloseButton()->isEnabled());

  // Just past the 0.25 s fade, but the controls still have to wait for the further 0.3 s.
  frames(16);  // 0.27 s
  EXPECT_FALSE(flash->isVisible());
  EXPECT_FALSE(layer->getFrame()->isVisible());
  // 30 frames in all, short of the 0.55 s at which the picture appears.
  frames(14);  // 0.5 s
  EXPECT_FALSE(layer->getCloseButton()->isVisible());
  // 34 frames in all, just past 0.55 s.
  frames(4);  // 0.57 s
  EXPECT_TRUE(layer->getFrame()->isVisible());
  EXPECT_TRUE(layer->getPhoto()->isVisible());
  EXPECT_TRUE(layer->getCloseButton()->isVisible());
  EXPECT_TRUE(layer->getCloseButton()->isEnabled());
  EXPECT_TRUE(button(layer, kEmail)->isVisible());
  EXPECT_TRUE(button(layer, kPhotos)->isVisible());
  EXPECT_FALSE(button(layer, kFacebook)->isVisible());

  // A second snapshot flashes again with the same flash sprite.
  layer->hide(false);
  layer->snapShow(scene(), true, true);
  EXPECT_EQ(layer->getFlash(), flash);
  // The earlier fade left the sprite transparent, so reusing it means setting it back to full
  // opacity.
  EXPECT_EQ(flash->getOpacity(), 255);
  EXPECT_FALSE(layer->getCloseButton()->isVisible());
}

TEST_F(TNSnapshotLayerTest, CloseButtonHidesTheViewAndTellsTheScene) {
  // Covers the window beneath the layer, so any touch the view lets through is logged in clicks.
  scene()->addChild(clickableSprite(kBackground, {0, 0}, {768, 1024}, 0));
  TNSnapshotLayer* layer = addLayer();
  layer->show(texture("shot.png"), false);

  tap({400, 600});  // on the photo: taken by the layer, nothing behind reacts
  EXPECT_TRUE(clicks->tags.empty());
  EXPECT_TRUE(room->tags.empty());

  // The 80 x 80 button hangs from 763, 1016.5, which puts its middle at about 723, 976.
  tap({723, 976});  // the close button, anchored at the frame's top-right corner
  EXPECT_EQ(room->tags, std::vector<int>({TNSnapshotLayer::TAG_CLOSE}));
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FALSE(layer->getCloseButton()->isEnabled());

  // The same point as the first tap, which the open view had kept from the background.
  tap({400, 600});
  EXPECT_EQ(clicks->tags, std::vector<int>({kBackground}));
}

TEST_F(TNSnapshotLayerTest, HideNotifiesWithTheCloseButtonOnlyWhenAsked) {
  TNSnapshotLayer* layer = addLayer();
  layer->show(texture("shot.png"), false);
  layer->hide(false);
  EXPECT_TRUE(room->tags.empty());
  layer->show(texture("shot.png"), false);
  // The listener receives the close button itself, so the room cannot tell this call from a real
  // tap on it.
  layer->hide(true);
  EXPECT_EQ(room->tags, std::vector<int>({TNSnapshotLayer::TAG_CLOSE}));
  EXPECT_FALSE(layer->isVisible());
}

// The room shares the last screenshot: the album through actions 5, 17 and
// 34; the e-mail (action 2) with the picture saved in the temporary folder
// (action 40) attached.
TEST_F(TNSnapshotLayerTest, ShareButtonsReachTheRoomWhichSharesTheSnapshot) {
  const std::filesystem::path album = folder_ / "album";
  std::filesystem::create_directories(album);
  // The bridge only records requests, so the folders that the sharing code asks for have to be
  // supplied here.
  bridge.textAnswers[engine::bridge::ALBUM_FOLDER] = album.string();
  bridge.textAnswers[engine::bridge::TEMPORARY_FOLDER] = folder_.string();
  TNSnapshotLayer* layer = addLayer();
  // Without the flash the buttons work at once, so no frames are run before the taps.
  layer->snapShow(scene(), false, true);
  const float y = button(layer, kPhotos)->getPositionY();

  tap({button(layer, kPhotos)->getPositionX(), y});
  EXPECT_EQ(room->tags, std::vector<int>({kPhotos}));
  EXPECT_TRUE(layer->isVisible());
  // The album folder is asked for, then the saved picture is announced by its path, then the
  // notice is requested.
  ASSERT_EQ(bridge.requests.size(), 3u);
  EXPECT_EQ(bridge.requests[0], (RecordingBridge::Request{'r', engine::bridge::ALBUM_FOLDER, 0, "Velmora"}));
  EXPECT_EQ(bridge.requests[1].action, engine::bridge::PICTURE_SAVED);
  EXPECT_TRUE(std::filesystem::exists(bridge.requests[1].text));
  EXPECT_EQ(bridge.requests[2], (RecordingBridge::Request{'v', engine::bridge::SAVED_NOTICE, 0, ""}));

  bridge.requests.clear();
  tap({button(layer, kEmail)->getPositionX(), y});
  ASSERT_EQ(bridge.requests.size(), 2u);
  EXPECT_EQ(bridge.requests[0], (RecordingBridge::Request{'r', engine::bridge::TEMPORARY_FOLDER, 0, ""}));
  EXPECT_EQ(bridge.requests[1].action, engine::bridge::SEND_EMAIL);
  const std::string& text = bridge.requests[1].text;
  // The fields are joined by bars, so the attachment's path follows the last one. It is cut off
  // and checked for existence because its name is chosen while saving.
  const std::string attachment = text.substr(text.rfind('|') + 1);
  EXPECT_EQ(text.substr(0, text.rfind('|')), "|My princess|Look!");
  EXPECT_TRUE(std::filesystem::exists(attachment));
  EXPECT_EQ(room->tags, std::vector<int>({kPhotos, kEmail}));
}

// A capture that failed leaves the view closed, as its close button would.
TEST_F(TNSnapshotLayerTest, WithoutAPictureTheViewStaysClosed) {
  TNSnapshotLayer* layer = addLayer();
  // This form takes a picture file instead of a scene; the name leads to no file, which stands for
  // a failed capture.
  layer->snapShow("games/none_such.png", true);
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FALSE(layer->isEnabled());
  EXPECT_FALSE(layer->getCloseButton()->isEnabled());
  // A flash was asked for, but without a picture the sprite is not even created.
  EXPECT_EQ(layer->getFlash(), nullptr);
  EXPECT_EQ(room->tags, std::vector<int>({TNSnapshotLayer::TAG_CLOSE}));

  const uint8_t empty[4] = {};
  // A texture without width or height has no proportions to lay a frame out from; it is treated
  // like no texture at all.
  engine::RefPtr<engine::Texture> zero = engine::Texture::createWithPixels(empty, 0, 0, false, engine::PixelFormat::RGBA8888);
  layer->show(zero.get(), false);
  layer->show(nullptr, false);
  EXPECT_FALSE(layer->isVisible());
}

TEST_F(TNSnapshotLayerTest, WideScreenDevicesUseTheLandscapeReference) {
  // The long side over the short side decides, whichever way the device is held: 2340 / 1080 =
  // 2.17 is wide both ways, 1280 / 720 = 1.78 is not. The last two cases close in on the limit,
  // 1970 / 1080 = 1.824 below it and 1980 / 1080 = 1.833 above.
  struct Case {
    engine::Size frame;
    bool wide;
  };
  for (const Case c : {Case{{720, 1280}, false}, Case{{1080, 2340}, true}, Case{{2340, 1080}, true},
                       Case{{1536, 2048}, false}, Case{{1080, 1970}, false}, Case{{1080, 1980}, true}}) {
    SCOPED_TRACE(c.frame.height);
    engine::Director::shared().setFrameSize(c.frame);
    EXPECT_EQ(TNSnapshotLayer::isWideScreenDevice(), c.wide);
    // A wide device gets a fixed landscape size even when held upright; the others use the visible
    // size, which depends on the frame size just set.
    const engine::Size expected = c.wide ? engine::Size(1363, 768) : engine::Director::shared().getVisibleSize();
    EXPECT_EQ(TNSnapshotLayer::referenceSize(), expected);
  }
  // The director is shared, so the size that the layout numbers of the other tests rest on is put
  // back.
  engine::Director::shared().setFrameSize({768, 1024});
}

}  // namespace

// The game's snapshot view from the asset pack: the frame, the flash and
// the four buttons with their pressed pictures.
class TNSnapshotLayerAssetTest : public UITest {};

TEST_F(TNSnapshotLayerAssetTest, TheGamesSnapshotViewLoadsFromTheAssetPack) {
  // The asset pack comes first, so its pictures win over any of the same name drawn in the test
  // folder.
  engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR, folder_.string()});
  engine::RefPtr<Room> room = engine::createDefault<Room>();
  TNSnapshotLayer* layer = TNSnapshotLayer::create();
  ASSERT_NE(layer, nullptr);
  layer->setOnButtonClick(room.get(), &Room::onButton);
  // addButton returns null for a picture it cannot find, so an asset missing from the pack fails
  // here by name.
  ASSERT_NE(layer->addButton("button/snapshot/close.png", TNSnapshotLayer::TAG_CLOSE, 1, 0, 0, nullptr, nullptr, -128),
            nullptr);
  for (const auto& [file, tag] : {std::pair{"button/snapshot/facebook.png", kFacebook},
                                  std::pair{"button/snapshot/email.png", kEmail},
                                  std::pair{"button/snapshot/photos.png", kPhotos}}) {
    ASSERT_NE(layer->addButton(file, tag, 0.8f, 0, 0, "_", "selected", -128), nullptr) << file;
  }
  scene()->addChild(layer, 10000);
  layer->snapShow(scene(), true, true);
  ASSERT_NE(layer->getFlash(), nullptr);
  // About 0.67 s, past the 0.55 s that the flash and the pause after it take.
  frames(40);
  ASSERT_TRUE(layer->getCloseButton()->isVisible());

  // Pressing a share button shows its pressed picture; lifting brings the normal one back.
  KQSprite* facebook = layer->getButtons()[0].get();
  touches().handleTouchBegan(1, facebook->getPosition());
  EXPECT_EQ(facebook->getSpriteFileName(), "button/snapshot/facebook_selected.png");
  // The name could change without a picture behind it, so the loading is checked as well.
  EXPECT_TRUE(facebook->isSpriteLoaded());
  touches().handleTouchEnded(1, facebook->getPosition());
  EXPECT_EQ(facebook->getSpriteFileName(), "button/snapshot/facebook.png");
  EXPECT_EQ(room->tags, std::vector<int>({kFacebook}));
  // This fixture has no TearDown of its own to drop the shared screenshot, so the test does it.
  KQUtils::releaseLastScreenShot();
}
