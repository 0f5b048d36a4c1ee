/*
 * Checks a corner menu whose items wait folded under a main item and glide out into a row and a
 * column when it opens. The fixture draws plain pictures and builds one standard menu; the tests
 * then tap it or call it, run the clock past the glide and read positions, visibility and
 * pictures. Clicks gather in one shared log, so an expected list holds all the tags reported since
 * the test began. Positions are final only after the clock has run, while the opened state changes
 * at once.
 */
#include "ui/TNPopupMenu.h"

#include <gtest/gtest.h>

#include "ui/UITest.h"

namespace {

constexpr int kHome = 107;
constexpr int kCamera = 109;
constexpr int kRate = 111;
// Given to no item, so the lists that name it show how the menu treats an unknown tag.
constexpr int kMissing = 999;

class TNPopupMenuTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The main item's pictures: the plain name while closed, "_opened" while the menu is open, and
    // the one built from the "_" and "selected" passed to addSpriteMenuItem.
    art("button/menu.png", 80, 80);
    art("button/menu_opened.png", 80, 80);
    art("button/menu_selected.png", 80, 80);
    art("button/home.png", 60, 60);
    art("button/camera.png", 60, 60);
    art("button/rate.png", 60, 60);
    art("button/music_def_on.png", 60, 60);
    art("button/music_def_off.png", 60, 60);
  }
  // A corner menu whose 80 x 80 main item is centred at `main`: one sideways
  // item (home) and two vertical ones (camera, rate), with a tag that names
  // no item in each list.
  TNPopupMenu* addMenu(engine::Vec2 main) {
    TNPopupMenu* menu = TNPopupMenu::create(clicks.get(), &ClickLog::onItem);
    menu->addSpriteMenuItem("button/menu.png", main.x, main.y, TNToolbar::TAG_POPUP_MAIN_ITEM, 1, "_", "selected", 10,
                            -128);
    // Position and z-order are passed as 0 because folding puts the item under the main one and
    // derives its z-order from its place in the list.
    menu->addSpriteMenuItem("button/home.png", 0, 0, kHome, 1, nullptr, nullptr, 0, -128);
    menu->addSpriteMenuItem("button/camera.png", 0, 0, kCamera, 1, nullptr, nullptr, 0, -128);
    menu->addSpriteMenuItem("button/rate.png", 0, 0, kRate, 1, nullptr, nullptr, 0, -128);
    menu->setMainItemTag(TNToolbar::TAG_POPUP_MAIN_ITEM);
    // The unknown tag stands first on purpose: it uses up a place in the z-order count but leaves
    // no gap on screen when the menu opens.
    const int horizontal[] = {kMissing, kHome};
    const int vertical[] = {kCamera, kMissing, kRate};
    menu->setHorizontalItemTags(horizontal, 2);
    menu->setVerticalItemTags(vertical, 3);
    scene()->addChild(menu, 999);
    return menu;
  }
  static KQSprite* item(TNPopupMenu* menu, int tag) { return dynamic_cast<KQSprite*>(menu->getItemByTag(tag)); }
};

TEST_F(TNPopupMenuTest, StartsFoldedUnderTheMainItemInListOrder) {
  TNPopupMenu* menu = addMenu({50, 970});
  EXPECT_FALSE(menu->isOpened());
  // The counts are of list entries, so the unknown tag is included in both.
  EXPECT_EQ(menu->getHorizontalItemCount(), 2);
  EXPECT_EQ(menu->getVerticalItemCount(), 3);
  EXPECT_EQ(menu->getButtonSpace(), 10);
  // Home is second in its list, 10 - 2 = 8. Camera is first, giving 9, and rate is third behind
  // the unknown tag, giving 7.
  struct Folded {
    int tag;
    int zOrder;
  };
  // z-order = main item's (10) minus the 1-based place in its list.
  for (const Folded f : {Folded{kHome, 8}, Folded{kCamera, 9}, Folded{kRate, 7}}) {
    SCOPED_TRACE(f.tag);
    KQSprite* folded = item(menu, f.tag);
    EXPECT_FALSE(folded->isVisible());
    EXPECT_EQ(folded->getPosition(), engine::Vec2(50, 970));
    EXPECT_EQ(folded->getZOrder(), f.zOrder);
  }
}

// The menu opens towards the middle of the screen from any corner; items
// that do not exist take no place.
TEST_F(TNPopupMenuTest, OpensAwayFromTheNearestEdges) {
  // One place is the main item's 80 points plus the space of 10, so 90, although the items are 60
  // wide. From 50, 970 home lands at x = 140, camera at y = 880 and rate at y = 790.
  struct Case {
    const char* corner;
    engine::Vec2 main;
    engine::Vec2 home, camera, rate;
  };
  const Case cases[] = {
      {"top left", {50, 970}, {140, 970}, {50, 880}, {50, 790}},
      {"bottom right", {700, 60}, {610, 60}, {700, 150}, {700, 240}},
      {"top right", {700, 970}, {610, 970}, {700, 880}, {700, 790}},
      {"bottom left", {50, 60}, {140, 60}, {50, 150}, {50, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    // Takes away the previous corner's menu, so each round has a single menu in the scene.
    scene()->removeAllChildren();
    TNPopupMenu* menu = addMenu(c.main);
    menu->toggleMenu();
    EXPECT_TRUE(menu->isOpened());
    // Items show as soon as the opening starts; their places can be checked only after the glide.
    EXPECT_TRUE(item(menu, kHome)->isVisible());
    runFor(0.3f);
    EXPECT_EQ(item(menu, kHome)->getPosition(), c.home);
    EXPECT_EQ(item(menu, kCamera)->getPosition(), c.camera);
    EXPECT_EQ(item(menu, kRate)->getPosition(), c.rate);
  }
}

TEST_F(TNPopupMenuTest, ButtonSpaceSeparatesTheItems) {
  TNPopupMenu* menu = addMenu({50, 970});
  // A place now takes 80 + 30 = 110 points, so home moves to 50 + 110 = 160 and rate, two places
  // down, to 970 - 220 = 750.
  menu->setButtonSpace(30);
  menu->toggleMenu();
  runFor(0.3f);
  EXPECT_EQ(item(menu, kHome)->getPosition(), engine::Vec2(160, 970));
  EXPECT_EQ(item(menu, kRate)->getPosition(), engine::Vec2(50, 750));
}

TEST_F(TNPopupMenuTest, TappingTheMainItemTogglesTheMenuAndItsPicture) {
  TNPopupMenu* menu = addMenu({50, 970});
  KQSprite* main = item(menu, TNToolbar::TAG_POPUP_MAIN_ITEM);
  tap({50, 970});
  EXPECT_TRUE(menu->isOpened());
  EXPECT_EQ(main->getSpriteFileName(), "button/menu_opened.png");
  EXPECT_EQ(clicks->tags, std::vector<int>({TNToolbar::TAG_POPUP_MAIN_ITEM}));
  runFor(0.3f);

  // An open item reports its click; the menu stays open.
  tap({140, 970});
  EXPECT_EQ(clicks->tags, std::vector<int>({TNToolbar::TAG_POPUP_MAIN_ITEM, kHome}));
  EXPECT_TRUE(menu->isOpened());

  tap({50, 970});
  EXPECT_FALSE(menu->isOpened());
  EXPECT_EQ(main->getSpriteFileName(), "button/menu.png");
  // The items glide back under the main item, then hide.
  runFor(0.1f);
  EXPECT_TRUE(item(menu, kHome)->isVisible());
  // Together with the 0.1 s above this makes 0.25 s, enough for the glide to end and the items to
  // hide.
  runFor(0.15f);
  for (int tag : {kHome, kCamera, kRate}) {
    SCOPED_TRACE(tag);
    EXPECT_FALSE(item(menu, tag)->isVisible());
    EXPECT_EQ(item(menu, tag)->getPosition(), engine::Vec2(50, 970));
  }
  // A folded item takes no touch.
  tap({140, 970});
  // The three clicks are main item, home and main item again; the last tap, where home used to be,
  // added none.
  EXPECT_EQ(clicks->tags.size(), 3u);
}

TEST_F(TNPopupMenuTest, TheMusicItemOfTheMenuIsHandledByTheToolbar) {
  TNPopupMenu* menu = addMenu({50, 970});
  menu->addSpriteMenuItem("button/music_def_on.png", 0, 0, TNToolbar::TAG_MUSIC, 1, nullptr, nullptr, 0, -128);
  const int vertical[] = {TNToolbar::TAG_MUSIC};
  // Replaces the whole vertical list, so the music item takes the first place, at 970 - 90 = 880,
  // where the tap below aims.
  menu->setVerticalItemTags(vertical, 1);
  menu->toggleMenu();
  runFor(0.3f);
  tap({50, 880});
  EXPECT_EQ(KQUtils::getIsBGMusicMute(), 1);
  EXPECT_EQ(item(menu, TNToolbar::TAG_MUSIC)->getSpriteFileName(), "button/music_def_off.png");
  // The listener still hears of the click even though the muting and the picture change are done
  // for it.
  EXPECT_EQ(clicks->tags, std::vector<int>({TNToolbar::TAG_MUSIC}));
}

// The first flag of openMenu and closeMenu asks for a main item click to be reported, and only a
// real change of state reports one. The second flag of closeMenu folds the items without the
// glide.
TEST_F(TNPopupMenuTest, OpenAndCloseReportAMainItemClickWhenAsked) {
  TNPopupMenu* menu = addMenu({50, 970});
  menu->openMenu(false);
  EXPECT_TRUE(menu->isOpened());
  EXPECT_TRUE(clicks->tags.empty());
  menu->openMenu(true);  // already open: nothing
  EXPECT_TRUE(clicks->tags.empty());
  menu->closeMenu(true, false);
  EXPECT_FALSE(menu->isOpened());
  EXPECT_EQ(clicks->tags, std::vector<int>({TNToolbar::TAG_POPUP_MAIN_ITEM}));
  menu->closeMenu(true, false);  // already closed: nothing
  EXPECT_EQ(clicks->tags.size(), 1u);
  // Immediate folding happens even when closed, at once.
  item(menu, kHome)->setVisible(true);
  menu->closeMenu(false, true);
  // Read without running the clock, so the item, shown by hand while the menu was closed, was
  // hidden inside the call itself.
  EXPECT_FALSE(item(menu, kHome)->isVisible());
  menu->openMenu(true);
  // One report from the first close and one from this open; the immediate close between them asked
  // for none.
  EXPECT_EQ(clicks->tags.size(), 2u);
}

TEST_F(TNPopupMenuTest, RemovingAnItemFromAnOpenMenuFoldsItFirst) {
  TNPopupMenu* menu = addMenu({50, 970});
  menu->toggleMenu();
  runFor(0.3f);
  menu->removeItem(kHome);
  EXPECT_FALSE(menu->isOpened());
  EXPECT_EQ(clicks->tags, std::vector<int>({TNToolbar::TAG_POPUP_MAIN_ITEM}));
  // The list entry goes at once, but the item lives on to finish folding: it is still found after
  // 0.4 s and is gone after 0.6 s.
  EXPECT_EQ(menu->getHorizontalItemCount(), 1);
  runFor(0.4f);
  EXPECT_NE(menu->getItemByTag(kHome), nullptr);
  runFor(0.2f);
  EXPECT_EQ(menu->getItemByTag(kHome), nullptr);
}

TEST_F(TNPopupMenuTest, RemovingAnItemFromAClosedMenuIsImmediate) {
  TNPopupMenu* menu = addMenu({50, 970});
  menu->removeItem(kRate);
  EXPECT_EQ(menu->getItemByTag(kRate), nullptr);
  // Camera and the unknown tag remain in the vertical list.
  EXPECT_EQ(menu->getVerticalItemCount(), 2);
  EXPECT_TRUE(clicks->tags.empty());
  menu->removeItem(kMissing);  // no such item: the lists stay
  EXPECT_EQ(menu->getHorizontalItemCount(), 2);
}

TEST_F(TNPopupMenuTest, WithoutAMainItemTheMenuDoesNotOpen) {
  TNPopupMenu* menu = addMenu({50, 970});
  // Points the menu at a tag without an item, which leaves the toggle with nothing to open from.
  menu->setMainItemTag(kMissing);
  menu->toggleMenu();
  EXPECT_FALSE(menu->isOpened());
  EXPECT_FALSE(item(menu, kHome)->isVisible());
}

// The corner menu's main button from the asset pack shows its "_opened" picture while open.
TEST_F(TNPopupMenuTest, TheMainButtonOfTheAssetPackHasItsOpenedPicture) {
  // Leaves out the test folder, so the plain pictures drawn by SetUp cannot stand in for those of
  // the asset pack.
  engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
  TNPopupMenu* menu = TNPopupMenu::create(clicks.get(), &ClickLog::onItem);
  KQSprite* main = menu->addSpriteMenuItem("button/menu.png", 50, 970, TNToolbar::TAG_POPUP_MAIN_ITEM, 1, "_",
                                           "selected", 0, -128);
  ASSERT_NE(main, nullptr);
  scene()->addChild(menu);
  engine::Texture* closed = main->getTexture();
  menu->toggleMenu();
  EXPECT_EQ(main->getSpriteFileName(), "button/menu_opened.png");
  EXPECT_TRUE(main->isSpriteLoaded());
  // A changed file name alone would not prove that a picture was found, so the textures are
  // compared too.
  EXPECT_NE(main->getTexture(), closed);
  menu->toggleMenu();
  EXPECT_EQ(main->getTexture(), closed);
}

}  // namespace
