// The street's strip of house fronts with their lamps, the skyline behind
// it, and the doors and shop windows that lead off the street.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/BridgeActions.h"
#include "engine/scene/Director.h"
#include "scenes/common/AppSettings.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/street/Street.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQTouchEvent.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/widgets/KQHScrollLayer.h"

// onRoomSelect writes this for each door it tries on the tapped house, before the hit test. After
// a hit it holds that door's rectangle; after a miss it holds the last one tried, in the
// coordinates of the house picture.
engine::Rect m_roomRect;

namespace {

constexpr float kHouseScale = 1.5f;
// The reciprocal of kHouseScale: 1.5 x 0.6666667 = 1. A lamp is a child of its house picture and
// inherits the picture's enlargement, so the two constants must change together.
constexpr float kLampScale = 0.6666667f;
constexpr int kLampZOrder = 999;
// One below the lamp, so the light is drawn over its own glow.
constexpr int kGlowZOrder = 998;
constexpr float kGlowFadeSeconds = 0.8f;
constexpr float kLampFlipSeconds = 1;
constexpr float kLastHouseOverhang = 5;
constexpr float kCoastSeconds = 0.6f;
// Leaves the current music playing when the door is opened.
constexpr int kNoTune = 0;
constexpr int kRoomTune = 3;
constexpr int kTitleTune = 1;

// The position is in the house picture's own coordinates, because addLamp makes the lamp a child
// of that picture; it moves and scales with the house.
struct Lamp {
  int house;
  engine::Vec2 at;
};
// One entry per house: addLamp keeps the last match, so a second entry for the same house would
// replace the first instead of adding a lamp.
constexpr Lamp kLamps[] = {{1, {220, 400}},          {3, {266, 424.66666f}},  {5, {378.66666f, 423.33334f}},
                           {7, {443.33334f, 398}},   {9, {149.33333f, 386}},  {11, {30.666666f, 360}},
                           {12, {438, 469.33334f}},  {14, {380, 410}}};

// A rectangle of a house picture that leads off the street: a door to a
// scene, or (scene -1) a shop window opening the more-games dialog.
struct Door {
  int house;
  engine::Rect rect;
  int scene;
  int tune;
  int showStage;  // g_flagShow set before the show opens, 0 none
};
constexpr int kMoreGames = -1;
// Rectangles are x, y, width, height in the house picture's coordinates: house 1's door covers x
// 116 to 320 and y 235 to 560. A house may have several rows, as 13 has three, and the first one
// containing the touch wins. A house with no row, such as 2, ignores taps.
const Door kDoors[] = {
    {1, {116, 235, 204, 325}, SCENE_TITLE, kTitleTune, 0},
    {3, {102, 247, 219, 287}, SCENE_SPA, kRoomTune, 0},
    {5, {244, 291, 251, 292}, SCENE_MAKE_UP, kRoomTune, 0},
    {7, {348, 233, 165, 286}, SCENE_DRESS_UP, kRoomTune, 0},
    {9, {51, 255, 209, 284}, SCENE_BOYFRIEND, kRoomTune, 0},
    {10, {198, 230, 314, 233}, SCENE_SHOW, kNoTune, 1},
    {11, {-2, 218, 382, 247}, SCENE_SHOW, kNoTune, 1},
    {12, {303, 378, 211, 393}, SCENE_SHOW, kNoTune, 2},
    {13, {-1, 385, 90, 383}, SCENE_SHOW, kNoTune, 2},
    {14, {301, 343, 157, 217}, SCENE_SHOW, kNoTune, 3},
    {13, {218, 236, 209, 276}, kMoreGames, kNoTune, 0},
    {13, {453, 235, 62, 276}, kMoreGames, kNoTune, 0},
    {14, {-2, 234, 149, 278}, kMoreGames, kNoTune, 0},
};

// The rooms that go through the loading scene on a low-performance device.
bool loadsThroughLoadingScene(int scene) {
  return scene == SCENE_SPA || scene == SCENE_MAKE_UP || scene == SCENE_DRESS_UP;
}

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }

}  // namespace

// Builds the street in an order that matters: sized houses and lamps, the last house's own layer,
// the strip, the skyline, the scroll position, and the pictures last. A return on the way leaves
// the later parts unbuilt, which is why getHouse and followStrip test their pointers.
void Street::initStreetHouse() {
  const engine::Size w = windowSize();
  const engine::Vec2 origin = engine::Director::shared().getVisibleOrigin();
  const float s = TO_SCALE_WIDTH;
  std::vector<std::string> files;
  for (int house = 1; house <= HOUSE_COUNT; ++house) files.push_back(KQUtils::createFileName("show/street/street/", house));
  // The houses stand at their pictures' sizes from the start; loadHousePictures
  // decodes only those near the window now and the rest in the background.
  KQScrollItemList items =
      KQScrollItem::itemsSizedSpriteWithFileVector(files, 0, 0, kHouseScale * s, s * w.width, w.height);
  // The code below indexes the list up to HOUSE_COUNT - 1 and takes its last entry, so a short
  // list must stop here.
  if (items.size() != static_cast<size_t>(HOUSE_COUNT)) {
    engine::logError("KQUtils", "%s: %s", "initStreetHouse", "house pictures are missing; no street");
    return;
  }
  for (int house = 1; house <= HOUSE_COUNT; ++house) {
    addLamp(dynamic_cast<KQSprite*>(items.at(static_cast<size_t>(house - 1))->getContentNode()), house);
  }
  // The last house stands in a layer of its own that takes no room in the
  // strip, so the strip ends with it half in view.
  KQSprite* last = dynamic_cast<KQSprite*>(items.back()->getContentNode());
  KQLayer* lastLayer = KQLayer::create();
  if (!last || !lastLayer) return;
  // Measured from the bounding box, so the picture's scale is included; it centres the picture in
  // its layer and later extends the scroll limit.
  const float lastWidth = last->getBoundingBox().size.width;
  last->setPosition(lastWidth / 2, 0);
  // The layer takes the picture before popBack drops its old item, so the picture has an owner
  // throughout.
  lastLayer->addChild(last);
  items.popBack();
  items.pushBack(KQScrollItem::create(lastLayer, 0, 0));

  KQHScrollLayer* strip = KQHScrollLayer::create();
  if (!strip) return;
  strip_ = strip;
  strip->ignoreAnchorPointForPosition(true);
  strip->swallowTouches = true;
  strip->pageMode = false;
  strip->initWithItems(&items,
                       KQScrollLayerDef{.scrollRect = engine::Rect(origin.x, origin.y, w.width * s, w.height),
                                        .clickAble = true,
                                        .itemTouchRect = true},
                       this, &Street::onRoomSelect);
  strip->setPosition(0, w.height / 2);
  strip->noClickMoveEffect();
  // The strip's own length leaves out the last house, so the limit at that end is widened by the
  // house's width less the overhang: a house 400 wide gives 395.
  strip->setLimitScroll(true, 0, lastWidth - kLastHouseOverhang);
  strip->setOnMoving(this, &Street::onScrollStreetMoving);
  strip->setOnMoveEnded(this, &Street::onScrollStreetMoveEnded);
  addChild(strip, 0);

  skyline_ = KQLayerPList::create("show/street/street/panoramas/panoramas.plist", false);
  if (skyline_) {
    skyline_->setPosition(origin.x, w.height / 2);
    skyline_->setAnchorPoint({0, 0.5f});
    // A node that ignores its anchor for positioning would not be placed by the left-middle anchor
    // set above.
    skyline_->ignoreAnchorPointForPosition(false);
    skyline_->setScale(s);
    // Below the strip's order of 0, so the houses cover the skyline.
    addChild(skyline_.get(), -1);
  }

  // -1 means that no scroll is remembered, and the street opens at the strip's maximum position.
  // Any other value is a saved x, and the skyline is moved to match it at once, without waiting
  // for a drag.
  if (g_streetScrollPos == -1) {
    strip->setPositionX(strip->getMaxPosition());
  } else {
    strip->setPositionX(g_streetScrollPos);
    followStrip();
  }
  strip->setFirstPageLoaded(true);
  for (int house = 1; house <= HOUSE_COUNT; ++house) {
    KQSprite* picture = getHouse(house);
    if (!picture) continue;
    picture->setAnchorPoint({0.5f, 0});
    // The strip stands at half the window height, so a picture anchored at its bottom edge goes
    // down by that half: 512 for a window 1024 high.
    picture->setPositionY(picture->getPositionY() - w.height / 2);
  }
  // Has to follow the scroll position, because the distances to the window are measured from where
  // the houses now stand.
  loadHousePictures();
}

// Needs strip_ to be set. Each house is measured where it currently stands and is either loaded at
// once or queued by its distance from the window's centre.
void Street::loadHousePictures() {
  // Near: within one window's width of the window, so a drag starting on the
  // first frame finds its neighbours drawn. The others are asked for nearest
  // first; on the fixed frame clock they all arrive in the next frame.
  const engine::Rect window = strip_->getScrollRect();
  const float windowCentre = window.midX();
  struct Far {
    KQSprite* picture;
    float distance;
  };
  std::vector<Far> far;
  for (int house = 1; house <= HOUSE_COUNT; ++house) {
    KQSprite* picture = getHouse(house);
    if (!picture) continue;
    // Going through world space takes in the strip's scroll and the picture's scale, so both edges
    // can be compared with the scroll rectangle in the street's coordinates.
    const float left = convertToNodeSpace(picture->convertToWorldSpace({0, 0})).x;
    const float right = convertToNodeSpace(picture->convertToWorldSpace({picture->getContentSize().width, 0})).x;
    // For a window from 0 to 768 the band runs from -768 to 1536: a house from 1500 to 1900 is
    // loaded now, while one starting exactly at 1536 waits.
    if (right > window.minX() - window.size.width && left < window.maxX() + window.size.width) {
      picture->loadSpriteTexture(false);
    } else {
      far.push_back({picture, std::abs((left + right) / 2 - windowCentre)});
    }
  }
  // Stable, so houses equally far to the left and right keep their street order.
  std::stable_sort(far.begin(), far.end(), [](const Far& a, const Far& b) { return a.distance < b.distance; });
  for (const Far& house : far) house.picture->loadSpriteTexture(true);
}

// Takes a house number counted from 1. Gives null before the strip exists, for a number out of
// range and for content that is not a sprite, so callers have to test the result.
KQSprite* Street::getHouse(int house) const {
  if (!strip_ || house < 1 || house > strip_->getItemCount()) return nullptr;
  engine::Node* node = strip_->getItem(house - 1)->getContentNode();
  // The last house's content is the layer made in initStreetHouse, and the picture is that layer's
  // first child.
  if (house == HOUSE_COUNT && node && !node->getChildren().empty()) node = node->getChildren()[0].get();
  return dynamic_cast<KQSprite*>(node);
}

// Does nothing for a null picture or a house without an entry in kLamps, so the caller can pass
// every house.
void Street::addLamp(KQSprite* house, int number) {
  const Lamp* lamp = nullptr;
  for (const Lamp& l : kLamps) {
    if (l.house == number) lamp = &l;
  }
  if (!house || !lamp) return;
  KQSprite* light = KQSprite::create("show/street/light.png");
  KQSprite* glow = KQSprite::create("show/street/lightShadow.png");
  // Both parts or neither: a light without its glow is not added.
  if (!light || !glow) {
    engine::logError("KQUtils", "%s: %s %d", "initStreetHouse", "no lamp pictures for house", number);
    return;
  }
  for (KQSprite* part : {light, glow}) {
    part->setPosition(lamp->at);
    part->setScale(kLampScale);
  }
  house->addChild(light, kLampZOrder);
  house->addChild(glow, kGlowZOrder);
  // One pulse lasts 1.6 seconds, 0.8 in and 0.8 out.
  glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeIn::create(kGlowFadeSeconds), engine::FadeOut::create(kGlowFadeSeconds)})));
  // Each step multiplies the horizontal scale by -1, so it runs from 0.667 to -0.667 in one second
  // and back in the next, mirroring the lamp each time. The lamp of house 1 stays still.
  if (number != 1) light->runAction(engine::RepeatForever::create(engine::ScaleBy::create(kLampFlipSeconds, -1, 1)));
}

// ---- The skyline follows the strip ------------------------------------------------------

void Street::followStrip() {
  // Computed from the strip's absolute position and not from the distance moved, so repeated calls
  // cannot add up an error.
  if (strip_ && skyline_) skyline_->setPositionX(SKYLINE_SPEED * strip_->getPositionX());
}

void Street::onScrollStreetMoving(engine::Node*, const KQTouchEvent&) { followStrip(); }

void Street::onScrollStreetMoveEnded(engine::Node*, const KQTouchEvent&) {
  following_ = true;
  if (!skyline_) return;
  // The strip coasts a little after the finger lifts; the skyline keeps up.
  skyline_->stopAllActions();
  skyline_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kCoastSeconds), engine::CallFunc::create(this, &Street::onStopUpdateScrollStreetBgPos)}));
}

void Street::onStopUpdateScrollStreetBgPos() { following_ = false; }

// ---- Doors ---------------------------------------------------------------------------------

void Street::onRoomSelect(engine::Node* house, const engine::Touch& touch) {
  if (!house) return;
  // Tags count from 0 and the tables from 1: tag 0 is house 1.
  const int number = house->getTag() + 1;
  // In the house's own space the door rectangles hold at any screen scale and scroll position.
  const engine::Vec2 point = house->convertToNodeSpace(touch.getLocation());
  for (const Door& door : kDoors) {
    if (door.house != number) continue;
    m_roomRect = door.rect;
    if (!door.rect.containsPoint(point)) continue;
    // Handled before the factory lookup, since -1 marks a dialog and is not a scene number.
    if (door.scene == kMoreGames) {
      KQUtils::showMoreGameDialog(app_settings::MORE_GAMES_SERVICE_ID, app_settings::STORE_LINK);
      return;
    }
    // Tested before anything is changed, so a door without a scene leaves the house enabled and
    // the music, the menu button and g_flagShow as they were.
    if (!sceneFactory(door.scene)) {
      engine::logInfo("KQUtils", "%s: %s %d", "onRoomSelect", "the room behind this door is not built yet:", door.scene);
      return;
    }
    engine::logDebug("KQUtils", "%s: %s %d", "onRoomSelect", "opening scene", door.scene);
    // Keeps a second tap on this house from opening a scene again while the first change is under
    // way.
    if (KQBase* kq = KQBase::convertToKQBase(house)) kq->setEnabled(false, false);
    KQUtils::callaction_void(engine::bridge::HIDE_MORE_GAME_BUTTON, "");
    if (door.tune != kNoTune) Common::playBgMusic(door.tune);
    if (door.showStage != 0) g_flagShow = door.showStage;
    // Only these three rooms go by gotoScene, which may pass through the loading scene; the title,
    // boyfriend and show doors use showSceneNumber.
    if (loadsThroughLoadingScene(door.scene)) gotoScene(door.scene);
    else showSceneNumber(door.scene);
    return;
  }
}
