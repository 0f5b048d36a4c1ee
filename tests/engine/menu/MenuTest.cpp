/*
 * Drives menus through the touch dispatcher and checks which item is selected, which callback runs
 * and which state image is visible. Nothing is drawn: plain sized nodes stand in for pictures, so
 * hit areas can be worked out on paper. The fixture builds root, menu and item, enters the tree,
 * and each test then sends began, moved and ended events and reads the receiver's list of clicks.
 * Later tests cover hidden ancestors, overlap, transforms, removal during a callback and label
 * items.
 */
#include "engine/menu/Menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

class Receiver : public Ref {
 public:
  void onClick(Ref* sender) { clicks.push_back(sender); }
  // Takes the menu out of the scene from inside the call-back, as a dialog's close button does.
  void removeMenu(Ref* sender) {
    // The click is recorded before the removal, so the test can count it whatever the removal
    // destroys.
    clicks.push_back(sender);
    if (menu) menu->removeFromParent(true);
  }
  std::vector<Ref*> clicks;
  Menu* menu = nullptr;
};

// Gives a fresh node on each call, so the state images of one item can be told apart by pointer.
Node* image(float w, float h) {
  Node* node = Node::create();
  node->setContentSize({w, h});
  return node;
}

// A rival touch handler that claims what it is offered, so its count shows which touches the menu
// let through.
class Catcher : public Ref, public TouchDelegate {
 public:
  bool touchBegan(const Touch&) override {
    ++began;
    return true;
  }
  int began = 0;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    receiver_ = new Receiver();
    root_ = Node::create();
    menu_ = Menu::create();
    menu_->setPosition(0, 0);
    root_->addChild(menu_);
    // A 100 x 50 item centred at (100, 100), covering (50..150, 75..125).
    item_ = MenuItemSprite::create(image(100, 50), image(100, 50), image(100, 50),
                                   MenuItem::Callback(receiver_, &Receiver::onClick));
    item_->setPosition(100, 100);
    menu_->addChild(item_);
    // No scene is running here, so the tree is entered by hand, and TearDown matches this with
    // onExit.
    root_->onEnter();
  }
  void TearDown() override {
    root_->onExit();
    Director::shared().purge();
    AutoreleasePool::shared().drain();
    // root_ is a member and lets go of the tree only after TearDown, so items may outlive the
    // receiver their callbacks name.
    receiver_->release();
  }
  TouchDispatcher& touches() { return Director::shared().getTouchDispatcher(); }
  // A tap is began and ended at one point with no move between. Finger 1 can be reused because
  // each tap also ends it.
  void tap(Vec2 at) {
    touches().handleTouchBegan(1, at);
    touches().handleTouchEnded(1, at);
  }

  Receiver* receiver_ = nullptr;
  RefPtr<Node> root_;
  Menu* menu_ = nullptr;
  MenuItemSprite* item_ = nullptr;
};

TEST_F(MenuTest, ATapOnAnItemActivatesItOnRelease) {
  touches().handleTouchBegan(1, {60, 80});
  EXPECT_TRUE(item_->isSelected());
  EXPECT_EQ(menu_->getSelectedItem(), item_);
  EXPECT_TRUE(receiver_->clicks.empty()) << "nothing happens before the finger lifts";
  // Released one unit away from where it began: a small drift within the item must not cancel the
  // click.
  touches().handleTouchEnded(1, {61, 81});
  ASSERT_EQ(receiver_->clicks.size(), 1u);
  EXPECT_EQ(receiver_->clicks[0], item_);
  EXPECT_FALSE(item_->isSelected());
}

TEST_F(MenuTest, TouchesOutsideEveryItemPassToHandlersBelow) {
  Catcher catcher;
  // With priority 0 the catcher is asked after the menu. It therefore sees the tap at (10, 10),
  // outside the item, but not the one at (100, 100).
  touches().addTargetedDelegate(&catcher, receiver_, 0, true);
  tap({10, 10});
  EXPECT_EQ(catcher.began, 1);
  tap({100, 100});
  EXPECT_EQ(catcher.began, 1) << "the menu swallows the touch it claims";
  EXPECT_EQ(receiver_->clicks.size(), 1u);
  EXPECT_EQ(touches().priorityOf(menu_), Menu::DEFAULT_TOUCH_PRIORITY);
}

TEST_F(MenuTest, ReleasingAfterSlidingOffDoesNothingAndSlidingBackCounts) {
  touches().handleTouchBegan(1, {100, 100});
  touches().handleTouchMoved(1, {300, 300});
  // Selection follows the finger during the move, before any release.
  EXPECT_FALSE(item_->isSelected());
  EXPECT_EQ(menu_->getSelectedItem(), nullptr);
  touches().handleTouchEnded(1, {300, 300});
  EXPECT_TRUE(receiver_->clicks.empty());

  // A new finger starts over, which also shows that the abandoned touch left nothing claimed in
  // the menu.
  touches().handleTouchBegan(2, {100, 100});
  touches().handleTouchMoved(2, {300, 300});
  // (140, 120) is inside 50..150 by 75..125 but is not the starting point: returning anywhere on
  // the item is enough.
  touches().handleTouchMoved(2, {140, 120});
  EXPECT_TRUE(item_->isSelected());
  touches().handleTouchEnded(2, {140, 120});
  EXPECT_EQ(receiver_->clicks.size(), 1u);
}

TEST_F(MenuTest, ImagesFollowTheItemState) {
  Node* normal = item_->getNormalImage();
  Node* selected = item_->getSelectedImage();
  Node* disabled = item_->getDisabledImage();
  EXPECT_EQ(item_->getContentSize(), Size(100, 50));
  // Reads the three images fetched at the start of the test, so it describes the item only until
  // one of them is replaced further down.
  auto shown = [&] {
    return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  touches().handleTouchBegan(1, {100, 100});
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  touches().handleTouchEnded(1, {100, 100});
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

  item_->setEnabled(false);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  tap({100, 100});
  // The one click counted here is from the press and release above, while the item was still
  // enabled.
  EXPECT_EQ(receiver_->clicks.size(), 1u) << "a disabled item is never activated";

  item_->setEnabled(true);
  item_->setNormalImage(image(20, 20));
  // Now 20 x 20 around (100, 100), covering 90..110, so the touches at its centre below still hit.
  EXPECT_EQ(item_->getContentSize(), Size(20, 20));
  EXPECT_EQ(normal->getParent(), nullptr) << "the old normal image is gone";
  item_->setSelectedImage(nullptr);
  touches().handleTouchBegan(1, {100, 100});
  EXPECT_TRUE(item_->getNormalImage()->isVisible()) << "without a selected image the normal one stays";
  touches().handleTouchEnded(1, {100, 100});
}

TEST_F(MenuTest, HiddenOrDisabledMenusTakeNoTouch) {
  struct Case {
    const char* name;
    // Plain function pointers, which lambdas without captures convert to; that is why root, menu
    // and item are passed in as arguments.
    void (*hide)(Node* root, Menu* menu, MenuItem* item);
    void (*show)(Node* root, Menu* menu, MenuItem* item);
  };
  const Case cases[] = {
      {"menu hidden", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); },
       [](Node*, Menu* m, MenuItem*) { m->setVisible(true); }},
      {"ancestor hidden", [](Node* r, Menu*, MenuItem*) { r->setVisible(false); },
       [](Node* r, Menu*, MenuItem*) { r->setVisible(true); }},
      {"menu disabled", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); },
       [](Node*, Menu* m, MenuItem*) { m->setEnabled(true); }},
      {"item hidden", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); },
       [](Node*, Menu*, MenuItem* i) { i->setVisible(true); }},
  };
  for (const Case& c : cases) {
    c.hide(root_.get(), menu_, item_);
    tap({100, 100});
    EXPECT_TRUE(receiver_->clicks.empty()) << c.name;
    // Each condition is undone before the next is set, so a case is never masked by an earlier
    // one.
    c.show(root_.get(), menu_, item_);
  }
  // Without this last tap the test would also pass if the item had stopped reacting altogether.
  tap({100, 100});
  EXPECT_EQ(receiver_->clicks.size(), 1u);
}

TEST_F(MenuTest, TheTopmostOverlappingItemWins) {
  MenuItemSprite* above = MenuItemSprite::create(image(100, 50), nullptr, nullptr,
                                                 MenuItem::Callback(receiver_, &Receiver::onClick));
  // Covers x = 70..170 against 50..150 for the fixture's item. So x = 110 lies in both and must go
  // to the one in front, while x = 55 lies in the lower one alone.
  above->setPosition(120, 100);
  menu_->addChild(above, 1);
  tap({110, 100});
  ASSERT_EQ(receiver_->clicks.size(), 1u);
  EXPECT_EQ(receiver_->clicks[0], above);
  tap({55, 100});
  ASSERT_EQ(receiver_->clicks.size(), 2u);
  EXPECT_EQ(receiver_->clicks[1], item_);
}

TEST_F(MenuTest, ItemsHitWhereTheyAreDrawnUnderTransforms) {
  menu_->setPosition(200, 0);
  item_->setScale(2);
  // Now 200 x 100 centred at (300, 100).
  tap({100, 100});
  EXPECT_TRUE(receiver_->clicks.empty());
  // This is 5 units inside the corner of the scaled area, 200..400 by 50..150. Unscaled, the item
  // would span 250..350 by 75..125 and the tap would miss, so both transforms are needed for a
  // hit.
  tap({395, 145});
  EXPECT_EQ(receiver_->clicks.size(), 1u);
}

TEST_F(MenuTest, AHandlerMayRemoveTheMenuAndAGoneReceiverIsSkipped) {
  receiver_->menu = menu_;
  item_->setCallback(MenuItem::Callback(receiver_, &Receiver::removeMenu));
  // The menu leaves the tree while the dispatcher is still delivering the release to it, so the
  // call must be able to unwind afterwards. From here on the test uses root_ and no longer touches
  // menu_ or item_.
  tap({100, 100});
  EXPECT_EQ(receiver_->clicks.size(), 1u);
  EXPECT_EQ(root_->getChildrenCount(), 0u);

  auto* gone = new Receiver();
  MenuItemSprite* orphan =
      MenuItemSprite::create(image(10, 10), nullptr, nullptr, MenuItem::Callback(gone, &Receiver::onClick));
  // Gives up the test's reference while the item's callback still names the receiver, which shows
  // that the callback does not keep its target alive.
  gone->release();
  // Called directly because the item is in no menu and no touch could reach it. Returning normally
  // is the whole check.
  orphan->activate();  // skipped with a debug line
}

// A node that remembers its colour, standing in for a label.
class ColourNode : public Node {
 public:
  static ColourNode* create(Size size) {
    ColourNode* node = createDefault<ColourNode>();
    node->setContentSize(size);
    return node;
  }
  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override { color_ = color; }

 private:
  // Starts white, so finding blue later proves that the item passed its colour on to the label.
  Color3B color_ = Color3B::white();
};

TEST_F(MenuTest, LabelItemsGrowWhilePressedAndGreyOutWhenDisabled) {
  ColourNode* text = ColourNode::create({40, 20});
  MenuItemLabel* item = MenuItemLabel::create(text, MenuItem::Callback(receiver_, &Receiver::onClick));
  item->setPosition(300, 300);
  // A scale other than 1 shows that pressing multiplies the item's own scale and that release
  // returns to 0.5 instead of resetting to 1.
  item->setScale(0.5f);
  item->setColor({0, 0, 255});
  menu_->addChild(item);
  EXPECT_EQ(item->getContentSize(), Size(40, 20));

  touches().handleTouchBegan(1, {300, 300});
  EXPECT_FLOAT_EQ(item->getScale(), 0.5f * MenuItemLabel::SELECTED_SCALE);
  touches().handleTouchEnded(1, {300, 300});
  EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
  ASSERT_EQ(receiver_->clicks.size(), 1u);
  EXPECT_EQ(receiver_->clicks[0], item);

  EXPECT_EQ(text->getColor(), (Color3B{0, 0, 255}));
  item->setEnabled(false);
  EXPECT_EQ(text->getColor(), item->getDisabledColor());
  tap({300, 300});
  EXPECT_EQ(receiver_->clicks.size(), 1u);
  item->setEnabled(true);
  // Enabling brings back the colour set before the item was disabled, not white.
  EXPECT_EQ(text->getColor(), (Color3B{0, 0, 255}));
}

}  // namespace
}  // namespace engine
