/*
 * Runs TNToolbar in a live scene and checks its item lookup, its music button and its answers to
 * the back and menu keys. The tests build a toolbar whose handler is the fixture's click log,
 * drive it with taps or key presses, then read the log, the stored mute switches or the recorded
 * bridge requests. What a toolbar draws or answers depends on its being in the running scene, so
 * the order of adding items and adding the toolbar matters. The mute switches and the menu key's
 * last press time live outside the toolbar, so tests that rely on them set them first.
 */
#include "ui/TNToolbar.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/platform/BridgeActions.h"
#include "ui/UITest.h"

namespace {

class TNToolbarTest : public UITest {
 protected:
  void SetUp() override {
    // Has to run before any toolbar is made: it creates the click log that the helpers below pass
    // as the handler.
    UITest::SetUp();
    // The two music pictures differ in size, so the drawn one can be told apart.
    art("button/music_def_on.png", 40, 40);
    art("button/music_def_off.png", 30, 30);
    art("button/sound_yes.png", 20, 20);
    art("button/sound_no.png", 10, 10);
    art("button/music_selected.png", 40, 40);
    // This static outlives a test, so a press time left by an earlier one could throttle the first
    // menu key press here.
    TNToolbar::s_keyMenuClickedTime = 0;
  }
  TNToolbar* addToolbar() {
    TNToolbar* toolbar = TNToolbar::create(clicks.get(), &ClickLog::onItem);
    scene()->addChild(toolbar, 1);
    return toolbar;
  }
  // A toolbar whose music button (tag 3102) is a sprite at (400, 35), added to the scene.
  TNToolbar* toolbarWithMusicSprite() {
    TNToolbar* toolbar = TNToolbar::create(clicks.get(), &ClickLog::onItem);
    // The button is made before the toolbar enters the scene and starts with the on picture, so an
    // off picture seen later proves that entering redrew it.
    toolbar->addSpriteMenuItem("button/music_def_on.png", 400, 35, TNToolbar::TAG_MUSIC, 1, nullptr, nullptr, 0, -128);
    scene()->addChild(toolbar, 1);
    return toolbar;
  }
  // The -1 for a missing node matches no picture width, so the check fails instead of
  // dereferencing null.
  static float spriteWidth(engine::Node* node) { return node ? node->getContentSize().width : -1; }
  // A menu item draws through a separate image node, so the width is taken from that image and not
  // from the item. A node of another type also gives -1.
  static float menuItemImageWidth(engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
    return item && item->getNormalImage() ? item->getNormalImage()->getContentSize().width : -1;
  }
};

TEST_F(TNToolbarTest, InitialisationMakesTheMenuAndEnablesTheKeys) {
  TNToolbar* toolbar = addToolbar();
  engine::Menu* menu = toolbar->getMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getTag(), TNToolbar::TAG_MENU);
  EXPECT_EQ(menu->getZOrder(), 1);
  EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));
  EXPECT_TRUE(toolbar->isKeysEnabled());
  EXPECT_TRUE(engine::Director::shared().getKeyDispatcher().isRegistered(toolbar));
}

TEST_F(TNToolbarTest, ItemsAreFoundInTheMenuFirstThenAmongTheToolbarsChildren) {
  TNToolbar* toolbar = addToolbar();
  // After the two pictures come x 10, y 20, tag 7, scale 2, a text and z-order 3, as the checks
  // below confirm.
  engine::MenuItemImage* inMenu =
      toolbar->addMenuItem("button/sound_yes.png", "button/sound_no.png", 10, 20, 7, 2, "", 3);
  ASSERT_NE(inMenu, nullptr);
  EXPECT_EQ(inMenu->getParent(), toolbar->getMenu());
  EXPECT_EQ(inMenu->getPosition(), engine::Vec2(10, 20));
  EXPECT_FLOAT_EQ(inMenu->getScale(), 2);
  EXPECT_EQ(inMenu->getZOrder(), 3);
  // Sprite items become children of the toolbar itself, not of its menu, and take touches at their
  // own priority, here -128.
  KQSprite* sprite = toolbar->addSpriteMenuItem("button/sound_no.png", 5, 6, 8, 1.5f, "_", "selected", 4, -128);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), toolbar);
  EXPECT_EQ(sprite->touchPriority, -128);
  EXPECT_TRUE(sprite->swallowTouches);
  EXPECT_EQ(sprite->getZOrder(), 4);
  // A sprite with the menu's tag sits beside the menu; the menu's child wins.
  toolbar->addSpriteMenuItem("button/sound_no.png", 0, 0, 7, 1, nullptr, nullptr, 0, 0);
  EXPECT_EQ(toolbar->getItemByTag(7), inMenu);
  EXPECT_EQ(toolbar->getItemByTag(8), sprite);
  EXPECT_EQ(toolbar->getItemByTag(99), nullptr);
  // An item for another handler is made but not added.
  engine::MenuItemImage* loose = TNToolbar::createMenuItem("button/sound_yes.png", "", 1, 2, 5, 1, "", clicks.get(),
                                                           &ClickLog::onItem);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->getParent(), nullptr);
  EXPECT_EQ(loose->getPosition(), engine::Vec2(1, 2));
  // Activating the item directly needs no touch, and the logged tag 5 shows that the given handler
  // was bound although the item has no parent.
  loose->activate();
  EXPECT_EQ(clicks->tags, std::vector<int>({5}));
  // A missing picture gives no item and no crash.
  EXPECT_EQ(toolbar->addSpriteMenuItem("button/none_such.png", 0, 0, 9, 1, nullptr, nullptr, 0, 0), nullptr);
}

TEST_F(TNToolbarTest, SpriteItemsReportClicksAndSwallowTheTouch) {
  // The sprite spans x 380 to 420 and y 15 to 55, so the tap at (400, 35) hits its centre as well.
  // A 50 in the log would mean that the touch got past the toolbar item.
  KQSprite* behind = clickableSprite(50, {380, 15}, {40, 40}, 0);
  scene()->addChild(behind);
  TNToolbar* toolbar = addToolbar();
  toolbar->addSpriteMenuItem("button/sound_yes.png", 400, 35, 126, 1, nullptr, nullptr, 0, -128);
  tap({400, 35});
  EXPECT_EQ(clicks->tags, std::vector<int>({126}));
}

TEST_F(TNToolbarTest, MenuItemsReportClicks) {
  TNToolbar* toolbar = addToolbar();
  toolbar->addMenuItem("button/sound_yes.png", "button/sound_no.png", 300, 300, 126);
  tap({300, 300});
  EXPECT_EQ(clicks->tags, std::vector<int>({126}));
}

// The music button is drawn from the stored setting when the toolbar enters.
TEST_F(TNToolbarTest, MusicButtonIsDrawnFromTheMuteSettingOnEntering) {
  // The switch is stored before each toolbar is made, because it is read on entering. The first
  // toolbar stays in the scene, so each button is looked up through its own toolbar.
  KQUtils::setIsBGMusicMute(true);
  TNToolbar* muted = toolbarWithMusicSprite();
  EXPECT_EQ(dynamic_cast<KQSprite*>(muted->getItemByTag(TNToolbar::TAG_MUSIC))->getSpriteFileName(),
            "button/music_def_off.png");

  KQUtils::setIsBGMusicMute(false);
  TNToolbar* playing = toolbarWithMusicSprite();
  EXPECT_EQ(dynamic_cast<KQSprite*>(playing->getItemByTag(TNToolbar::TAG_MUSIC))->getSpriteFileName(),
            "button/music_def_on.png");
}

// A click of the music button while music plays mutes music and effects,
// shows the off picture, tells the scene, and survives a restart.
TEST_F(TNToolbarTest, MusicButtonClickMutesMusicAndEffectsAndPersists) {
  // Empty file names select the default pictures. The expected names are null for menu items,
  // whose picture is checked by width alone: 40 for on and 30 for off by default, 20 and 10 with
  // own pictures.
  struct Case {
    const char* name;
    bool menuItem;
    std::string onFile, offFile;
    const char* expectedOff;
    const char* expectedOn;
    float offWidth, onWidth;
  };
  const Case cases[] = {
      {"sprite, default pictures", false, "", "", "button/music_def_off.png", "button/music_def_on.png", 30, 40},
      {"sprite, own pictures", false, "button/sound_yes.png", "button/sound_no.png", "button/sound_no.png",
       "button/sound_yes.png", 10, 20},
      {"menu item, default pictures", true, "", "", nullptr, nullptr, 30, 40},
      {"menu item, own pictures", true, "button/sound_yes.png", "button/sound_no.png", nullptr, nullptr, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case keeps the previous case's button, placed at the same point, from
    // taking the tap.
    engine::Director::shared().purge();
    engine::Director::shared().runWithScene(engine::Scene::create());
    // Both switches start unmuted so that the first tap mutes and the second unmutes.
    KQUtils::setIsBGMusicMute(false);
    KQUtils::setIsEffectMute(false);
    clicks->tags.clear();

    TNToolbar* toolbar = TNToolbar::create(clicks.get(), &ClickLog::onItem);
    // The own pictures are set before the toolbar enters. The button is then made from the 40 wide
    // default, yet these cases expect a width of 20 straight after entering.
    toolbar->setMusicButtonFile(c.onFile, c.offFile);
    if (c.menuItem) {
      toolbar->addMenuItem("button/music_def_on.png", "", 400, 35, TNToolbar::TAG_MUSIC);
    } else {
      toolbar->addSpriteMenuItem("button/music_def_on.png", 400, 35, TNToolbar::TAG_MUSIC, 1, nullptr, nullptr, 0,
                                 -128);
    }
    scene()->addChild(toolbar);
    engine::Node* button = toolbar->getItemByTag(TNToolbar::TAG_MUSIC);
    // Measures the same node on every call, so a change of width means that the button was redrawn
    // in place and not replaced.
    const auto width = [&] { return c.menuItem ? menuItemImageWidth(button) : spriteWidth(button); };
    EXPECT_FLOAT_EQ(width(), c.onWidth);

    tap({400, 35});
    EXPECT_EQ(KQUtils::getIsBGMusicMute(), 1);
    EXPECT_EQ(KQUtils::getIsEffectMute(), 1);
    EXPECT_FLOAT_EQ(width(), c.offWidth);
    if (c.expectedOff) {
      EXPECT_EQ(dynamic_cast<KQSprite*>(button)->getSpriteFileName(), c.expectedOff);
    }
    // The toolbar handles the music button itself but still passes the click on, exactly once.
    EXPECT_EQ(clicks->tags, std::vector<int>({TNToolbar::TAG_MUSIC}));

    // A fresh process reads the stored switches.
    restartStore();
    EXPECT_EQ(KQUtils::getIsBGMusicMute(), 1);
    EXPECT_EQ(KQUtils::getIsEffectMute(), 1);

    // Tapping after the store restart also shows that the toggle goes by the reloaded switches:
    // muted becomes unmuted.
    tap({400, 35});
    EXPECT_EQ(KQUtils::getIsBGMusicMute(), 0);
    EXPECT_EQ(KQUtils::getIsEffectMute(), 0);
    EXPECT_FLOAT_EQ(width(), c.onWidth);
    if (c.expectedOn) {
      EXPECT_EQ(dynamic_cast<KQSprite*>(button)->getSpriteFileName(), c.expectedOn);
    }
  }
}

TEST_F(TNToolbarTest, RedrawingWithoutAMusicButtonDoesNothing) {
  TNToolbar* toolbar = addToolbar();
  // Both redraw calls look for a button that was never added; they must neither crash nor create
  // one.
  toolbar->musicButtonStatus();
  toolbar->resetMusicButtonStatus();
  EXPECT_EQ(toolbar->getItemByTag(TNToolbar::TAG_MUSIC), nullptr);
}

TEST_F(TNToolbarTest, BackKeyPressesTheBackItem) {
  art("base/none.png", 2, 2, {0, 0, 0, 0});
  TNToolbar* toolbar = addToolbar();
  KQSprite* back = toolbar->addSpriteMenuItem("base/none.png", 0, 0, TNToolbar::TAG_BACK, 1, nullptr, nullptr, 0, -128);
  ASSERT_NE(back, nullptr);
  // The item is hidden as well as transparent, so the click shows that the back key does not
  // depend on the item being visible.
  back->setVisible(false);
  pressKey(engine::KeyDispatcher::Key::Back);
  EXPECT_EQ(clicks->tags, std::vector<int>({TNToolbar::TAG_BACK}));
}

TEST_F(TNToolbarTest, BackKeyWithoutABackItemDoesNothing) {
  addToolbar();
  pressKey(engine::KeyDispatcher::Key::Back);
  EXPECT_TRUE(clicks->tags.empty());
}

// Covers both states outside the scene: before the toolbar has entered and after it has left.
TEST_F(TNToolbarTest, BackKeyReachesOnlyARunningToolbar) {
  TNToolbar* toolbar = TNToolbar::create(clicks.get(), &ClickLog::onItem);
  toolbar->addSpriteMenuItem("button/sound_yes.png", 0, 0, TNToolbar::TAG_BACK, 1, nullptr, nullptr, 0, -128);
  pressKey(engine::KeyDispatcher::Key::Back);
  EXPECT_TRUE(clicks->tags.empty());
  scene()->addChild(toolbar);
  // The pointer is not used after this, as removal can drop the last reference to the toolbar.
  toolbar->removeFromParent();
  pressKey(engine::KeyDispatcher::Key::Back);
  EXPECT_TRUE(clicks->tags.empty());
}

// The menu key asks the companion part through action 16, at most once per 999 ms.
TEST_F(TNToolbarTest, MenuKeyIsThrottled) {
  struct Case {
    int64_t gap;
    int requests;
  };
  // The gaps sit on both sides of the limit: 999 ms after the first press is still refused, 1000
  // ms is accepted.
  for (const Case c : {Case{500, 1}, Case{999, 1}, Case{1000, 2}, Case{5000, 2}}) {
    SCOPED_TRACE(c.gap);
    bridge.requests.clear();
    TNToolbar::s_keyMenuClickedTime = 0;
    // Moves the clock far from the zeroed press time, so the first press always goes through.
    clock.advance(100000);
    addToolbar();
    pressKey(engine::KeyDispatcher::Key::Menu);
    clock.advance(c.gap);
    pressKey(engine::KeyDispatcher::Key::Menu);
    int sent = 0;
    for (const RecordingBridge::Request& r : bridge.requests) {
      if (r == RecordingBridge::Request{'v', engine::bridge::QUIT, 0, ""}) ++sent;
    }
    EXPECT_EQ(sent, c.requests);
    // The total equals the matching count, so the key sent no request of another kind.
    EXPECT_EQ(bridge.requests.size(), static_cast<size_t>(c.requests));
    // Removes this case's toolbar; otherwise it would answer the next case's key presses too.
    scene()->removeAllChildren();
  }
}

TEST_F(TNToolbarTest, MenuKeyWritesALogLineForEveryPress) {
  std::vector<std::string> lines;
  engine::setLogHook([&](engine::LogLevel, std::string_view tag, std::string_view message) {
    if (tag == "KQUtils" && message == "keyMenuClicked: android on menu button click.") lines.emplace_back(message);
  });
  clock.advance(100000);
  addToolbar();
  pressKey(engine::KeyDispatcher::Key::Menu);
  // The clock has not been advanced since the first press, so this one is throttled: two log lines
  // but a single request, which puts the logging ahead of the throttle.
  pressKey(engine::KeyDispatcher::Key::Menu);
  // The hook captures a local vector by reference, so it must be removed before the test returns.
  engine::setLogHook(nullptr);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(bridge.actions(), std::vector<int>({engine::bridge::QUIT}));
}

}  // namespace
