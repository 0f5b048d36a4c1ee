// MakeUp: the make-up table, the second salon room. The princess's head and
// shoulders fill the screen as a stack of pictures rebuilt from the look
// globals; a nine-page tool strip runs along the bottom and some tools open a
// side menu of thumbnails on the right. Appliers dragged from the strip (or
// chosen and then touched to the face) paint eye liner, eye shadow, mascara,
// blusher and lipstick through the make-up canvas into the six persistent
// surfaces of g_makeUpArray; a sponge erases from all six; side menus change
// hair, lenses, earrings, necklace and tiara. The corner menu, the snapshot,
// the make-up duty and "next" to the wardrobe complete the room.
// The code is split by concern: MakeUp.cpp (set-up, model stack, enter and
// exit), MakeUpMenus.cpp (tool strip, item gesture, side menus),
// MakeUpPaint.cpp (appliers and strokes), MakeUpSponge.cpp (the remover),
// MakeUpLooks.cpp (hair, lenses, jewellery). Engine thread only.
#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/sprite/RenderTexture.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/street/SalonDuty.h"
#include "scenes/street/DailyBonus.h"
#include "scenes/salon/MakeUpKinds.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQTouchEvent.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/widgets/KQScrollLayer.h"
#include "toolkit/widgets/KQTrackBar.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class MakeUp : public KQLayer, public RoomMenuDelegate {
 public:
  static constexpr int PAGE_COUNT = 9;
  static constexpr int SIDE_SLOT_COUNT = 9;
  static constexpr int NO_SELECTION = -1;
  static constexpr int NO_SIDE_MENU = -2;
  // Item user tags: pressed, and lifted out of the strip as an applier.
  static constexpr float ITEM_PRESSED = -1;
  static constexpr float ITEM_PICKED_UP = 1;
  static constexpr int SIDE_MENU_Z_ORDER = 32;
  static constexpr int DRAW_LAYER_Z_ORDER = 99;
  static constexpr int HOP_ACTION_TAG = 8302;
  static constexpr int DUTY_TAPS = 14;
  static constexpr const char* DUTY_EXPLANATION = "games/duty/explain/makeUpGame.json";

  static engine::Scene* scene();
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  // While a stroke is open, re-renders the masked stroke before drawing.
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

  // ---- Set-up (MakeUp.cpp) ------------------------------------------------------------------
  void initVariables();
  void initModel();
  // The corner menu with its reset question and the snapshot, and the sponge.
  void initPopMenu();
  // Removes the princess and every menu, empties the look globals and the
  // painted surfaces, and builds a fresh princess on the page shown.
  void resetRoom();

  // ---- Tool strip, item gesture and side menus (MakeUpMenus.cpp) -----------------------------
  void initFrames();
  void attachScrollItemEvent(int page, KQLayerPList* layout);
  void onScrollItemTouchAble(engine::Node* item, const engine::Touch& touch);
  bool onScrollItemWillMoveTo(engine::Node* item, const KQTouchEvent& event);
  void onScrollItemMoving(engine::Node* item, const KQTouchEvent& event);
  void onScrollItemTouchEnded(engine::Node* item, const KQTouchEvent& event);
  void onScrollMakeUpPageChange(KQScrollLayer* scroll, int page, int oldPage);
  void onScrollItemClickTo(engine::Node* item, const KQTouchEvent& event);
  void onButtonNext(engine::Node* item, const engine::Touch& touch);
  // Closes the open side menu (side layer hidden, tags cleared).
  void closeSideMenu();
  // Closes it keeping the selection.
  void hideSideMenu();

  // ---- Painting (MakeUpPaint.cpp) ---------------------------------------------------------------
  void initRendering();
  void onScrollItemDragActionTimer(engine::Node* item);
  void toRenderThings(engine::Node* item, const engine::Touch& touch);
  void onDrawLayerTouchBegan(engine::Node* layer, const engine::Touch& touch);
  bool onDrawLayerBeforeMoving(engine::Node* layer, const engine::Touch& touch);
  void onDrawLayerTouchEnded(engine::Node* layer, const KQTouchEvent& event);
  void onCanvasTouchBegan(engine::Node* canvas, const engine::Touch& touch);
  void onBackHome();
  void toChangeLinerApplier(engine::Node* thumbnail, const engine::Touch& touch);
  void toChangeShadowApplier(engine::Node* thumbnail, const engine::Touch& touch);
  void toChangeLashApplier(engine::Node* item, const KQTouchEvent& event);
  void beginTouchDrawing(engine::RenderTexture* target, engine::RenderTexture* stroke);
  void touchDrawing(engine::RenderTexture* stroke, KQCanvas* canvas, engine::Sprite* source);
  void touchDrawingEnded(engine::RenderTexture* target, engine::RenderTexture* stroke);

  // ---- Sponge (MakeUpSponge.cpp) ------------------------------------------------------------------
  void onSpriteCleanTouchAble(engine::Node* sponge, const engine::Touch& touch);
  bool onSpriteCleanBeforeMoving(engine::Node* sponge, const engine::Touch& touch);
  void onSpriteCleanTouchEnded(engine::Node* sponge, const KQTouchEvent& event);

  // ---- Hair, lenses and jewellery (MakeUpLooks.cpp) ---------------------------------------------
  void toChangeHair(engine::Node* thumbnail, const engine::Touch& touch);
  void toChangeEye(engine::Node* thumbnail, const engine::Touch& touch);
  void toChangeEarring(engine::Node* thumbnail, const engine::Touch& touch);
  void toChangeNecklace(engine::Node* thumbnail, const engine::Touch& touch);
  void toChangeTiara(engine::Node* thumbnail, const engine::Touch& touch);
  void tiaraLight(int index);

  // ---- The make-up duty (MakeUp.cpp) -------------------------------------------------------------
  // Counts a proxy click or a look change towards the duty; the 14th reports it won.
  void dutyClickCount();
  DutyExplanation* getDutyExplanation() const { return dutyExplanation_.get(); }
  int getDutyCount() const { return duty_.taps(); }

  // ---- The corner menu's calls (MakeUp.cpp) ------------------------------------------------------
  void onRoomMenuReset() override { resetRoom(); }
  void onSnapshotWillCapture() override;
  void onSnapshotTaken() override;
  void onSnapshotClosed() override;

  // ---- What tests and the other parts of the room look at ---------------------------------------
  RoomMenu* getRoomMenu() const { return roomMenu_.get(); }
  KQLayer* getModelLayer() const { return modelLayer_.get(); }
  engine::Layer* getBottomLayer() const { return bottomLayer_.get(); }
  engine::Layer* getSideLayer() const { return sideLayer_.get(); }
  KQScrollLayer* getPageScroll() const { return pageScroll_.get(); }
  KQScrollLayer* getSideMenu() const { return sideMenu_.get(); }
  KQLayerPList* getPage(int page) const;
  KQCanvas* getCanvas() const { return canvas_.get(); }
  engine::RenderTexture* getStrokeSurface() const { return stroke_.get(); }
  KQLayer* getDrawLayer() const { return drawLayer_.get(); }
  KQSprite* getSponge() const { return sponge_.get(); }
  engine::Sprite* getSource() const { return source_.get(); }
  KQSprite* getHair() const { return hair_.get(); }
  KQSprite* getEyeLens() const { return eye_.get(); }
  KQSprite* getEarring() const { return earring_.get(); }
  KQSprite* getNecklace() const { return necklace_.get(); }
  KQSprite* getTiara() const { return tiara_.get(); }
  KQSprite* getTiaraLight() const { return tiaraLight_.get(); }
  int getCurrentPage() const { return currentPage_; }
  int getSelectedTag() const { return selectedTag_; }
  int getSideMenuTag() const { return sideMenuTag_; }
  bool isCleanMode() const { return cleanMode_; }
  const MakeUpColours& getColours() const { return colours_; }

  // A side menu and the proxy (page, tag) that opens it.
  struct SideMenuDef;

  // The greeting alternates from visit to visit.
  static bool s_isFirstTimeIntoMakeUp;
  // The strip slides in on the first visit of the process.
  static bool s_isFirstRun;
  // Each side-menu slot scrolls from its end back to its start when first shown.
  static std::array<bool, SIDE_SLOT_COUNT> s_sideFirstShow;
  // Changes since the last random voice line of the princess.
  static int changeTimes;
  // Back to the state of a fresh process (tests).
  static void resetProcessState();

 private:
  struct ApplierColourDef;
  void changeApplierColour(const ApplierColourDef& def, engine::Node* thumbnail, const engine::Touch& touch);
  struct Applier {
    engine::WeakRef<KQSprite> item;  // the menu item last chosen of this kind
    engine::RefPtr<KQSprite> clone;  // the applier floating over the face
  };

  void initBackground();
  void playGreeting();
  void buildSideLayer();
  void playFirstRunSlideIn();
  void initSponge();
  void closeCornerMenu() {
    if (roomMenu_) roomMenu_->closeMenu();
  }
  // A look picture (hair, lens, jewellery) from its numbered folder.
  KQSprite* placeLook(engine::RefPtr<KQSprite>& slot, const char* folder, int number, engine::Vec2 position,
                      float scale, int zOrder);
  void chooseLook(engine::RefPtr<KQSprite>& slot, int32_t& flag, int index, const char* folder,
                  engine::Vec2 position, float scale, int zOrder);
  // Counts a change for the princess's random voice line.
  static void countChange();
  // Side menus.
  void openProxy(KQSprite* proxy);
  void setUpScrollSide(const SideMenuDef& def);
  void removeSideMenu();
  void playFirstShowScroll();
  static int thumbnailIndex(engine::Node* thumbnail);
  // Painting.
  KQSprite* pageItem(int page, const std::string& key) const;
  KQSprite* pageItem(int page, int index) const;
  void showScrollItemShadow(KQSprite* item, bool show, float delay);
  void hopItem(KQSprite* item);
  void removeSource();
  void makeSource(MakeUpKind kind, int page, int tag);
  void endCleanMode() { cleanMode_ = false; }
  engine::RenderTexture* surfaceOf(MakeUpKind kind) const;
  void finishStroke();
  void startSpongeStroke(const engine::Touch& touch);
  void moveSponge(const engine::Touch& touch);
  void endSpongeStroke(const engine::Touch& touch);

  engine::RefPtr<RoomMenu> roomMenu_;
  engine::WeakRef<DutyExplanation> dutyExplanation_;
  SalonDuty duty_{DailyBonus::DUTY_MAKE_UP, DUTY_TAPS};
  engine::RefPtr<KQLayer> modelLayer_;
  engine::RefPtr<engine::Layer> bottomLayer_;
  engine::RefPtr<engine::Layer> sideLayer_;
  engine::RefPtr<KQScrollLayer> pageScroll_;
  engine::RefPtr<KQTrackBar> pageDots_;
  engine::RefPtr<KQScrollLayer> sideMenu_;
  engine::RefPtr<engine::Sprite> sideBar_;
  std::array<engine::RefPtr<KQLayerPList>, PAGE_COUNT> pages_;

  // Painting.
  engine::RefPtr<engine::RenderTexture> stroke_;
  engine::RefPtr<KQCanvas> canvas_;
  engine::RefPtr<KQLayer> drawLayer_;
  engine::RefPtr<engine::Sprite> source_;
  engine::RefPtr<KQSprite> sponge_;
  engine::WeakRef<engine::RenderTexture> target_;
  std::array<Applier, MAKE_UP_KIND_COUNT> appliers_;
  MakeUpKind currentKind_ = MakeUpKind::None;
  // The latest state of the finger holding a menu item, for its delayed pick-up.
  engine::Touch heldTouch_;

  // The look pictures.
  engine::RefPtr<KQSprite> hair_, eye_, earring_, necklace_, tiara_, tiaraLight_;

  int currentPage_ = 0;
  int selectedTag_ = NO_SELECTION;
  int sideMenuTag_ = NO_SIDE_MENU;
  MakeUpColours colours_;
  bool cleanMode_ = false;
  bool iPhone5_ = false;
  float sideScale_ = 1;  // k: the side layer's scale
};
