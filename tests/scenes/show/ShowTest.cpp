// The show scene played as a player plays it: the princess in what she was
// given, dragged and mirrored; the boyfriend called and sent away; the AR
// camera's road through the desktop stand-in and back; the prize gallery;
// what leaving resets.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShowPlay.h"
#include "engine/files/UserDefaults.h"
#include "engine/render/Texture.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/street/DailyBonus.h"
#include "scenes/show/ShowStage.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "ui/TNSnapshotLayer.h"

namespace {

using showplay::ShowPlayTest;

// Adds up the differences of red, green and blue and ignores alpha, so the result runs from 0 to
// 765. For example, {20, 200, 40} against {24, 196, 42} gives 4 + 4 + 2 = 10, which still passes
// as the same colour under a limit of 12.
int pixelDistance(const engine::Color4B& a, const engine::Color4B& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(ShowPlayTest, ThePrincessWearsWhatWasChosenFollowsADragAndMirrorsOnATouch) {
  const engine::Color4B paint{20, 200, 40, 255};
  g_flagDress = 5;
  start();
  // Has to come after `start()`, which brings up the host, and before `openShow()`, so that the
  // princess is built with the paint already there.
  paintMakeUp(2, paint);  // lipstick, over the face
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  const PrincessFigure& figure = show->getFigure();
  ASSERT_NE(figure.body(), nullptr);
  EXPECT_EQ(figure.body()->getParent(), show->getPrincess());
  KQSprite* dress = figure.piece(Garment::Dress);
  ASSERT_NE(dress, nullptr);
  EXPECT_EQ(dress->getSpriteFileName(), "dressUp/dress/dress/005.png");

  // Beside the nose, below the eyes: the painted make-up shows on her face.
  const auto cheek = [&] { return figure.body()->convertToWorldSpace(figure.def().makeUp.position + engine::Vec2{-12, -16}); };
  // Cuts the window point down to whole pixels. Both `cheek` and this lambda work out their result
  // at each call, so they follow the princess after she is mirrored or dragged.
  const auto pixelAt = [&](engine::Vec2 at) { return driver_->pixel(static_cast<int>(at.x), static_cast<int>(at.y)); };
  EXPECT_LT(pixelDistance(pixelAt(cheek()), paint), 12);
  // The skirt: the dress is drawn there.
  const engine::Vec2 skirt = dress->convertToWorldSpace({dress->getContentSize().width / 2, 60});
  // Read while the dress is still shown. The hidden state needs a drawn frame of its own before it
  // can be compared, hence the single frame below.
  const engine::Color4B dressed = pixelAt(skirt);
  dress->setVisible(false);
  driver_->frames(1);
  EXPECT_GT(pixelDistance(pixelAt(skirt), dressed), 30) << "without the dress the skirt point changes";
  dress->setVisible(true);

  // A touch mirrors her, a drag takes her along (and mirrors her again).
  KQLayer* princess = show->getPrincess();
  // The sign of the x scale is the way she faces, so mirroring must flip the sign and leave the
  // size alone.
  const float scaleX = princess->getScaleX();
  driver_->tap(onPrincess(show));
  EXPECT_FLOAT_EQ(princess->getScaleX(), -scaleX);
  const engine::Vec2 before = princess->getPosition();
  // Worked out again after the tap, because mirroring can move the window position of the same
  // local point.
  const engine::Vec2 from = onPrincess(show);
  driver_->drag(from, from + engine::Vec2{-120, 40}, 10);
  // The drag begins with a touch, which mirrors her a second time: from scaleX to -scaleX on the
  // tap and back to scaleX here.
  EXPECT_FLOAT_EQ(princess->getScaleX(), scaleX);
  EXPECT_NEAR(princess->getPositionX(), before.x - 120, 1);
  EXPECT_NEAR(princess->getPositionY(), before.y + 40, 1);
  // The pixels come from the last drawn frame, so one more frame is run to have her painted at her
  // new place.
  driver_->frames(1);
  EXPECT_LT(pixelDistance(pixelAt(cheek()), paint), 12) << "her make-up went with her";
}

TEST_F(ShowPlayTest, TheBoyfriendComesOnStageSpeaksAndGoesAwayWithHisButton) {
  start();
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  // His figure exists even while he is away and is only hidden, so the pointer can be kept through
  // all the taps below.
  KQSprite* boy = show->getBoyFriendFigure();
  ASSERT_NE(boy, nullptr);
  EXPECT_FALSE(boy->isVisible());
  EXPECT_LT(boy->getScaleX(), 0) << "he faces her";
  TNPopupMenu* menu = show->getBoyFriendMenu();
  ASSERT_NE(menu, nullptr);
  // Looks the button up again at each call, since its picture changes with his being here and with
  // the menu being open.
  auto buttonFile = [&] { return dynamic_cast<KQSprite*>(menu->getItemByTag(Show::TAG_BOYFRIEND))->getSpriteFileName(); };
  EXPECT_EQ(buttonFile(), "button/boyfriendMiss.png");

  tapItem(menu, Show::TAG_BOYFRIEND);
  EXPECT_EQ(g_boyIsHere, 1);
  EXPECT_TRUE(boy->isVisible());
  EXPECT_EQ(boy->getSpriteFileName(), "boyFriend/s01.png") << "a boyfriend never dressed has skin 1";
  // Calling him writes the default skin back to the global, so an undressed boyfriend does not
  // stay without one.
  EXPECT_EQ(g_flagBoySkin, 1);
  EXPECT_EQ(boyfriendLinesPlayed(), 1);
  EXPECT_TRUE(menu->isOpened());
  EXPECT_EQ(buttonFile(), "button/boyfriendHere_opened.png");

  // He can be turned round and dragged too.
  const engine::Vec2 at = centreOf(boy);
  // He started with a negative x scale, so one touch must make it positive.
  driver_->tap(at);
  EXPECT_GT(boy->getScaleX(), 0);

  // The same button works as a switch: with him on stage, the tap clears `g_boyIsHere`, hides him
  // and closes the menu picture again.
  tapItem(menu, Show::TAG_BOYFRIEND);
  EXPECT_EQ(g_boyIsHere, 0);
  EXPECT_FALSE(boy->isVisible());
  EXPECT_EQ(boy->getSpriteFileName(), "boyFriend/s05.png");
  EXPECT_EQ(buttonFile(), "button/boyfriendMiss.png");
  EXPECT_EQ(boyfriendLinesPlayed(), 1) << "sending him away says nothing";

  // He is called back so that the menu is open again, because the item that leads to his room is
  // tapped inside the opened menu.
  tapItem(menu, Show::TAG_BOYFRIEND);
  ASSERT_TRUE(menu->isOpened());
  tapItem(menu, Show::TAG_BOYFRIEND_ROOM);
  // Gives the change of scene time to finish before the marker is read.
  driver_->seconds(0.7f);
  EXPECT_EQ(markerShown(), SCENE_BOYFRIEND);
}

TEST_F(ShowPlayTest, ABoyfriendOnStageArrivesDressedWithHisMenuOpen) {
  // These globals must be set before the scene opens, as he is dressed while it is built. Skin 3
  // gives the file s03.png.
  g_boyIsHere = 1;
  g_flagBoySkin = 3;
  g_flagBoyCrown = 2;
  start();
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  KQSprite* boy = show->getBoyFriendFigure();
  ASSERT_NE(boy, nullptr);
  EXPECT_TRUE(boy->isVisible());
  EXPECT_EQ(boy->getSpriteFileName(), "boyFriend/s03.png");
  EXPECT_TRUE(show->getBoyFriendMenu()->isOpened());
  // The first tap on his button sends him away.
  tapItem(show->getBoyFriendMenu(), Show::TAG_BOYFRIEND);
  EXPECT_EQ(g_boyIsHere, 0);
}

TEST_F(ShowPlayTest, TheARCameraRoadReturnsToTheStageWithThePrincessInPlace) {
  start();
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  ASSERT_NE(show->getRoomMenu(), nullptr);
  KQLayer* princess = show->getPrincess();
  const engine::Vec2 from = onPrincess(show);
  // She is moved away from her starting place first. Without this, a rebuilt stage that put her
  // back at the default position would pass the check on `place` unnoticed.
  driver_->drag(from, from + engine::Vec2{60, 0}, 6);
  const engine::Vec2 place = princess->getPosition();
  KQSprite* eyes = show->getFigure().closedEye();

  TNPopupMenu* corner = show->getRoomMenu()->getPopupMenu();
  // The camera item sits inside the corner menu, so the menu is opened first and given 0.3 s
  // before the item is tapped.
  tapItem(corner, RoomMenu::TAG_MENU);
  driver_->seconds(0.3f);
  tapItem(corner, RoomMenu::TAG_AR_CAMERA);
  EXPECT_TRUE(driver_->logged("KQUtils: callaction_void_callback: actiontype 30"));
  // The stage is fetched only now, because the camera road builds a new one and a pointer taken
  // earlier would be stale.
  ShowStage* stage = show->getStageNode();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(princess->getParent(), stage->getLayout()) << "the stage was built again around her";
  EXPECT_EQ(princess->getPosition(), place);
  EXPECT_EQ(eyes->numberOfRunningActions(), 1u) << "her blink goes on";

  // The stand-in's photo: the princess laid over its backdrop.
  driver_->frames(3);
  // Asked for after the extra frames, as the photo's answer comes back later than the tap that
  // requested it.
  TNSnapshotLayer* snapshot = show->getRoomMenu()->getSnapshotLayer();
  ASSERT_NE(snapshot, nullptr);
  EXPECT_TRUE(snapshot->isVisible()) << "the photo came back as the snapshot";
  EXPECT_FALSE(show->getBoyFriendMenu()->isVisible());
  const std::filesystem::path photo = dataDir_ / "tmp" / "arCameraPhoto.jpg";
  ASSERT_TRUE(std::filesystem::exists(photo));
  engine::RefPtr<engine::Image> picture(engine::Image::createWithFile(photo.string()));
  ASSERT_NE(picture, nullptr);
  engine::RefPtr<engine::Image> backdrop(engine::Image::createWithFile("desktop/arCameraBackdrop.png"));
  ASSERT_NE(backdrop, nullptr);
  // Top left is the backdrop's sky; the princess's cheek is not.
  EXPECT_LT(pixelDistance(roomplay::RoomPlayTest::pixelOf(picture.get(), {5, 1018}),
                          roomplay::RoomPlayTest::pixelOf(backdrop.get(), {5, 1018})), 20);
  const engine::Vec2 cheek =
      show->getFigure().body()->convertToWorldSpace(show->getFigure().def().makeUp.position + engine::Vec2{-12, -16});
  // The limits lie apart on purpose: under 20 counts as backdrop and over 40 as something drawn in
  // front of it, so small compression errors can't decide the result.
  EXPECT_GT(pixelDistance(roomplay::RoomPlayTest::pixelOf(picture.get(), cheek),
                          roomplay::RoomPlayTest::pixelOf(backdrop.get(), cheek)), 40);

  // Lets the snapshot settle before its close button is tapped.
  driver_->seconds(1);
  ASSERT_NE(snapshot->getCloseButton(), nullptr);
  driver_->tap(centreOf(snapshot->getCloseButton()));
  // Closing has to undo everything the snapshot did: the boyfriend's menu comes back and the
  // princess can be moved again.
  EXPECT_FALSE(snapshot->isVisible());
  EXPECT_TRUE(show->getBoyFriendMenu()->isVisible());
  EXPECT_TRUE(princess->moveAble);
}

TEST_F(ShowPlayTest, AnARPhotoThatCannotBeReadFallsBackToThePlainCapture) {
  start();
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  ASSERT_NE(show->getRoomMenu(), nullptr);
  // Calls the answer handler directly, without going through the camera, and hands it a path in
  // the test's own data folder where no photo was written.
  show->onARCameraAnswer(Show::AR_CAMERA_ANSWER_TAG, (dataDir_ / "no-such-photo.jpg").c_str());
  TNSnapshotLayer* snapshot = show->getRoomMenu()->getSnapshotLayer();
  ASSERT_NE(snapshot, nullptr);
  EXPECT_TRUE(snapshot->isVisible()) << "the stage itself is captured instead";
  // A texture with a real width shows that the fallback captured something, and not merely that an
  // empty snapshot layer was opened.
  engine::Texture* shot = KQUtils::getLastScreenShotTexture();
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(shot->getPixelsWide(), 0);

  // Another tag or an empty answer takes no snapshot.
  driver_->seconds(1);
  // The snapshot is closed first, so that either of the two answers below would be noticed if it
  // opened it again.
  driver_->tap(centreOf(snapshot->getCloseButton()));
  show->onARCameraAnswer(Show::AR_CAMERA_ANSWER_TAG, "");
  // The path is the one that led to a snapshot above, so only the tag can be the reason that
  // nothing happens here.
  show->onARCameraAnswer(7, (dataDir_ / "no-such-photo.jpg").c_str());
  EXPECT_FALSE(snapshot->isVisible());
}

TEST_F(ShowPlayTest, ThePrizeGalleryHangsOnTheStageOfItsPrizes) {
  // One combination of stage and prize count. The pictures carry the tags `firstTag` + 1 up to
  // `firstTag` + `pictures`; a row with 0 pictures expects no gallery line at all.
  struct Case {
    int stage, prizes;
    int firstTag, pictures;
  };
  // Three prizes hang on stage 2 as three pictures. With eight, stage 3 shows two, the ones beyond
  // the first six. The other rows are the empty cases: stage 1, stage 3 with too few prizes, and
  // stage 2 once it has six.
  const Case cases[] = {{2, 3, Show::TAG_GALLERY_FIRST, 3}, {3, 8, Show::TAG_GALLERY2_FIRST, 2},
                        {1, 3, 0, 0}, {3, 3, 0, 0}, {2, 6, 0, 0}};
  start(showplay::SMALL_FRAME);
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + ", " + std::to_string(c.prizes) + " prizes");
    // Set again for every row, since leaving a show can reset the stage choice.
    g_flagShow = c.stage;
    engine::UserDefaults::shared().setInt("winPicShow", c.prizes);
    Show* show = openShow();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getChildByTag(Show::TAG_GALLERY_LINE) != nullptr, c.pictures > 0);
    for (int i = 1; i <= c.pictures; ++i) EXPECT_NE(show->getChildByTag(c.firstTag + i), nullptr) << i;
    // The tag after the last picture must be free, which catches one picture too many.
    EXPECT_EQ(show->getChildByTag(c.firstTag + c.pictures + 1), nullptr);
  }
}

TEST_F(ShowPlayTest, TheNewestPrizeFliesIntoItsPlace) {
  g_flagShow = 2;
  // Asks the scene to present the newest prize, so that it flies in and does not hang in its place
  // from the start.
  g_flagWinPicShow = true;
  start(showplay::SMALL_FRAME);
  engine::UserDefaults::shared().setInt("winPicShow", 2);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  engine::Node* older = show->getChildByTag(Show::TAG_GALLERY_FIRST + 1);
  engine::Node* newest = show->getChildByTag(Show::TAG_GALLERY_FIRST + 2);
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newest, nullptr);
  EXPECT_FLOAT_EQ(older->getScale(), 1.5f);
  // After the two frames of `openShow()` the newest picture is still in flight and more than twice
  // its final size. By 0.6 s it must have shrunk to the 1.5 of its neighbour.
  EXPECT_GT(newest->getScale(), 3);
  driver_->seconds(0.6f);
  EXPECT_FLOAT_EQ(newest->getScale(), 1.5f);
  EXPECT_NEAR(newest->getPositionY(), older->getPositionY(), 15) << "beside the other on the line";
  EXPECT_GT(newest->getPositionX(), older->getPositionX());

  // Leaving the party stage ends the presentation and, with 1..5 prizes, the stage choice.
  engine::Director::shared().replaceScene(roomplay::markerScene<SCENE_STREET>(), 0);
  driver_->frames(2);
  EXPECT_FALSE(g_flagWinPicShow);
  // The stage choice was 2 and the prize count is 2, within 1 to 5, so leaving puts the choice
  // back to 0.
  EXPECT_EQ(g_flagShow, 0);
}

TEST_F(ShowPlayTest, TheShowDutyIsExplainedAndOneSnapshotWinsIt) {
  g_flagDutySalonBool = true;
  start();
  engine::UserDefaults& store = engine::UserDefaults::shared();
  // The duty counts only with all three values in place: today's date, the show as the salon duty,
  // and the state still open.
  store.setString(DailyBonus::KEY_LAST_DAY, KQUtils::getSystemYMD());
  store.setInt(DailyBonus::KEY_SALON_INT, DailyBonus::DUTY_SHOW);
  store.setInt(DailyBonus::KEY_SALON_BOOL, DailyBonus::STATE_OPEN);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  ASSERT_NE(show->getRoomMenu(), nullptr);
  DutyExplanation* explanation = nullptr;
  for (const auto& child : show->getChildren()) {
    if (auto* found = dynamic_cast<DutyExplanation*>(child.get())) explanation = found;
  }
  ASSERT_NE(explanation, nullptr) << "the duty is explained when the show appears";
  // Waits for the explanation to finish appearing, so that the tap on its button is taken.
  driver_->seconds(1);
  auto* content = dynamic_cast<KQLayerJson*>(explanation->getContent());
  ASSERT_NE(content, nullptr);
  ASSERT_NE(content->getSubSpriteByKey("ok"), nullptr);
  driver_->tap(centreOf(content->getSubSpriteByKey("ok")));
  TNPopupMenu* corner = show->getRoomMenu()->getPopupMenu();
  EXPECT_TRUE(corner->isOpened()) << "ok opens the corner menu";

  // Another wait, this time for the corner menu to open before its camera item is tapped.
  driver_->seconds(1);
  tapItem(corner, RoomMenu::TAG_CAMERA);
  EXPECT_TRUE(show->getRoomMenu()->getSnapshotLayer()->isVisible());
  // The one snapshot settles the duty both in the running game and in the store, so a second one
  // can't win it again.
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_EQ(store.getInt(DailyBonus::KEY_SALON_BOOL), DailyBonus::STATE_WON);
  // The last child is the one drawn on top, so this also checks that no other layer covers the
  // result.
  auto* dialog = dynamic_cast<TNModalDialog*>(show->getChildren().back().get());
  ASSERT_NE(dialog, nullptr) << "the result dialog is the topmost child";
  EXPECT_EQ(dialog->getZOrder(), Show::DUTY_REPORT_Z_ORDER);
  EXPECT_NE(dynamic_cast<DailyBonus*>(dialog->getContent()), nullptr) << "it shows the prize";
}

TEST_F(ShowPlayTest, WithNoStageChosenOneIsDrawn) {
  g_flagShow = 0;
  start(showplay::SMALL_FRAME);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  // Only the range is checked, because the stage is picked at random. The value 0 in `g_flagShow`
  // stands for no choice.
  EXPECT_GE(show->getStage(), 1);
  EXPECT_LE(show->getStage(), 3);
  EXPECT_NE(show->getStageNode(), nullptr);
}

}  // namespace
