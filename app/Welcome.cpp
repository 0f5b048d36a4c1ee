/*
 * Builds the title screen piece by piece, then turns taps into a choice of princess and the start
 * of a game. A missing picture or layout only leaves its own piece out, and init still succeeds. A
 * tap is matched against rectangles kept in the layout; it either changes selectedModel_ or
 * records the choice in shared globals and opens the loading scene. Entering clears what the last
 * game left behind, and leaving switches the music.
 */
#include "app/Welcome.h"

#include "scenes/common/AppSettings.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/BridgeActions.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/render/Texture.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "ui/TNModalDialog.h"
#include "ui/TNToolbar.h"

namespace {

constexpr int kModelCount = 4;
// Height over width: 1024 / 768 = 1.33 counts as wide, 1024 / 576 = 1.78 as tall.
constexpr float kWideLayoutRatio = 1.543f;
constexpr float kTallLayoutWidth = 578;
constexpr int kToolbarPriority = -128;
constexpr int kInfoDialogZOrder = 100;

std::string nameKey(int model) { return KQUtils::stringAddInt("name_", model, 3); }
std::string rectKey(int model) { return KQUtils::stringAddInt("rect_", model, 3); }

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::shared().getVisibleOrigin(); }

}  // namespace

engine::Scene* Welcome::scene() { return createSceneWithLayer<Welcome>(); }

bool Welcome::init() {
  selectedModel_ = 1;
  lastVoice_ = 0;
  if (!Layer::init()) return false;
  KQUtils::randomize();
  buildBackground();
  // Must precede buildTitle, which measures this layout to place the title.
  buildModelLayout();
  buildTitle();
  buildToolbar();
  buildInfoDialog();
  return true;
}

void Welcome::buildBackground() {
  const engine::Size w = windowSize();
  engine::Texture::setDefaultPixelFormat(engine::PixelFormat::RGB565);
  engine::Sprite* background = engine::Sprite::create("welcome/bg.png");
  // Restored before the null check, so a failed load cannot leave later textures in RGB565, which
  // has no alpha.
  engine::Texture::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
  if (!background) return;
  background->setPosition(w.width / 2, w.height / 2);
  background->setScale(1.5f * TO_SCALE_WIDTH, 1.5f);
  addChild(background, 0);
}

void Welcome::buildModelLayout() {
  const engine::Size w = windowSize();
  const engine::Size visible = engine::Director::shared().getVisibleSize();
  const bool wide = visible.height / visible.width < kWideLayoutRatio;
  modelLayout_ = KQLayerPList::create(wide ? "welcome/welcome_android_googleplay.plist" : "welcome/welcome_android.plist",
                                      false);
  if (!modelLayout_) return;
  // In the tall case 578 layout units span the visible width: 576 visible gives a scale just under
  // 1.
  modelLayout_->setScale(wide ? TO_SCALE_WIDTH : visible.width / kTallLayoutWidth);
  modelLayout_->setAnchorPoint({0.5f, 0});
  modelLayout_->setPosition(w.width / 2, wide ? visibleOrigin().y : 0);
  modelLayout_->ignoreAnchorPointForPosition(false);
  modelLayout_->setOnClick(this, &Welcome::onModelClick);
  modelLayout_->noClickMoveEffect();
  addChild(modelLayout_.get(), 1);
  // Agrees with the initial selectedModel_. showNameOf uses modelLayout_ unchecked, so it may run
  // only once the layout exists.
  showNameOf(1);
}

void Welcome::buildTitle() {
  const engine::Size w = windowSize();
  const engine::Vec2 origin = visibleOrigin();
  if (KQSprite* bottom = KQSprite::create("welcome/bottom.png")) {
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(w.width / 2, origin.y);
    bottom->setScale(TO_SCALE_WIDTH);
    addChild(bottom, 1);
  }
  KQSprite* title = KQSprite::create("welcome/title.png");
  if (title) {
    title->setAnchorPoint({0.5f, 0.6f});
    title->setScale(KQUtils::isIPhone5() ? 0.8f : 0.9f * TO_SCALE_WIDTH);
    // Without the layout's sprite "002" the title is placed from the bottom (y0 = 0).
    float y0 = 0;
    if (engine::Node* stage = modelLayout_ ? modelLayout_->getSubNodeByKey("002") : nullptr) {
      // The sprite's top edge, taken to world coordinates because the layout is itself scaled and
      // moved.
      y0 = stage->convertToWorldSpace({0, stage->getContentSize().height}).y;
    } else {
      engine::logWarning("KQUtils", "%s: %s", "Welcome", "no sprite \"002\" in the princess layout");
    }
    // Halfway between y0 and the window's top, less 30: y0 = 600 in a height of 1024 gives 600 +
    // 212 - 30 = 782.
    title->setPosition(w.width / 2, y0 + (w.height - y0) * 0.5f - 30);
    addChild(title, 99);
  }
  if (KQSprite* star = KQSprite::create("welcome/star/002.png")) {
    star->setPosition(382, 742);
    addChild(star, 98);
  }
  if (engine::ParticleSystem* fireflies = engine::ParticleSystem::create("particles/firefly.plist")) {
    if (title) {
      fireflies->setPosition(title->getPosition());
      fireflies->setScale(title->getScale());
    }
    addChild(fireflies, 99);
  }
}

void Welcome::buildToolbar() {
  const engine::Size w = windowSize();
  const engine::Vec2 origin = visibleOrigin();
  const float s = TO_SCALE_WIDTH;
  toolbar_ = TNToolbar::toolbar(this, &Welcome::onButtonClick);
  if (!toolbar_) return;
  // Hidden as soon as it is made; its tag is the one onButtonClick answers with the quit request.
  if (KQSprite* back = toolbar_->addSpriteMenuItem("base/none.png", 0, 0, TAG_BACK, 1, nullptr, nullptr, 0,
                                                   kToolbarPriority)) {
    back->setVisible(false);
  }
  if (KQSprite* info = toolbar_->addSpriteMenuItem("button/info.png", origin.x + 20, 40, TAG_INFO, s, nullptr,
                                                   nullptr, 0, kToolbarPriority)) {
    info->setAnchorPoint({0, 0.5f});
  }
  // Measured back from the right edge of the visible area. With a window width of 768, origin.x =
  // 96 and s = 0.75 that edge is 672, so the button's right side lands at 672 - 86.25 = 585.75, or
  // at 552 on a small screen.
  const float musicX = w.width - origin.x - (KQUtils::isSmallScreen() ? 160 : 115) * s;
  if (KQSprite* music = toolbar_->addSpriteMenuItem("button/music_on.png", musicX, 35, TAG_MUSIC, s, nullptr,
                                                    nullptr, 0, kToolbarPriority)) {
    music->setAnchorPoint({1, 0.5f});
  }
  toolbar_->resetMusicButtonStatus();
  addChild(toolbar_.get(), 1);
}

void Welcome::buildInfoDialog() {
  const engine::Size w = windowSize();
  KQSpritePList* content = KQSpritePList::create("infoDialog/dialog.plist", false);
  if (!content) return;
  // All four share one handler, which tells them apart by node tag, not by these keys.
  for (const char* key : {"btnClose", "btnLikeUs", "btnContactUs", "btnRateForUs"}) {
    content->setSubSpriteOnClick(key, this, &Welcome::onInfoDialogClick, kToolbarPriority, nullptr, nullptr);
  }
  content->setScale(1.3f);
  infoDialog_ = TNModalDialog::create(content);
  if (!infoDialog_) return;
  infoDialog_->setPosition(w.width / 2, w.height / 2);
  // Above the title and its fireflies (z 98-99), so its mask covers the whole
  // screen as a modal dialog's should.
  addChild(infoDialog_.get(), kInfoDialogZOrder);
}

// ---- Appearing and leaving -------------------------------------------------------

void Welcome::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  Common::playBgMusic(1);
  KQUtils::showMoreGameButton(-1, -1, 74, 74, app_settings::MORE_GAMES_SERVICE_ID, app_settings::STORE_LINK, 0, '1');
  // Cleared before the purge below, so that textures held only by the old paint layers count as
  // unused by then.
  g_makeUpArray.clear();
  resetOutfitForTitle();
  purgeUnusedTextures("onEnterTransitionDidFinish");
}

void Welcome::onExit() {
  // Runs on every way out of the title, not just when a game starts.
  Common::playBgMusic(2);
  Layer::onExit();
}

// ---- Choosing a princess -----------------------------------------------------------

void Welcome::onModelClick(engine::Node*, const engine::Touch& touch) {
  // Cuts off a voice line still playing, even when the tap then hits no princess.
  KQUtils::stopAllEffect();
  if (!modelLayout_) return;
  // The rectangles are in the layout's own coordinates, so its scale and position drop out of the
  // test. Where two overlap, the lower number wins.
  const engine::Vec2 point = modelLayout_->convertToNodeSpace(touch.getLocation());
  for (int model = 1; model <= kModelCount; ++model) {
    const engine::Rect* rect = modelLayout_->getRectByKey(rectKey(model));
    if (!rect || !rect->containsPoint(point)) continue;
    // Princess 1 is selected from the start, so a single tap on her already starts the game.
    if (model == selectedModel_) startGame(model);
    else selectModel(model, touch.getLocation());
    return;
  }
}

void Welcome::startGame(int model) {
  g_flagModel = model;
  KQUtils::callaction_void(engine::bridge::HIDE_MORE_GAME_BUTTON, "");
  KQUtils::playEffect("s5");
  // Stops further taps on the princesses from starting the game again during the fade.
  modelLayout_->setEnabled(false, true);
  g_streetScrollPos = -1;
  g_streetSoundFlag = 0;
  // The loading scene reads this after its fade, so it is set before that scene is opened.
  g_middleNextScene = SCENE_STREET;
  showSceneNumber(SCENE_LOADING);
}

// For a last line of 1 to 5 the result stays in that range and differs from it: 4 + 1 gives 5,
// while 4 + 2 and 5 + 1 reach 6 and give 1.
int Welcome::voiceAfterRepeat(int last, int step) { return last + step >= 6 ? 1 : last + step; }

void Welcome::selectModel(int model, const engine::Vec2& touchLocation) {
  selectedModel_ = model;
  const int draw = KQUtils::randomInt(5) + 1;
  // A repeat of the last line moves on by one or two (a second draw only then).
  const int voice = draw == lastVoice_ ? voiceAfterRepeat(lastVoice_, KQUtils::randomInt(2) + 1) : draw;
  KQUtils::playEffect("s" + std::to_string(voice));
  // Stores the line really played, not the draw, so the next comparison is with what the player
  // heard.
  lastVoice_ = voice;
  showNameOf(model);
  // One particle system is created on the first change of princess and restarted on later ones. If
  // creation fails the pointer stays null, and the next change tries again.
  if (!flowerBurst_) {
    flowerBurst_ = engine::ParticleSystem::create("particles/flower-hd.plist");
    if (flowerBurst_) {
      flowerBurst_->setScale(TO_SCALE_WIDTH);
      // Above the princess layout (1), below the star and title (98 and 99).
      addChild(flowerBurst_.get(), 20);
    }
  } else {
    flowerBurst_->resetSystem();
  }
  // The touch is in world coordinates, but a child's position is relative to this layer.
  if (flowerBurst_) flowerBurst_->setPosition(convertToNodeSpace(touchLocation));
}

void Welcome::showNameOf(int model) {
  for (int i = 1; i <= kModelCount; ++i) {
    // Visits every label, so the previous one is hidden in the same pass; a label missing from the
    // layout is skipped.
    if (engine::Node* name = modelLayout_->getSubNodeByKey(nameKey(i))) name->setVisible(i == model);
  }
}

// ---- Toolbar and information dialog -------------------------------------------------

void Welcome::onButtonClick(engine::Ref* item) {
  KQUtils::playEffect("button");
  auto* node = dynamic_cast<engine::Node*>(item);
  if (!node) return;
  switch (node->getTag()) {
    case TAG_INFO:
      if (infoDialog_) infoDialog_->show(1);
      break;
    case TAG_BACK:
      KQUtils::callaction_void(engine::bridge::QUIT, "");
      break;
    default:
      break;
  }
}

void Welcome::onInfoDialogClick(engine::Node* node, const engine::Touch&) {
  KQUtils::playEffect("button");
  switch (node->getTag()) {
    case INFO_CLOSE:
      if (infoDialog_) infoDialog_->close(false);
      break;
    case INFO_LIKE_US:
      KQUtils::callaction_void(engine::bridge::OPEN_URL, app_settings::SOCIAL_LINK);
      break;
    case INFO_CONTACT_US: {
      const std::string version = KQUtils::callaction_retstr(engine::bridge::APP_VERSION, "");
      // The bridge takes one string: address, a bar, then the subject with the version joined on
      // directly, so any space between those two must come from the subject setting.
      KQUtils::callaction_void(engine::bridge::SEND_EMAIL, std::string(app_settings::FEEDBACK_ADDRESS) + "|" +
                                                               app_settings::FEEDBACK_SUBJECT + version);
      break;
    }
    case INFO_RATE:
      KQUtils::promptForRating(nullptr, app_settings::RATING_MESSAGE, app_settings::STORE_LINK, false);
      break;
    default:
      break;
  }
}
