/*
 * Draws image menu items into an offscreen surface and checks the pixels that come out as the item
 * is pressed, released, disabled and given a new picture. Touches enter through the director's
 * dispatcher, reach the item by way of the menu, and end in a click recorded by a counted
 * receiver. The menu must be entered before touches are sent. A second test covers pictures that
 * cannot be loaded.
 */
#include "engine/menu/MenuItemImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"

namespace engine {
namespace {

using testsupport::HeadlessGLTest;
using testsupport::pixelNear;
using testsupport::pixelView;
using testsupport::readPixel;

std::string fixture(const char* name) { return std::string(VELMORA_TEST_FIXTURES) + "/menu/" + name; }

// Keeps the senders rather than a count, so a test can check both how many clicks came and from
// which item.
class Clicks : public Ref {
 public:
  void onClick(Ref* sender) { senders.push_back(sender); }
  std::vector<Ref*> senders;
};

class MenuItemImageTest : public HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    // Made with new, so the fixture owns this reference and gives it back in TearDown.
    clicks_ = new Clicks();
    menu_ = Menu::create();
    menu_->setPosition(0, 0);
  }
  void TearDown() override {
    // The tests call onEnter by hand, so leaving is by hand too. The check is needed because a
    // failed ASSERT can end a test before the menu was entered.
    if (menu_->isRunning()) menu_->onExit();
    Director::shared().purge();
    clicks_->release();
    // Textures are dropped before the base class tears down, the reverse of SetUp, where the base
    // runs first.
    TextureCache::shared().removeAllTextures();
    HeadlessGLTest::TearDown();
  }
  // Draws the menu alone in one frame and reads back one pixel. With the menu at (0, 0) and an
  // identity transform, item positions are also surface coordinates; fractions in the probe point
  // are cut off.
  Color4B drawAndProbe(Vec2 at) {
    renderer_->beginFrame(pixelView(SURFACE, SURFACE));
    menu_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
    return readPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  Clicks* clicks_ = nullptr;
  Menu* menu_ = nullptr;
};

TEST_F(MenuItemImageTest, ShowsNormalSelectedAndDisabledPictures) {
  MenuItemImage* item = MenuItemImage::create(fixture("button.png"), fixture("button_selected.png"),
                                              fixture("button_disabled.png"),
                                              MenuItem::Callback(clicks_, &Clicks::onClick));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), Size(20, 10));
  item->setPosition(32, 32);
  menu_->addChild(item);
  menu_->onEnter();
  TouchDispatcher& touches = Director::shared().getTouchDispatcher();

  // The state is told by colour: blue for normal, yellow for selected, grey for disabled and,
  // later, magenta for the replaced picture.
  EXPECT_TRUE(pixelNear(drawAndProbe({32, 32}), {0, 0, 255, 255}));
  // Centred at (32, 32), the 20 x 10 picture covers 22..42 by 27..37. So y = 40 shows the black
  // background, while the touch at (25, 30) lands inside.
  EXPECT_TRUE(pixelNear(drawAndProbe({32, 40}), {0, 0, 0, 255})) << "10 high, centred on its position";
  touches.handleTouchBegan(1, {25, 30});
  EXPECT_TRUE(pixelNear(drawAndProbe({32, 32}), {255, 255, 0, 255}));
  touches.handleTouchEnded(1, {25, 30});
  EXPECT_TRUE(pixelNear(drawAndProbe({32, 32}), {0, 0, 255, 255}));
  ASSERT_EQ(clicks_->senders.size(), 1u);
  EXPECT_EQ(clicks_->senders[0], item);

  item->setEnabled(false);
  EXPECT_TRUE(pixelNear(drawAndProbe({32, 32}), {128, 128, 128, 255}));

  // What a music button does when the setting changes: a new normal picture.
  item->setEnabled(true);
  item->setNormalImage(Sprite::create(fixture("music_off.png")));
  // The size must follow the new picture, from 20 x 10 to 12 x 12. The centre stays put, so the
  // same probe point still works.
  EXPECT_EQ(item->getContentSize(), Size(12, 12));
  EXPECT_TRUE(pixelNear(drawAndProbe({32, 32}), {255, 0, 255, 255}));
}

TEST_F(MenuItemImageTest, MissingPicturesAreLoggedAndLeaveAWorkingItem) {
  std::vector<std::string> lines;
  // The hook holds a reference to the local list, so it is cleared before the first ASSERT, which
  // could otherwise return from the test with the hook still set.
  setLogHook([&](LogLevel level, std::string_view, std::string_view message) {
    if (level >= LogLevel::Warning) lines.emplace_back(message);
  });
  MenuItemImage* item = MenuItemImage::create(fixture("button.png"), fixture("absent_selected.png"),
                                              MenuItem::Callback(clicks_, &Clicks::onClick));
  MenuItemImage* blank = MenuItemImage::create(fixture("absent.png"), "", MenuItem::Callback());
  setLogHook({});
  ASSERT_NE(item, nullptr);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(item->getSelectedImage(), nullptr);
  EXPECT_EQ(blank->getNormalImage(), nullptr);
  // An item without a normal picture still exists, but with no area.
  EXPECT_EQ(blank->getContentSize(), Size(0, 0));
  bool named = false;
  // Looks for the file name alone, which leaves the wording of the message and the folder in front
  // of it free to change.
  for (const auto& line : lines) named = named || line.find("absent_selected.png") != std::string::npos;
  EXPECT_TRUE(named);

  item->setPosition(32, 32);
  menu_->addChild(item);
  menu_->onEnter();
  Director::shared().getTouchDispatcher().handleTouchBegan(1, {32, 32});
  EXPECT_TRUE(pixelNear(drawAndProbe({32, 32}), {0, 0, 255, 255})) << "no selected picture: the normal one stays";
  Director::shared().getTouchDispatcher().handleTouchEnded(1, {32, 32});
  // The missing picture affects the drawing alone; the click still arrives.
  EXPECT_EQ(clicks_->senders.size(), 1u);
}

}  // namespace
}  // namespace engine
