// Spa: the first salon room. The chosen princess sits in a bath; a paged
// strip of nine tool pages runs along the bottom. Tools are dragged out of
// the strip onto her: shampoo, bath flowers, shower, conditioner, towel and
// dryer work on the full figure in the bath (pages 0 and 1) and the
// close-up of her head (page 2); the face treatments of pages 3 to 8 work on
// the close-up. The room's code is split by concern: set-up and enter/exit
// (Spa.cpp), the strip and the generic tool gesture (SpaMenu.cpp), page
// changes (SpaPages.cpp), hair care (SpaHair.cpp), face canvases and creams
// (SpaFace.cpp), blemish and eye tools (SpaFaceTools.cpp), corner menu,
// voice lines and the daily duty (SpaRoom.cpp). Engine thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/street/DailyBonus.h"
#include "scenes/street/SalonDuty.h"
#include "toolkit/KQLayer.h"

namespace engine {
class Node;
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace engine
class KQCanvas;
class KQHScrollLayer;
class KQLayerPList;
class KQScrollLayer;
class KQSprite;
class KQSpriteAni;
struct KQTouchEvent;

// What the spa's treatments have done in this run of the program; each flag
// starts true (not yet treated) and is only ever cleared. The full figure
// hides a treated feature when the player comes back to it.
struct SpaTreatments {
  bool brow = true;
  bool acne = true;
  bool acne_shadow = true;
  bool pouch = true;
  bool freckle = true;
  bool DIRTYFACE_TAG = true;
};

class Spa : public KQLayer, public RoomMenuDelegate {
 public:
  // Pages of the tool strip.
  static constexpr int PAGE_COUNT = 9;
  // The face rectangle F and the hair rectangle, in the layers' design space.
  static constexpr engine::Rect FACE_RECT{180, 307, 360, 433};
  static constexpr engine::Rect HAIR_RECT{222, 322, 307, 413};
  // Item user tags.
  static constexpr float TAG_PRESSED = -1;
  static constexpr float TAG_PICKED_UP = 1;
  static constexpr float TAG_SHAMPOO_RAISED = 50;
  static constexpr float TAG_TOWEL_ON = 40;
  static constexpr float TAG_TOWEL_OFF = 41;
  static constexpr float TAG_WATER_IDLE = 30;
  static constexpr float TAG_WATER_RUNNING = 31;
  static constexpr int ACNE_ZONE_COUNT = 9;
  static constexpr int MAX_BUBBLES = 300;
  static constexpr int MAX_DROPS = 5;

  // Process-wide flags, all true when the program starts.
  static bool s_isFirstTimeIntoSpa;
  static bool s_isFirstThanks;
  static bool s_isFirstRun;
  static SpaTreatments s_treatments;
  // Back to the state of a fresh program run (tests).
  static void resetProcessState();

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // ---- Set-up ------------------------------------------------------------------
  void initFaceControls();
  void initAcneControls();
  void initPouchControls();
  void initScrollMenu();
  void initTweezersControls();
  void initPopMenu();
  void initHairControls();
  void initBubbleControls();
  void attachScrollItemEvent(int page, KQLayerPList* layout);
  void onRandomTime1(float dt);
  void onFirstRunSlideDone();

  // ---- Tool strip and gesture ------------------------------------------------------
  void onScrollItemTouchAble(engine::Node* node, const engine::Touch& touch);
  bool onScrollItemWillMoveTo(engine::Node* node, const KQTouchEvent& event);
  void onScrollItemDragActionTimer(engine::Node* node);
  void onScrollItemMoving(engine::Node* node, const KQTouchEvent& event);
  void onScrollItemTouchEnded(engine::Node* node, const KQTouchEvent& event);
  void onScrollItemToTouchAble(engine::Node* node, const engine::Touch& touch);
  bool onScrollItemToWillMoveTo(engine::Node* node, const KQTouchEvent& event);
  void onScrollItemToTouchEnded(engine::Node* node, const KQTouchEvent& event);
  void onScrollPageChanged(KQScrollLayer* scroll, int page, int oldPage);
  void showScrollItemShadow(engine::Node* item, bool show, float delay);
  void onButtonNext(engine::Node* node, const engine::Touch& touch);

  // ---- Hair care (pages 0 to 2) ---------------------------------------------------------
  void onHairApplierTouchAble(engine::Node* node, const engine::Touch& touch);
  void onHairApplierTouchEnded(engine::Node* node, const KQTouchEvent& event);
  bool onHairApplierWillMoveTo(engine::Node* node, const KQTouchEvent& event);
  void onHairLayerTouchAble(engine::Node* node, const engine::Touch& touch);
  bool onHairLayerBeforeMoving(engine::Node* node, const engine::Touch& touch);
  void onHairLayerMoving(engine::Node* node, const KQTouchEvent& event);
  void onHairLayerTouchEnded(engine::Node* node, const KQTouchEvent& event);
  void onFlowerChange(engine::Node* node, const engine::Touch& touch);
  void onTowelClick(engine::Node* node, const engine::Touch& touch);
  void onShowering(float dt);
  void onHideBubbleTimer(float dt);
  void onDrying();
  void onDryerTurned();
  void onWashFaceActionTimer(float dt);
  void onSpriteCukeClick(engine::Node* node, const engine::Touch& touch);

  // ---- What tests and the room's parts read ------------------------------------------------
  KQLayerPList* getModelLayer() const { return modelLayer_.get(); }
  KQLayerPList* getCloseUpLayer() const { return closeUpLayer_.get(); }
  KQHScrollLayer* getScrollLayer() const { return scroll_.get(); }
  KQLayerPList* getPage(int page) const;
  KQSprite* getPageItem(int page, const std::string& key) const;
  int getCurrentPage() const { return currentPage_; }
  int getBubbleColor() const { return bubbleColor_; }
  engine::Node* getBubbleLayer() const { return bubbleLayer_.get(); }
  engine::Node* getHairTouchLayer() const { return hairTouchLayer_.get(); }
  engine::RenderTexture* getHairSurface() const { return hairSurface_.get(); }
  engine::RenderTexture* getFaceSurface() const { return faceSurface_.get(); }
  engine::RenderTexture* getDirtSurface() const { return dirtSurface_.get(); }
  KQSprite* getBathFlower() const { return flower_.get(); }
  KQSprite* getFoamBase() const { return foamBase_.get(); }
  int getVoiceCounter() const { return voiceCounter_; }
  bool isEyeTaken(int eye) const { return eye == 1 ? leftEyeTaken_ : rightEyeTaken_; }
  engine::Node* getWaterDropHolder(bool closeUp) const;
  RoomMenu* getRoomMenu() const { return roomMenu_.get(); }
  const SalonDuty& getDuty() const { return duty_; }

  // ---- Corner menu ----------------------------------------------------------------------------
  void onSnapshotWillCapture() override;
  void onSnapshotClosed() override;

 private:
  // ---- Set-up helpers (Spa.cpp) ---------------------------------------------------------
  void buildBath();
  void buildModelLayers();
  void repositionFullFigureParts();
  engine::RenderTexture* createFaceRectRender(const engine::Rect& rect);
  KQCanvas* createFaceRectCanvas(const engine::Rect& rect);
  // Draws `node` into `target` as if `rect`'s origin were the origin; the
  // node is shown for the draw and keeps its place and visibility.
  static void visitNode(engine::RenderTexture* target, engine::Node* node, const engine::Rect& rect);
  static void clearSurface(engine::RenderTexture* surface);
  // Shows `surface` (cleared with its canvas if it was hidden) and starts a
  // stroke of the canvas with the touch; endStroke ends it and stops drawing.
  static void beginStroke(engine::RenderTexture* surface, KQCanvas* canvas, const engine::Touch& touch);
  static void endStroke(KQCanvas* canvas, const KQTouchEvent& event);
  // One eraser or paint dab of a canvas's pen at `point` (canvas space).
  static void dabCanvas(KQCanvas* canvas, engine::Vec2 point);
  // Draws `sprite` once (shown for the draw) into the canvas at `point`.
  static void stampCanvas(KQCanvas* canvas, engine::Sprite* sprite, engine::Vec2 point);
  // A visible canvas holding the close-up's `part`, which it replaces; its pen erases.
  KQCanvas* createEraserCanvasFrom(const char* part, float penSize);

  // ---- Gesture helpers (SpaMenu.cpp) ------------------------------------------------------
  int pageOf(engine::Node* item) const;
  std::string keyOf(engine::Node* item) const;
  KQSprite* getSpriteToFromSprite(engine::Node* proxy) const;
  void startToolUse(KQSprite* item, int page, const std::string& key, const engine::Touch& touch);
  void continueToolUse(KQSprite* item, int page, const std::string& key, const KQTouchEvent& event);
  void endToolUse(KQSprite* item, int page, const std::string& key);
  void returnToolHome(KQSprite* item);
  void hopTool(KQSprite* item);
  void setClosedEyes(bool shown);

  // ---- Page changes (SpaPages.cpp) ------------------------------------------------------------
  void leaveSurfaces(int page, int oldPage);
  void arriveOnPage1(int oldPage);
  void backFromCloseUp();
  void takeTowelOffAndReflectTreatments();
  void zoomIntoCloseUp();
  void putTowelOn();
  void applyBubbleColor();
  void bubbleAndFlower();
  void fadeBathOutAndIn();

  // ---- Hair care (SpaHair.cpp) ----------------------------------------------------------------
  void putShampooBack(KQSprite* bottle);
  void raiseShampoo(KQSprite* bottle);
  void onHairApplierMovedUp(engine::Node* bottle);
  void addHairBubble(engine::Vec2 touchWorld);
  void removeAllBubbles();
  void startShower(KQSprite* shower, int page);
  void moveShower(KQSprite* shower, int page);
  void endShower(KQSprite* shower, int page);
  void setParticleShowerPosition(KQSprite* shower);
  void startHideBubble();
  void renderHair();
  void useTowel(KQSprite* towel);
  void takeTowelOff();
  void onTowelBack();
  void useDryer(KQSprite* dryer);
  void setParticleDryerPosition(KQSprite* dryer);
  void removeHairStray();

  // ---- Face canvases and creams (SpaFace.cpp) ------------------------------------------------------
  static bool isCreamTool(int page, const std::string& key);
  void startCream(KQSprite* tool, int page, const engine::Touch& touch);
  void renderFace();
  void leaveFaceDrawingMode();
  void addFaceWaterDrop();
  void dropFaceDirt();
  bool isFaceSurfaceVisible() const;
  bool isDirtSurfaceVisible() const;
  bool isHairSurfaceVisible() const;

  // ---- Blemish, eye and glitter tools (SpaFaceTools.cpp) ------------------------------------------------
  void startFaceTool(KQSprite* tool, int page, const std::string& key, const engine::Touch& touch);
  void moveFaceTool(KQSprite* tool, int page, const std::string& key, const KQTouchEvent& event);
  void endFaceTool(KQSprite* tool, int page, const std::string& key);
  void setParticleSteamPosition(KQSprite* steamer);
  void removeAcne(KQSprite* tool);
  void removeAcneShadow(KQSprite* tool);
  void removePouch(KQSprite* tool);
  void removeBrow(KQSprite* tool);
  void startGlitter(KQSprite* tool, bool liquid, const engine::Touch& touch);
  void placeGlitterParticles(KQSprite* tool, bool liquid);
  void pickUpCuke(KQSprite* item, const engine::Touch& touch);
  void moveCuke(KQSprite* item, const KQTouchEvent& event);
  void releaseCuke(KQSprite* item);
  void removeCuke(KQSprite* slice);
  void removeAllCuke();
  KQSprite* cukeItemOf(engine::Node* slice) const;
  engine::Rect cukeZoneOnScreen(int eye) const;

  // ---- Room glue (SpaRoom.cpp) ------------------------------------------------------------------
  void dutyClickCount();
  void countToolUseForVoice();
  void closeCornerMenu();

  engine::RefPtr<KQSprite> flower_, foamBase_, foamTop_, hand_;
  engine::RefPtr<KQLayerPList> modelLayer_, closeUpLayer_;
  engine::RefPtr<engine::Node> menuContainer_;
  engine::RefPtr<RoomMenu> roomMenu_;
  engine::RefPtr<KQHScrollLayer> scroll_;
  std::vector<engine::RefPtr<KQLayerPList>> pages_;

  // Hair care.
  engine::RefPtr<engine::RenderTexture> hairSurface_;
  engine::RefPtr<KQCanvas> hairCanvas_;
  engine::RefPtr<KQLayer> hairTouchLayer_;
  engine::RefPtr<KQSpriteAni> waterAni_;
  engine::RefPtr<KQLayer> bubbleLayer_;
  engine::WeakRef<KQSprite> raisedShampoo_;
  engine::RefPtr<engine::ParticleSystem> showerParticles_, dryerParticles_, steamParticles_;
  engine::WeakRef<KQSprite> activeShower_;
  bool dryerBlowing_ = false;
  int dryerSoundId_ = -1;

  // Face care.
  engine::RefPtr<engine::RenderTexture> faceSurface_, dirtSurface_;
  engine::RefPtr<KQCanvas> faceCanvas_, dirtMask_, acneCanvas_, acneShadowCanvas_, pouchCanvas_;
  engine::RefPtr<engine::Sprite> washBrush_;
  engine::RefPtr<KQLayer> closeUpDrops_, fullFigureDrops_;
  engine::RefPtr<KQSpriteAni> tweezers_;
  std::array<bool, ACNE_ZONE_COUNT> acneRemoved_{};
  std::array<engine::RefPtr<engine::ParticleSystem>, 2> glitterParticles_;

  // The touch of the tool pressed but not yet picked up (its pick-up waits 0.2 s).
  engine::Touch heldTouch_;
  int currentPage_ = 0;
  int bubbleColor_ = 0;
  int voiceCounter_ = 0;
  bool leftEyeTaken_ = false;
  bool rightEyeTaken_ = false;
  int64_t lastBubbleTime_ = 0;
  int64_t lastBrowTime_ = 0;
  bool lastBrowTimeSet_ = false;
  // The spa's daily duty: 20 counted touches while it is today's.
  SalonDuty duty_{DailyBonus::DUTY_SPA, 20};
};
