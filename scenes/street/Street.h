// Street: the hub. Fifteen house fronts on a horizontal strip the player
// drags, a distant skyline following at 0.6 of its speed, the chosen princess
// greeting from the pavement, doors that open the rooms and shop windows that
// open the more-games dialog; the corner menu, the duty button and its
// dialogs, and the bubble suggesting the next open duty. The scene owns
// everything it shows; engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "scenes/common/RoomMenu.h"
#include "toolkit/KQLayer.h"

namespace engine {
class ParticleSystem;
class Scene;
class Touch;
}  // namespace engine
class KQHScrollLayer;
class KQLayerJson;
class KQLayerPList;
class KQSkeletonAnimation;
class KQSprite;
struct KQTouchEvent;
class TNModalDialog;

// The door rectangle last tested by a house tap, in that house picture's space.
extern engine::Rect m_roomRect;

class Street : public KQLayer, public RoomMenuDelegate {
 public:
  static constexpr int HOUSE_COUNT = 15;
  static constexpr int TAG_PRINCESS = 2000;
  static constexpr int TAG_DUTY_BUTTON = 300;
  static constexpr int TAG_GOODS = 10;
  static constexpr float SKYLINE_SPEED = 0.6f;
  static constexpr float TOUR_SECONDS = 80;
  static constexpr int BUBBLE_Z_ORDER = 100;
  static constexpr int DUTY_DIALOG_Z_ORDER = 1000;
  static constexpr int LOSE_DIALOG_Z_ORDER = 1100;
  static constexpr const char* DUTY_LAYOUT = "games/duty/newduty.json";

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void update(float dt) override;

  // ---- Houses and the strip (StreetHouses.cpp) ------------------------------------
  void onRoomSelect(engine::Node* house, const engine::Touch& touch);
  void onScrollStreetMoving(engine::Node* strip, const KQTouchEvent& event);
  void onScrollStreetMoveEnded(engine::Node* strip, const KQTouchEvent& event);
  void onStopUpdateScrollStreetBgPos();

  // ---- The princess's greeting (Street.cpp) -------------------------------------------
  void music1();
  void music2();
  void oHitsMusic();
  void playEffet();
  void skeletonModelTalk();
  void skeletonModelSmile();
  void skeletonModelTouchHair();
  void skeletonModelStandBy();
  void onRandomTime();

  // ---- Daily duties (StreetDuty.cpp) ------------------------------------------------------
  void initDutyGameInt();
  void createBubbleWihtDuty();
  void dutyBubbleOnClick(engine::Node* bubble, const engine::Touch& touch);
  void hideDutyParticle();
  void dutyOnClick(engine::Node* button, const engine::Touch& touch);
  void initDuty();
  void dutyGameOnClick(engine::Node* icon, const engine::Touch& touch);
  void dutyCloseButtonOnClick(engine::Node* button, const engine::Touch& touch);
  void dutyLoseDialogCloseButtonOnClick(engine::Node* button, const engine::Touch& touch);

  // ---- Corner menu and snapshot (StreetMenu.cpp) -------------------------------------------
  void screenShot();
  void onSnapshotWillCapture() override;
  void onSnapshotClosed() override;

  KQHScrollLayer* getStreetStrip() const { return strip_.get(); }
  KQLayerPList* getSkyline() const { return skyline_.get(); }
  KQSkeletonAnimation* getPrincess() const { return princess_.get(); }
  KQSprite* getHouse(int house) const;
  bool isFollowing() const { return following_; }
  RoomMenu* getRoomMenu() const { return menu_.get(); }
  KQSprite* getDutyButton() const { return dutyButton_.get(); }
  KQSprite* getBubble() const { return bubble_.get(); }
  TNModalDialog* getDutyDialog() const { return dutyDialog_.get(); }
  KQLayerJson* getDutyLayout() const { return dutyLayout_.get(); }
  TNModalDialog* getLoseDialog() const { return loseDialog_.get(); }
  engine::ParticleSystem* getDutyParticle() const { return dutyParticle_.get(); }

 private:
  void initModel();
  void initStreetHouse();
  // Loads the pictures of the houses near the window now, the rest in the background.
  void loadHousePictures();
  void addLamp(KQSprite* house, int number);
  void followStrip();
  void startOpeningTour();
  void onOpeningTourEnded();
  // Plays a greeting animation once, then back to standing after `seconds`.
  void playGreeting(const char* animation, float seconds);
  void initPopMenu();
  void initDutyButton();
  // Opens duty `duty`'s game or room (the bubble and the dialog icons).
  void openDuty(int duty);
  void addDutyIcon(int duty, int slot, int state);
  void showLoseDialog(KQSprite* icon);
  void forgetDutyParticle();

  engine::RefPtr<KQHScrollLayer> strip_;
  engine::RefPtr<KQLayerPList> skyline_;
  engine::RefPtr<KQSkeletonAnimation> princess_;
  engine::RefPtr<RoomMenu> menu_;
  engine::RefPtr<KQSprite> dutyButton_;
  engine::RefPtr<KQSprite> bubble_;
  engine::RefPtr<KQLayerJson> dutyLayout_;
  engine::RefPtr<TNModalDialog> dutyDialog_;
  engine::RefPtr<TNModalDialog> loseDialog_;
  engine::RefPtr<engine::ParticleSystem> dutyParticle_;
  bool following_ = false;
  bool particleFlown_ = false;
};
