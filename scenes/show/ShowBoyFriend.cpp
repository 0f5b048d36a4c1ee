// The show's boyfriend: his figure beside the princess and the menu at the
// bottom right that calls him onto the stage or opens his room.
#include "engine/scene/Director.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/show/Show.h"
#include "scenes/show/ShowStage.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "ui/TNPopupMenu.h"

namespace {

constexpr float kPhoneScale = 0.95f;
constexpr int kMenuButtonSpace = 2;
// Above the princess (-126), like the corner menu.
constexpr int kMenuTouchPriority = -150;
constexpr float kEdgeMargin = 10;
constexpr const char* kAwayButton = "button/boyfriendMiss.png";
constexpr const char* kHereButton = "button/boyfriendHere.png";
constexpr const char* kRoomButton = "button/boyDressUp.png";

}  // namespace

// Lifts the figure out of his layout into a layer of his own, which can then move from stage to
// stage like the princess. If the build or the layer fails, boyLayer_ stays null and toChangeBg()
// passes over him.
void Show::initBoyFriend() {
  boyLayout_ = KQLayerJson::create(BoyFriendFigure::LAYOUT_FILE);
  if (!boyFriend_.build(boyLayout_.get())) return;
  KQSprite* figure = boyFriend_.figure();
  const engine::Size w = engine::Director::shared().getWinSize();
  boyLayer_ = KQLayer::create();
  if (!boyLayer_) return;
  boyLayer_->setPosition((w.width - 680) / 2 - 260, (w.height - 1130) / 2);
  if (KQUtils::isIPhone5()) boyLayer_->setScale(kPhoneScale);

  figure->removeFromParent(false);
  figure->setAnchorPoint({0.5f, 0.5f});
  figure->setPosition(w.width / 2 + 360, w.height / 2);
  // Negating the horizontal scale mirrors him and keeps his size, so 0.8 becomes -0.8. Each touch
  // in onBoyModelTouch() negates it again.
  figure->setScaleX(-figure->getScaleX());
  figure->clickAble = true;
  figure->moveAble = true;
  figure->touchPriority = BOYFRIEND_TOUCH_PRIORITY;
  figure->noClickMoveEffect();
  figure->setOnTouchAble(this, &Show::onBoyModelTouch);
  // He is put on the stage even when he has not been called; the button then only has to change
  // his visibility.
  figure->setVisible(g_boyIsHere == 1);
  boyLayer_->addChild(figure);
  // The first stage was set up before this layer existed, so he has to be added here. Later stage
  // changes carry him over in toChangeBg().
  if (engine::Node* stage = princess_ ? princess_->getParent() : nullptr) {
    stage->addChild(boyLayer_.get(), princess_->getZOrder() - 1);
  }
}

void Show::onBoyModelTouch(engine::Node* node, const engine::Touch&) {
  if (node) node->setScaleX(-node->getScaleX());
}

void Show::initRightBottomPopMenu() {
  boyMenu_ = TNPopupMenu::create(this, &Show::onRightBottomPupMenuClick);
  if (!boyMenu_) return;
  const bool here = g_boyIsHere == 1;
  // He is already on stage from an earlier visit, so the first press has to send him away.
  if (here) boyToggle_ = 0;
  // Position and size follow the room menu's street button, so roomMenu_ must be created first.
  // Without that button the scale is 1 and x lies 10 points inside the right edge, for example 758
  // in a window 768 wide.
  KQSprite* street = roomMenu_ ? roomMenu_->getStreetButton() : nullptr;
  const float scale = street ? street->getScale() : 1;
  const engine::Director& director = engine::Director::shared();
  const engine::Vec2 corner(street ? street->getPositionX() : director.getWinSize().width - kEdgeMargin,
                            director.getVisibleOrigin().y + kEdgeMargin);
  for (const auto& [file, tag] : {std::pair{here ? kHereButton : kAwayButton, TAG_BOYFRIEND},
                                  std::pair{kRoomButton, TAG_BOYFRIEND_ROOM}}) {
    KQSprite* item = boyMenu_->addSpriteMenuItem(file, corner.x, corner.y, tag, scale, nullptr, nullptr, 0,
                                                 kMenuTouchPriority);
    // With the anchor at the bottom right, the corner point marks the button's lower right edge
    // whatever the picture's width.
    if (item) item->setAnchorPoint({1, 0});
  }
  boyMenu_->setButtonSpace(kMenuButtonSpace);
  boyMenu_->setMainItemTag(TAG_BOYFRIEND);
  const int vertical[] = {TAG_BOYFRIEND_ROOM};
  boyMenu_->setVerticalItemTags(vertical, 1);
  addChild(boyMenu_.get(), RoomMenu::MENU_Z_ORDER);
  if (here) boyMenu_->openMenu(false);
}

void Show::onRightBottomPupMenuClick(engine::Ref* item) {
  auto* node = dynamic_cast<engine::Node*>(item);
  if (!node) return;
  if (node->getTag() == TAG_BOYFRIEND) onBoyFriendButtonClick();
  else if (node->getTag() == TAG_BOYFRIEND_ROOM) onBackButtonClick();
}

// Changes the picture on the existing menu item and has the menu refresh its main item, so the tag
// and the click handler remain as they were set up.
void Show::showBoyFriendButton(const char* file) {
  if (!boyMenu_) return;
  if (auto* button = dynamic_cast<KQSprite*>(boyMenu_->getItemByTag(TAG_BOYFRIEND))) {
    button->loadSpriteTexture(file, false);
    boyMenu_->refreshMainItem();
  }
}

// boyToggle_ holds what the next press does, while g_boyIsHere records his presence for the stages
// and for later visits. Both must change together, or the button would do the opposite of what its
// picture shows.
void Show::onBoyFriendButtonClick() {
  KQSprite* figure = boyFriend_.figure();
  if (boyToggle_ == 1) {
    boyToggle_ = 0;
    g_boyIsHere = 1;
    // Has to follow the assignment of g_boyIsHere, because playBoyMusic() returns silently unless
    // it is 1.
    playBoyMusic();
    showBoyFriendButton(kHereButton);
    // Skin 0 counts as none chosen yet, so his first call settles on skin 1 and records it.
    if (g_flagBoySkin == 0) g_flagBoySkin = 1;
    boyFriend_.setSkin(g_flagBoySkin);
    if (figure) figure->setVisible(true);
  } else {
    boyToggle_ = 1;
    KQUtils::playEffect("button");
    g_boyIsHere = 0;
    showBoyFriendButton(kAwayButton);
    boyFriend_.setSkin(BoyFriendFigure::AWAY_SKIN);
    if (figure) figure->setVisible(false);
  }
}

void Show::playBoyMusic() {
  if (g_boyIsHere != 1) return;
  ShowStage::playBoyfriendLine(true);
}

void Show::onBackButtonClick() {
  KQUtils::playEffect("button");
  showSceneNumber(SCENE_BOYFRIEND);
}
