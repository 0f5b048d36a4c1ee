// Show: the show scene. The finished princess, built again from the outfit
// globals and the painted make-up, stands on one of three stages (ShowStage)
// and can be dragged about and mirrored by a touch; she blinks. The boyfriend
// dressed in his own room is called onto the stage (and sent away) with a
// button at the bottom right, next to the button to his room. The corner menu
// adds an AR camera to the snapshot: the princess alone goes to the
// platform's camera, whose photo comes back as the snapshot. After a salon
// duty the stage shows the gallery of prize backgrounds won.
// The scene owns the princess layer (published as g_modelToShow while the
// scene lives) and the boyfriend layer; the current stage holds both in its
// layout. Engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/street/SalonDuty.h"
#include "scenes/street/DailyBonus.h"
#include "scenes/show/BoyFriendFigure.h"
#include "scenes/show/PrincessFigure.h"
#include "toolkit/KQLayer.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine
class KQLayerJson;
class KQSprite;
class ShowStage;
class TNPopupMenu;

class Show : public KQLayer, public RoomMenuDelegate {
 public:
  static constexpr int TAG_STAGE = 111;
  static constexpr int STAGE_Z_ORDER = -2;
  static constexpr int PRINCESS_Z_ORDER = 50;
  static constexpr int PRINCESS_TOUCH_PRIORITY = -126;
  static constexpr int BOYFRIEND_TOUCH_PRIORITY = -50;
  static constexpr int TAG_BODY = 222;
  static constexpr int TAG_CLOSED_EYE = 2525;
  static constexpr int TAG_BOYFRIEND = 1001;
  static constexpr int TAG_BOYFRIEND_ROOM = 1002;
  static constexpr int AR_CAMERA_ANSWER_TAG = 112;
  static constexpr int TAG_GALLERY_LINE = 501;
  static constexpr int TAG_GALLERY_FIRST = 550;
  static constexpr int TAG_GALLERY2_FIRST = 600;
  static constexpr const char* DUTY_EXPLANATION = "games/duty/explain/showGame.json";
  // The snapshot that completes the show's salon duty reports above it.
  static constexpr int DUTY_REPORT_Z_ORDER = 10000;

  static engine::Scene* scene();
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  ~Show() override;

  // Builds the stage numbered by `stage` behind the princess, in place of
  // the current one, and starts its tune.
  void toChangeBg();
  // Moves to stage 1..3 (also recorded in g_flagShow) through toChangeBg.
  void changeStage(int stage);

  // A touch starting on the princess or the boyfriend mirrors that figure.
  void onModelTouch(engine::Node* node, const engine::Touch& touch);
  void onBoyModelTouch(engine::Node* node, const engine::Touch& touch);

  // The boyfriend menu (1001 calls him or sends him away, 1002 opens his room).
  void onRightBottomPupMenuClick(engine::Ref* item);
  void onBoyFriendButtonClick();
  void onBackButtonClick();
  // While he is on stage: stops every effect, plays "button" and one of his lines.
  void playBoyMusic();

  // The blink: the closed eyes shown for 0.2 s every 3.2 s.
  void winkEye();
  void closedEye();
  void openEye();

  // The snapshot (with the AR camera's photo when given) and the AR camera.
  void screenShot(const std::string& photoFile = "");
  void showARCamera();
  void onARCameraAnswer(int tag, const char* value);

  // The prize gallery of the stage, and the newest prize flying in.
  void showUnlockPic();
  void runWinPic();

  // RoomMenuDelegate.
  void onSnapshotWillCapture() override;
  void onSnapshotTaken() override;
  void onSnapshotClosed() override;
  void onRoomMenuItem(int tag) override;

  int getStage() const { return stage_; }
  ShowStage* getStageNode() const;
  KQLayer* getPrincess() const { return princess_.get(); }
  const PrincessFigure& getFigure() const { return figure_; }
  KQLayer* getBoyFriendLayer() const { return boyLayer_.get(); }
  KQSprite* getBoyFriendFigure() const { return boyFriend_.figure(); }
  RoomMenu* getRoomMenu() const { return roomMenu_.get(); }
  TNPopupMenu* getBoyFriendMenu() const { return boyMenu_.get(); }

 private:
  void initModelLayer();
  void initBoyFriend();
  void initRightBottomPopMenu();
  void showBoyFriendButton(const char* file);
  void onReleaseTexture(float dt);
  void onDutyExplanationClosed();
  // Gallery slot i (1..6) along the line.
  engine::Vec2 gallerySlot(int i) const;

  int stage_ = 1;
  // 1: the boyfriend button calls him next; 0: it sends him away.
  int boyToggle_ = 1;
  engine::RefPtr<KQLayer> princess_;
  PrincessFigure figure_;
  engine::RefPtr<KQLayerJson> boyLayout_;
  BoyFriendFigure boyFriend_;
  engine::RefPtr<KQLayer> boyLayer_;
  engine::RefPtr<RoomMenu> roomMenu_;
  engine::RefPtr<TNPopupMenu> boyMenu_;
  engine::WeakRef<KQSprite> winPic_;
  // The show's salon duty: one snapshot while it is today's duty.
  SalonDuty duty_{DailyBonus::DUTY_SHOW, 1};
};
