// The corner menu and snapshot view every room shares, built from the
// generated asset pack into a small room and played with real taps on the
// headless GL context; questions are answered through the bridge's answer
// entry point as the companion part answers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/BridgeActions.h"
#include "engine/scene/Scene.h"
#include "scenes/common/AppSettings.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"
#include "toolkit/ToolkitGLTest.h"

namespace {

// A room that records what its corner menu asks of it.
class TestRoom : public KQLayer, public RoomMenuDelegate {
 public:
  // The room passes itself as both layer and delegate, so the menu is built only once the layer's
  // own init has succeeded. A missing menu makes the initialiser return false, and open() checks
  // the result for null.
  static TestRoom* create(const RoomMenuDef& def) {
    return engine::createWith<TestRoom>([&](TestRoom& r) {
      if (!r.KQLayer::init()) return false;
      r.menu = RoomMenu::create(&r, &r, def);
      return r.menu != nullptr;
    });
  }
  // The callbacks append to one list, so a test can check the order of the calls as well as the
  // calls themselves.
  void onRoomMenuReset() override { calls.push_back("reset"); }
  void onSnapshotWillCapture() override { calls.push_back("willCapture"); }
  void onSnapshotTaken() override { calls.push_back("taken"); }
  void onSnapshotClosed() override { calls.push_back("closed"); }
  void onRoomMenuToggled(bool opened) override { calls.push_back(opened ? "opened" : "folded"); }
  void onRoomMenuItem(int tag) override { calls.push_back("item " + std::to_string(tag)); }

  engine::RefPtr<RoomMenu> menu;
  std::vector<std::string> calls;
};

// A scene that carries nothing but a tag, by which runningSceneTag tells where a route led.
engine::Scene* markerScene(int tag) {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(tag);
  return scene;
}
engine::Scene* titleScene() { return markerScene(SCENE_TITLE + 1000); }
engine::Scene* streetScene() { return markerScene(SCENE_STREET + 1000); }

// Runs a TestRoom as the scene, taps it at window positions and reads back what reached the room,
// the recorded bridge requests, the audio and the running scene.
class RoomMenuTest : public ToolkitGLTest {
 protected:
  void SetUp() override {
    ToolkitGLTest::SetUp();
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR, folder_.string()});
    // At 768 by 1024 and a width scale of 1, the tests can state positions as plain numbers, such
    // as 10 and 1014 for the menu button.
    engine::Director::shared().setFrameSize({768, 1024});
    TO_SCALE_WIDTH = 1;
    // Factories outlive a test, so all are cleared first and only the title and the street lead
    // anywhere.
    for (int n = 0; n <= SCENE_LAST; ++n) registerSceneFactory(n, nullptr);
    registerSceneFactory(SCENE_TITLE, &titleScene);
    registerSceneFactory(SCENE_STREET, &streetScene);
    Common::resetState();
    Common::loadEffect();
  }
  void TearDown() override {
    // The fixture's reference goes before the base teardown, so it does not keep the room's nodes
    // past it.
    room = nullptr;
    for (int n = 0; n <= SCENE_LAST; ++n) registerSceneFactory(n, nullptr);
    Common::resetState();
    ToolkitGLTest::TearDown();
  }

  // A room with the menu of `def`, running as the scene, with its first frames done.
  TestRoom* open(RoomMenuDef def) {
    room = TestRoom::create(def);
    EXPECT_NE(room, nullptr);
    // A fatal assert needs a void function, so a failed build is reported above and the null goes
    // on to the caller's own assert.
    if (!room) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(room.get());
    engine::Director::shared().replaceScene(scene, 0);
    frames(2);
    return room.get();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) nextFrame();
  }
  engine::Node* item(int tag) { return room->menu->getPopupMenu()->getItemByTag(tag); }
  // The centre of a node's box, in the window.
  static engine::Vec2 centreOf(engine::Node* node) {
    // The box is in the parent's coordinates, so the parent converts its centre. Converting with
    // the node itself would count its position twice.
    const engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace(box.center());
  }
  void tapItem(int tag) {
    engine::Node* node = item(tag);
    // The assert leaves this helper only; the calling test carries on.
    ASSERT_NE(node, nullptr) << tag;
    tap(centreOf(node));
    // Thirty frames give the menu time to finish moving before positions are compared.
    frames(30);
  }
  void tapSnapshotButton(int tag) {
    for (const auto& button : room->menu->getSnapshotLayer()->getButtons()) {
      if (button->getTag() == tag) {
        tap(centreOf(button.get()));
        frames(2);
        return;
      }
    }
    // No button in the list had the tag, so it must be the close button, which is reached by its
    // own getter. Another missing tag fails the assert.
    engine::Node* close = room->menu->getSnapshotLayer()->getCloseButton();
    ASSERT_TRUE(close && tag == RoomMenu::TAG_SNAPSHOT_CLOSE) << tag;
    tap(centreOf(close));
    frames(2);
  }
  // The last yes/no question asked through the bridge.
  const RecordingBridge::Request* lastQuestion() const {
    // Searching from the back finds the newest question. The result points into the bridge's own
    // list, so the tests call this again for each question instead of keeping it.
    for (auto r = bridge.requests.rbegin(); r != bridge.requests.rend(); ++r) {
      if (r->kind == 'c' && r->action == engine::bridge::SHOW_MESSAGE_YES_NO) return &*r;
    }
    return nullptr;
  }
  // Hands the answer straight to the entry point, so it can arrive with no room left to hear it.
  // The tag must be that of the item that asked.
  void answer(int tag, const char* value) {
    KQUtils::onBridgeAnswer(tag, value, engine::bridge::SHOW_MESSAGE_YES_NO);
    frames(2);
  }
  int runningSceneTag() {
    frames(40);  // the 0.5-s fade
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    // No scene at all gives -1, but the room's own untagged scene reads -1 as well, so the tests
    // take it as a sign that no route was followed.
    return scene ? scene->getTag() : -1;
  }
  bool requested(int action, const std::string& part) const {
    for (const RecordingBridge::Request& r : bridge.requests) {
      if (r.action == action && r.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Keeps the room alive even after it leaves its scene, so a test that wants it gone must clear
  // this too.
  engine::RefPtr<TestRoom> room;
};

RoomMenuDef spaMenu() {
  RoomMenuDef def;
  // Three items in the column, hence the three steps that the buttons under it move.
  def.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_CAMERA, RoomMenu::TAG_RATE};
  def.streetButtonFollowsMenu = true;
  return def;
}

TEST_F(RoomMenuTest, OpeningFansTheItemsOutAndTheButtonsUnderItFollow) {
  struct Case {
    bool streetFollows;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    RoomMenuDef def = spaMenu();
    def.streetButtonFollowsMenu = c.streetFollows;
    ASSERT_NE(open(def), nullptr);
    engine::Node* main = item(RoomMenu::TAG_MENU);
    const engine::Vec2 moreHome = room->menu->getMoreGamesButton()->getPosition();
    const engine::Vec2 streetHome = room->menu->getStreetButton()->getPosition();
    EXPECT_FLOAT_EQ(main->getPosition().x, 10);
    EXPECT_FLOAT_EQ(main->getPosition().y, 1014);
    EXPECT_FALSE(item(RoomMenu::TAG_CAMERA)->isVisible());

    tapItem(RoomMenu::TAG_MENU);
    EXPECT_TRUE(room->menu->getPopupMenu()->isOpened());
    // One step is a button's height plus the gap, so the third item, TAG_RATE, ends three steps
    // below the menu button.
    const float step = main->getBoundingBox().size.height + TNPopupMenu::DEFAULT_BUTTON_SPACE;
    // The column goes down from the top corner, the home button right.
    EXPECT_TRUE(item(RoomMenu::TAG_RATE)->isVisible());
    EXPECT_NEAR(item(RoomMenu::TAG_RATE)->getPosition().y, main->getPosition().y - 3 * step, 0.5f);
    EXPECT_GT(item(RoomMenu::TAG_HOME)->getPosition().x, main->getPosition().x);
    EXPECT_NEAR(room->menu->getMoreGamesButton()->getPosition().y, moreHome.y - 3 * step, 0.5f);
    EXPECT_NEAR(room->menu->getStreetButton()->getPosition().y, streetHome.y - (c.streetFollows ? 3 * step : 0),
                0.5f);

    tapItem(RoomMenu::TAG_MENU);
    EXPECT_FALSE(room->menu->getPopupMenu()->isOpened());
    EXPECT_NEAR(room->menu->getMoreGamesButton()->getPosition().y, moreHome.y, 0.5f);
    EXPECT_NEAR(room->menu->getStreetButton()->getPosition().y, streetHome.y, 0.5f);
    EXPECT_EQ(room->calls, (std::vector<std::string>{"opened", "folded"}));
    EXPECT_GT(audio.playCount("sound/button.mp3"), 0);
  }
}

TEST_F(RoomMenuTest, TheTwoQuestionsActOnlyOnYes) {
  RoomMenuDef def = spaMenu();
  def.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_RESET, RoomMenu::TAG_CAMERA};
  def.homeTune = 1;
  ASSERT_NE(open(def), nullptr);
  tapItem(RoomMenu::TAG_MENU);

  tapItem(RoomMenu::TAG_RESET);
  ASSERT_NE(lastQuestion(), nullptr);
  EXPECT_EQ(lastQuestion()->text, RoomMenu::RESET_QUESTION);
  answer(RoomMenu::TAG_RESET, "N");
  // A no adds no call and leaves the menu open, so the item can be tapped again at once.
  EXPECT_EQ(room->calls, (std::vector<std::string>{"opened"}));
  tapItem(RoomMenu::TAG_RESET);
  answer(RoomMenu::TAG_RESET, "Y");
  EXPECT_EQ(room->calls.back(), "reset");
  // A yes folds the menu, which is why it is opened again before the home item is tapped.
  EXPECT_FALSE(room->menu->getPopupMenu()->isOpened());

  tapItem(RoomMenu::TAG_MENU);
  tapItem(RoomMenu::TAG_HOME);
  ASSERT_NE(lastQuestion(), nullptr);
  EXPECT_EQ(lastQuestion()->text, RoomMenu::HOME_QUESTION);
  answer(RoomMenu::TAG_HOME, "N");
  EXPECT_EQ(runningSceneTag(), -1);
  tapItem(RoomMenu::TAG_HOME);
  answer(RoomMenu::TAG_HOME, "Y");
  EXPECT_EQ(runningSceneTag(), SCENE_TITLE + 1000);
  EXPECT_EQ(audio.musicFile(), "sound/background1.mp3");
}

TEST_F(RoomMenuTest, CameraHidesTheControlsAndClosingTheViewBringsThemBack) {
  ASSERT_NE(open(spaMenu()), nullptr);
  const engine::Vec2 moreHome = room->menu->getMoreGamesButton()->getPosition();
  tapItem(RoomMenu::TAG_MENU);
  // Drops the "opened" entry so the list below holds only what the camera caused.
  room->calls.clear();
  tapItem(RoomMenu::TAG_CAMERA);
  TNPopupMenu* menu = room->menu->getPopupMenu();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(menu->isOpened());
  EXPECT_TRUE(room->menu->getSnapshotLayer()->isVisible());
  EXPECT_NE(KQUtils::getLastScreenShotTexture(), nullptr);
  EXPECT_EQ(room->calls, (std::vector<std::string>{"folded", "willCapture", "taken"}));
  frames(30);
  EXPECT_NEAR(room->menu->getMoreGamesButton()->getPosition().y, moreHome.y, 0.5f) << "back under the folded menu";
  EXPECT_GT(audio.playCount("sound/camera.wav"), 0);
  // The logo is stamped on the photo only.
  for (const auto& child : room->getChildren()) EXPECT_NE(child->getZOrder(), 1000);

  frames(60);  // the flash, then the buttons
  tapSnapshotButton(RoomMenu::TAG_SNAPSHOT_CLOSE);
  EXPECT_FALSE(room->menu->getSnapshotLayer()->isVisible());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(room->calls.back(), "closed");
  tapItem(RoomMenu::TAG_MENU);
  EXPECT_TRUE(menu->isOpened()) << "the menu takes taps again";
}

TEST_F(RoomMenuTest, TheSnapshotIsSentWithTheShareText) {
  bridge.textAnswers[engine::bridge::TEMPORARY_FOLDER] = folder_.string();
  ASSERT_NE(open(spaMenu()), nullptr);
  tapItem(RoomMenu::TAG_MENU);
  tapItem(RoomMenu::TAG_CAMERA);
  frames(60);
  tapSnapshotButton(RoomMenu::TAG_EMAIL);
  tapSnapshotButton(RoomMenu::TAG_SHARE);
  EXPECT_TRUE(requested(engine::bridge::SEND_EMAIL, app_settings::SHARE_TEXT));
  EXPECT_TRUE(requested(engine::bridge::FACEBOOK_UPLOAD_PHOTO, app_settings::SHARE_TEXT));
  EXPECT_TRUE(requested(engine::bridge::FACEBOOK_UPLOAD_PHOTO, app_settings::SHARE_SERVICE_ID));
}

TEST_F(RoomMenuTest, StreetButtonGoesToTheStreetWithItsTune) {
  ASSERT_NE(open(spaMenu()), nullptr);
  // Starts from another scene, so the check below shows that the button set the street.
  g_middleNextScene = SCENE_SPA;
  tapItem(RoomMenu::TAG_STREET);
  EXPECT_EQ(g_middleNextScene, SCENE_STREET);
  EXPECT_EQ(runningSceneTag(), SCENE_STREET + 1000);
  EXPECT_EQ(audio.musicFile(), "sound/background2.mp3");
}

TEST_F(RoomMenuTest, ItemsTheMenuDoesNotOwnGoToTheRoomAndUnknownTagsAreLeftOut) {
  RoomMenuDef def;
  def.verticalItems = {RoomMenu::TAG_AR_CAMERA, 4242, RoomMenu::TAG_RATE};
  def.streetButton = false;
  ASSERT_NE(open(def), nullptr);
  EXPECT_EQ(room->menu->getStreetButton(), nullptr);
  // Of the three tags given, 4242 matches no item and is dropped, which leaves two.
  EXPECT_EQ(room->menu->getPopupMenu()->getVerticalItemCount(), 2);
  tapItem(RoomMenu::TAG_MENU);
  tapItem(RoomMenu::TAG_AR_CAMERA);
  EXPECT_EQ(room->calls.back(), "item 128");
}

TEST_F(RoomMenuTest, AnAnswerAfterTheRoomIsGoneDoesNothing) {
  ASSERT_NE(open(spaMenu()), nullptr);
  tapItem(RoomMenu::TAG_MENU);
  tapItem(RoomMenu::TAG_HOME);
  // Both references must go: the scene's by this call and the fixture's by the next line.
  room->removeFromParent();
  room = nullptr;
  frames(2);  // the room and its menu die
  answer(RoomMenu::TAG_HOME, "Y");
  EXPECT_EQ(runningSceneTag(), -1);
}

}  // namespace
