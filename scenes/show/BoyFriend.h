// BoyFriend: the prince's wardrobe. The boyfriend full length from his
// layout, a bar of eight categories (his skin and seven kinds of garment)
// along the bottom and the thumbnails of the open category on the right, as
// in the princess's wardrobe. A choice is worn at once and recorded in his
// globals, which the show stage reads; the bar's last button takes him to
// the show. The corner menu and snapshot are every room's. Owned by its
// engine scene; engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/show/BoyFriendFigure.h"
#include "scenes/show/OutfitMenu.h"
#include "toolkit/KQLayer.h"

namespace engine {
class ParticleSystem;
class Scene;
}  // namespace engine
class KQLayerJson;
class KQSprite;

class BoyFriend : public KQLayer, public RoomMenuDelegate, public OutfitMenuDelegate {
 public:
  // Bar category 0 is his skin; category c > 0 is garment c - 1.
  static constexpr int SKIN = 0;
  static constexpr int CATEGORY_COUNT = 1 + BOY_GARMENT_COUNT;
  static constexpr int LAYOUT_Z_ORDER = 0;
  static constexpr int SIDE_FRAME_Z_ORDER = 10;
  static constexpr int LIST_Z_ORDER = 11;
  static constexpr int BAR_FRAME_Z_ORDER = 20;
  static constexpr int BAR_Z_ORDER = 120;

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;

  static BoyGarment garmentOf(int category) { return static_cast<BoyGarment>(category - 1); }

  // Bar and list taps (through the outfit menu).
  void onCategoryTapped() override;
  void onCategoryDone() override;
  void onNextTapped() override;
  void onListShown(bool shown) override;
  void onItemTapped(int category, int n) override;

  // Corner menu: the controls a snapshot hides.
  void onSnapshotWillCapture() override;
  void onSnapshotClosed() override;

  OutfitMenu* getOutfitMenu() const { return outfitMenu_.get(); }
  RoomMenu* getRoomMenu() const { return roomMenu_.get(); }
  BoyFriendFigure& getFigure() { return figure_; }
  KQLayerJson* getLayout() const { return layout_.get(); }
  KQSprite* getBarFrame() const { return barFrame_.get(); }
  KQSprite* getSideFrame() const { return sideFrame_.get(); }
  engine::ParticleSystem* getSparkle() const { return sparkle_.get(); }

  // Forgets what the room remembers across visits (tests).
  static void resetMemory();

 private:
  void initWithJson();
  void initFrames();
  void initPopMenu();
  void initModel();
  // Takes a sprite of the layout out into the room (null when missing).
  engine::RefPtr<KQSprite> takeFromLayout(const char* key);
  void showControls(bool shown);

  engine::RefPtr<KQLayerJson> layout_;
  engine::RefPtr<KQSprite> barFrame_;
  engine::RefPtr<KQSprite> sideFrame_;
  engine::RefPtr<OutfitMenu> outfitMenu_;
  engine::RefPtr<RoomMenu> roomMenu_;
  engine::RefPtr<engine::ParticleSystem> sparkle_;
  BoyFriendFigure figure_;
};
