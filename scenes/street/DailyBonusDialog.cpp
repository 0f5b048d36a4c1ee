// The result dialog of a finished duty: the won layout with its prize picture
// or the lost layout, and where its close button leads.
#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/files/UserDefaults.h"
#include "engine/scene/Director.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "ui/TNModalDialog.h"

namespace {

constexpr int kCloseButtonPriority = -128;
constexpr float kBackgroundPrizeScale = 0.5f;
constexpr float kIconPrizeScale = 0.9f;
// "winPicShow" below these: the next prize is a picture of the first
// background folder, of the second, and then the boyfriend's items.
constexpr int kFirstFolderPrizes = 6;
// Counts 0 to 5 take the first folder and 6 to 11 the second. This limit also tells onButtonClick
// whether the win was a background, so the two uses must stay in step.
constexpr int kBackgroundPrizes = 12;
// The stage presenting a salon prize, by the count of prizes shown.
constexpr int kShowStageFirstFolder = 2;
constexpr int kShowStageSecondFolder = 3;

// Every boyfriend item folder holds at least this many icons.
constexpr int kIconsPerFolder = 6;
constexpr const char* kBoyfriendIconFolders[] = {
    "boyFriend/clothesIcon/", "boyFriend/pantsIcon/", "boyFriend/cloakIcon/", "boyFriend/crownIcon/",
    "boyFriend/epauletIcon/", "boyFriend/swordIcon/", "boyFriend/shoeIcon/"};

}  // namespace

DailyBonus::~DailyBonus() = default;

DailyBonus* DailyBonus::create(int value, bool won, int duty) {
  return engine::createWith<DailyBonus>([&](DailyBonus& dialog) { return dialog.init(value, won, duty); });
}

// The close button is checked before the sound and the prize, so a layout without it fails without
// advancing "winPicShow" for a dialog nobody sees.
bool DailyBonus::init(int value, bool won, int duty) {
  value_ = value;
  won_ = won;
  duty_ = duty;
  const char* layout = won ? WIN_LAYOUT : LOSE_LAYOUT;
  if (!initFromJsonFile(layout)) return false;
  if (!getSubNodeByKey("buttonClose")) {
    engine::logError("KQUtils", "%s: %s %s", "DailyBonus", "no buttonClose in", layout);
    return false;
  }
  KQUtils::playEffect(won ? "success" : "fail");
  if (won) winWithPic(duty);
  const engine::Size window = engine::Director::shared().getWinSize();
  setAnchorPoint({0.5f, 0.5f});
  // With the anchor point honoured, the position set next places the layout's centre, not its
  // corner, in the middle of the window.
  ignoreAnchorPointForPosition(false);
  setPosition(window.width / 2, window.height / 2);
  setSubNodeOnClick("buttonClose", this, &DailyBonus::onButtonClick, -1, kCloseButtonPriority, true);
  return true;
}

// Wraps this layer in the modal dialog, which makes that dialog the parent onButtonClick looks
// for. Without a node only the result and the duty are stored.
void DailyBonus::show(engine::Node* node, int z, bool won, int duty) {
  won_ = won;
  duty_ = duty;
  if (!node) return;
  TNModalDialog* dialog = TNModalDialog::create(this);
  if (!dialog) return;
  node->addChild(dialog, z);
  dialog->show(TNModalDialogAnimationTypeZoom);
}

std::string DailyBonus::boyfriendIconFile() {
  constexpr int folders = static_cast<int>(std::size(kBoyfriendIconFolders));
  // The draw counts from zero and is raised by one, so the icon files used are numbers 1 to 6 of
  // the drawn folder.
  return KQUtils::createFileName(kBoyfriendIconFolders[KQUtils::randomInt(folders)],
                                 KQUtils::randomInt(kIconsPerFolder) + 1);
}

// Picks a file without touching the store; winWithPic saves `nextCount` once the picture has
// loaded. Count 5 gives file 6 of the first folder and next 6, count 6 gives file 1 of the second
// and next 7, count 11 gives its file 6 and next 12.
std::string DailyBonus::salonPrizeFile(int count, int& nextCount) {
  if (count < kFirstFolderPrizes) {
    nextCount = count + 1;
    return KQUtils::createFileName("show/changeroomBg/", count + 1);
  }
  if (count < kBackgroundPrizes) {
    nextCount = count + 1;
    return KQUtils::createFileName("show/changeroomBg2/", count - kFirstFolderPrizes + 1);
  }
  // Count 12 moves to 13 and 13 stays there. The step matters to onButtonClick: 12 means the last
  // background was just won, 13 that the prize was an item.
  nextCount = PRIZE_COUNT_LAST;
  return boyfriendIconFile();
}

void DailyBonus::winWithPic(int duty) {
  engine::Node* frame = getSubNodeByKey("winPic");
  if (!frame || !frame->getParent()) {
    engine::logError("KQUtils", "%s: %s %s", "winWithPic", "no winPic in", WIN_LAYOUT);
    return;
  }
  engine::UserDefaults& store = engine::UserDefaults::shared();
  // A negative stored count is read as 0; -1, for example, would otherwise ask for picture 0.
  const int count = std::max(0, store.getInt(KEY_WIN_PIC_SHOW, 0));
  int nextCount = count;
  const bool salon = isSalonDuty(duty);
  const std::string file = salon ? salonPrizeFile(count, nextCount) : boyfriendIconFile();
  KQSprite* prize = KQSprite::create(file);
  if (!prize) {
    // Nothing is shown, so nothing is handed out.
    engine::logError("KQUtils", "%s: %s %s", "winWithPic", "missing prize", file.c_str());
    return;
  }
  // Uses the count from before this win: at 11 the prize is still a background, although
  // `nextCount` is already 12.
  const bool background = salon && count < kBackgroundPrizes;
  prize->setScale(background ? kBackgroundPrizeScale : kIconPrizeScale);
  const engine::Rect box = frame->getBoundingBox();
  prize->setPosition(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
  // The bounding box is in the coordinates of the frame's parent, so the prize has to join that
  // parent for its position to be right.
  frame->getParent()->addChild(prize, frame->getZOrder());
  prize_ = prize;
  // Mini-games also give an item, but only salon duties move the counter. This flush also carries
  // the duty state that showItIfNeed set before building the dialog.
  if (salon) {
    store.setInt(KEY_WIN_PIC_SHOW, nextCount);
    store.flush();
  }
}

void DailyBonus::onButtonClick(engine::Node* node, const engine::Touch&) {
  if (KQBase* button = KQBase::convertToKQBase(node)) button->setEnabled(false, false);
  if (auto* dialog = dynamic_cast<TNModalDialog*>(getParent())) dialog->close(false);
  if (!isSalonDuty(duty_)) {
    g_middleNextScene = SCENE_STREET;
    showSceneNumber(SCENE_LOADING);
    return;
  }
  // The counter already includes the prize just won: 1 to 6 lead to stage 2, 7 to 12 to stage 3,
  // and 13 back to the street.
  const int shown = engine::UserDefaults::shared().getInt(KEY_WIN_PIC_SHOW, 0);
  if (shown > kBackgroundPrizes) {
    showSceneNumber(SCENE_STREET);
    return;
  }
  g_flagShow = shown <= kFirstFolderPrizes ? kShowStageFirstFolder : kShowStageSecondFolder;
  showSceneNumber(SCENE_SHOW);
  g_flagWinPicShow = true;
}
