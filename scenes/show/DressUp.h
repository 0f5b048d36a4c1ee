// DressUp: the wardrobe. The chosen princess full length with the make-up
// painted in the make-up room, a bar of ten categories along the bottom and,
// once a category is open, its thumbnails down the right side. A thumbnail
// puts its item on her at once and records it in the outfit globals, with a
// sparkle and now and then a voice line; she blinks at random. The bar's
// last button leads to the show stage; the corner menu and snapshot are
// every room's. Entered for the salon duty, the room explains it and counts
// the taps towards it. Owned by its engine scene; engine thread only.
#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/show/OutfitMenu.h"
#include "scenes/show/PrincessFigure.h"
#include "scenes/street/SalonDuty.h"
#include "toolkit/KQLayer.h"

namespace engine {
class Action;
class Layer;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine
class DutyExplanation;

class DressUp : public KQLayer, public RoomMenuDelegate, public OutfitMenuDelegate {
 public:
  // The ten categories, in bar order.
  enum Category { DRESS, TIPPET, NECKLACE, EARRING, TIARA, GLOVE, BRACELET, STOCKINGS, SHOE, PROP, CATEGORY_COUNT };
  static constexpr int PRINCESS_Z_ORDER = 0;
  static constexpr int BACKGROUND_Z_ORDER = -1;
  static constexpr int BOTTOM_BAR_Z_ORDER = 20;
  static constexpr int CATEGORY_BAR_Z_ORDER = 22;
  static constexpr int SIDE_LAYER_Z_ORDER = 30;
  // The wardrobe's daily duty and the taps that win it.
  static constexpr int DUTY_NUMBER = 7;
  static constexpr int DUTY_TAPS = 20;
  static constexpr const char* DUTY_EXPLANATION = "games/duty/explain/dressUpGame.json";

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // The garment of a bar category.
  static Garment garmentOf(int category);

  // Bar and list taps (through the outfit menu).
  void onCategoryTapped() override;
  void onCategoryDone() override;
  void onNextTapped() override;
  void onListShown(bool shown) override;
  void onItemTapped(int category, int n) override;
  // A category or thumbnail tap towards the salon duty.
  void dutyClickCount();
  // Lights the tiara of thumbnail index `index` when it has a light.
  void tiaraLight(int index);

  // Blinks and the greeting.
  void onRandomTime();
  void closedEye();
  void openEye();
  void onRandomTime1();
  void music1();

  // Corner menu: reset, and the controls a snapshot hides.
  void onRoomMenuReset() override;
  void onSnapshotWillCapture() override;
  void onSnapshotClosed() override;

  OutfitMenu* getOutfitMenu() const { return outfitMenu_.get(); }
  RoomMenu* getRoomMenu() const { return roomMenu_.get(); }
  PrincessFigure& getFigure() { return figure_; }
  KQLayer* getPrincessLayer() const { return princessLayer_.get(); }
  engine::Layer* getSideLayer() const { return sideLayer_.get(); }
  engine::Sprite* getBottomBar() const { return bottomBar_.get(); }
  engine::ParticleSystem* getSparkle() const { return sparkle_.get(); }
  const SalonDuty& getDuty() const { return duty_; }
  DutyExplanation* getDutyDialog() const { return dutyDialog_.get(); }

  // Thumbnail taps since the last random voice line (kept across visits).
  static int clickTimes;
  // Forgets what the room remembers across visits (tests).
  static void resetMemory();

 private:
  void initFrames();
  void initModelLayer();
  void initPopMenu();
  void buildPrincess();
  void scheduleBlinks();

  engine::RefPtr<engine::Sprite> bottomBar_;
  engine::RefPtr<engine::Layer> sideLayer_;
  engine::RefPtr<engine::Sprite> sideBar_;
  engine::RefPtr<OutfitMenu> outfitMenu_;
  engine::RefPtr<RoomMenu> roomMenu_;
  engine::RefPtr<KQLayer> princessLayer_;
  engine::RefPtr<engine::ParticleSystem> sparkle_;
  PrincessFigure figure_;
  // One and two blinks in a row, and the eyes opening after a blink.
  std::array<engine::RefPtr<engine::Action>, 2> blinks_;
  engine::RefPtr<engine::Action> eyesOpening_;
  SalonDuty duty_{DUTY_NUMBER, DUTY_TAPS};
  engine::WeakRef<DutyExplanation> dutyDialog_;
};
