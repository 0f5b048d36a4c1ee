#include "ui/TNModalDialog.h"

#include <gtest/gtest.h>

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "ui/UITest.h"

namespace {

constexpr int kBackground = 1;
constexpr int kBehindMenuItem = 2;
constexpr int kContent = 10;
constexpr int kOk = 11;
constexpr int kDialog = 400;

class TNModalDialogTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    art("button/behind.png", 100, 100);
  }
  // The scene behind: a full-screen click-able sprite and an engine menu item
  // at (100, 100), both of which would take any touch.
  void addSceneBehind() {
    scene()->addChild(clickableSprite(kBackground, {0, 0}, {768, 1024}, 0));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    engine::MenuItemImage* item =
        engine::MenuItemImage::create("button/behind.png", "", ClickLogItem(clicks.get(), &ClickLog::onItem));
    item->setTag(kBehindMenuItem);
    item->setPosition(100, 100);
    menu->addChild(item);
    scene()->addChild(menu);
  }
  using ClickLogItem = engine::MenuItem::Callback;
  // A 300 x 200 content centred in the window, scaled 1.3 (on screen from
  // (189, 382) to (579, 642) once shown), with a 60 x 40 "ok" button
  // (priority -128) at its bottom-left corner: (189, 382) to (267, 434).
  KQSprite* makeContent() {
    KQSprite* content = KQSprite::create();
    content->setContentSize({300, 200});
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(384, 512);
    content->setScale(1.3f);
    content->setTag(kContent);
    KQSprite* ok = clickableSprite(kOk, {0, 0}, {60, 40}, -128);
    content->addChild(ok);
    return content;
  }
  TNModalDialog* addDialog() {
    TNModalDialog* dialog = TNModalDialog::create(makeContent());
    dialog->setTag(kDialog);
    dialog->setOnClickOutside(clicks.get(), &ClickLog::onClick);
    scene()->addChild(dialog, 400);
    return dialog;
  }
  static float contentScale(TNModalDialog* dialog) { return dialog->getContent()->nodeInstance()->getScale(); }
};

TEST_F(TNModalDialogTest, CreationNeedsContentAndLeavesTheDialogHidden) {
  EXPECT_EQ(TNModalDialog::create(nullptr), nullptr);
  TNModalDialog* dialog = addDialog();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->isShowing());
  EXPECT_EQ(dialog->touchPriority, -99999);
  EXPECT_TRUE(dialog->swallowTouches);
  KQBase* content = dialog->getContent();
  EXPECT_EQ(content->touchPriority, -127);
  EXPECT_TRUE(content->swallowTouches);
  EXPECT_FALSE(content->isEnabled());
  EXPECT_FLOAT_EQ(content->getSavedScale(), 1.3f);
  EXPECT_EQ(content->nodeInstance()->getParent(), dialog);
  EXPECT_EQ(dialog->getMask()->getOpacity(), 0);
}

TEST_F(TNModalDialogTest, AHiddenDialogLetsTouchesThrough) {
  addSceneBehind();
  addDialog();
  tap({600, 900});
  tap({100, 100});
  EXPECT_EQ(clicks->tags, std::vector<int>({kBackground, kBehindMenuItem}));
}

// While shown nothing behind the dialog reacts: a tap outside the content is
// the dialog's click, a tap on "ok" only the button's.
TEST_F(TNModalDialogTest, AShownDialogSwallowsEveryTouchBelowIt) {
  addSceneBehind();
  TNModalDialog* dialog = addDialog();
  dialog->show(TNModalDialogAnimationTypeZoom);
  runFor(0.6f);

  tap({100, 100});  // on the menu item behind, outside the content
  EXPECT_EQ(clicks->tags, std::vector<int>({kDialog}));
  clicks->tags.clear();
  tap({250, 420});  // the "ok" button
  EXPECT_EQ(clicks->tags, std::vector<int>({kOk}));
  clicks->tags.clear();
  tap({500, 600});  // inside the content, on no button
  EXPECT_TRUE(clicks->tags.empty());

  // A second finger while the first is held outside is swallowed too.
  touches().handleTouchBegan(1, {700, 50});
  tap({100, 100}, 2);
  touches().handleTouchEnded(1, {700, 50});
  EXPECT_EQ(clicks->tags, std::vector<int>({kDialog}));

  // So is a touch while some node behind is being dragged by another finger.
  clicks->tags.clear();
  KQBase::globalMovingTouchId = 9;
  tap({100, 100});
  EXPECT_TRUE(clicks->tags.empty());
}

TEST_F(TNModalDialogTest, ACancelledTouchLeavesTheDialogReadyForTheNext) {
  TNModalDialog* dialog = addDialog();
  dialog->show(2);
  runFor(0.6f);
  touches().handleTouchBegan(1, {700, 50});
  touches().handleTouchCancelled(1, {700, 50});
  EXPECT_FALSE(dialog->isTouching());
  clicks->tags.clear();
  tap({700, 50}, 2);
  EXPECT_EQ(clicks->tags, std::vector<int>({kDialog}));
}

TEST_F(TNModalDialogTest, MaskFadesInOverTheWholeWindow) {
  TNModalDialog* dialog = addDialog();
  dialog->setPosition(384, 512);
  dialog->show(TNModalDialogAnimationTypePop);
  engine::ColorLayer* mask = dialog->getMask();
  EXPECT_EQ(mask->getPosition(), engine::Vec2(-384, -512));
  EXPECT_EQ(mask->getContentSize(), engine::Size(768, 1024));
  for (int frame = 0; frame < 15; ++frame) nextFrame();
  EXPECT_NEAR(mask->getOpacity(), 75, 1);
  runFor(0.3f);
  EXPECT_EQ(mask->getOpacity(), 150);
  runFor(1);
  EXPECT_EQ(mask->getOpacity(), 150);
}

TEST_F(TNModalDialogTest, ShowTypesAnimateTheContentToItsOwnScale) {
  struct Case {
    int type;
    int expectedType;
    int midFrames;    // frames (at 60 per second) until the checked middle scale
    float midScale;
    int settledFrames;  // frames until the content has its own scale
  };
  // Type 1 overshoots to 1.2 s at 0.2 s; type 2 and unknown types zoom in for 0.5 s.
  const Case cases[] = {{1, 1, 12, 1.3f * 1.2f, 27}, {2, 2, 0, 1.3f * 0.5f, 33}, {7, 2, 0, 1.3f * 0.5f, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    scene()->removeAllChildren();
    TNModalDialog* dialog = addDialog();
    dialog->show(c.type);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(dialog->getAnimationType(), c.expectedType);
    EXPECT_NEAR(contentScale(dialog), 1.3f * 0.5f, 1e-4);
    int frame = 0;
    for (; frame < c.midFrames; ++frame) nextFrame();
    EXPECT_NEAR(contentScale(dialog), c.midScale, 1e-3);
    for (; frame < c.settledFrames; ++frame) nextFrame();
    EXPECT_TRUE(dialog->getContent()->nodeInstance()->isVisible());
    EXPECT_NEAR(contentScale(dialog), 1.3f, 1e-4);
  }
}

TEST_F(TNModalDialogTest, ShowingAVisibleDialogDoesNothing) {
  TNModalDialog* dialog = addDialog();
  dialog->show(1);
  runFor(0.5f);
  dialog->show(2);
  EXPECT_EQ(dialog->getAnimationType(), 1);
  EXPECT_NEAR(contentScale(dialog), 1.3f, 1e-4);
}

TEST_F(TNModalDialogTest, ClosingWithRemovalLeavesTheTreeAfterTheAnimation) {
  TNModalDialog* dialog = addDialog();
  dialog->show(2);
  runFor(0.6f);
  engine::RefPtr<TNModalDialog> kept = dialog;
  dialog->close(true);
  EXPECT_FALSE(dialog->isShowing());
  runFor(0.55f);
  EXPECT_TRUE(dialog->isVisible());
  runFor(0.1f);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->getParent(), scene());
  runFor(0.1f);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(dialog->getMask()->getOpacity(), 0);
}

TEST_F(TNModalDialogTest, ClosingWithoutRemovalKeepsTheDialogForTheNextShow) {
  addSceneBehind();
  TNModalDialog* dialog = addDialog();
  dialog->close(false);  // not showing: nothing
  EXPECT_EQ(dialog->numberOfRunningActions(), 0u);

  dialog->show(2);
  runFor(0.6f);
  dialog->close(false);
  // Within 0.6 s of closing the dialog is still visible, so a show is ignored.
  runFor(0.3f);
  dialog->show(2);
  EXPECT_FALSE(dialog->isShowing());
  runFor(0.4f);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->getParent(), scene());
  tap({700, 50});
  EXPECT_EQ(clicks->tags, std::vector<int>({kBackground}));

  // The zoom-out faded the content; shown again it is opaque and takes touches.
  auto* content = dynamic_cast<KQSprite*>(dialog->getContent());
  EXPECT_EQ(content->getOpacity(), 0);
  dialog->show(1);
  runFor(0.5f);
  EXPECT_EQ(content->getOpacity(), 255);
  EXPECT_TRUE(content->isVisible());
  clicks->tags.clear();
  tap({250, 420});
  EXPECT_EQ(clicks->tags, std::vector<int>({kOk}));
}

TEST_F(TNModalDialogTest, ZoomCloseFadesALayoutsWholeBody) {
  // A layout is a layer: its pictures, nested or not, fade with it.
  KQLayer* layout = KQLayer::create();
  layout->setContentSize({300, 200});
  KQSprite* panel = KQSprite::create();
  panel->setContentSize({300, 200});
  KQSprite* nested = KQSprite::create();
  panel->addChild(nested);
  layout->addChild(panel);
  TNModalDialog* dialog = TNModalDialog::create(layout);
  scene()->addChild(dialog, 400);
  dialog->show(2);
  runFor(0.6f);
  ASSERT_EQ(panel->getDisplayedOpacity(), 255);
  dialog->close(false);
  runFor(0.25f);
  for (KQSprite* picture : {panel, nested}) {
    EXPECT_GT(picture->getDisplayedOpacity(), 64);
    EXPECT_LT(picture->getDisplayedOpacity(), 192) << "half way through the fade";
  }
  runFor(0.3f);
  EXPECT_EQ(nested->getDisplayedOpacity(), 0);
}

TEST_F(TNModalDialogTest, PopCloseOvershootsThenHidesTheContent) {
  TNModalDialog* dialog = addDialog();
  dialog->show(1);
  runFor(0.5f);
  dialog->close(false);
  runFor(0.2f);
  EXPECT_NEAR(contentScale(dialog), 1.3f * 1.3f, 0.03);
  runFor(0.25f);
  EXPECT_NEAR(contentScale(dialog), 1.3f * 0.1f, 1e-4);
  EXPECT_FALSE(dialog->getContent()->nodeInstance()->isVisible());
}

TEST_F(TNModalDialogTest, StopFadeTimerFreezesTheMask) {
  TNModalDialog* dialog = addDialog();
  dialog->show(2);
  for (int frame = 0; frame < 6; ++frame) nextFrame();
  dialog->stopFadeTimer();
  const uint8_t frozen = dialog->getMask()->getOpacity();
  EXPECT_GT(frozen, 0);
  runFor(0.5f);
  EXPECT_EQ(dialog->getMask()->getOpacity(), frozen);
}

}  // namespace
