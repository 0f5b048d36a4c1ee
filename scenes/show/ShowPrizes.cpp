// The show's prize gallery: the show backgrounds won as salon-duty prizes,
// hanging from a line across the stage; the newest one flies in.
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Spawn.h"
#include "engine/files/UserDefaults.h"
#include "engine/scene/Director.h"
#include "scenes/common/GameState.h"
#include "scenes/show/Show.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"

namespace {

constexpr float kGalleryScale = 1.5f;
// Higher than the pictures' 100, so the line is drawn over their upper edges where they meet.
constexpr int kLineZOrder = 150;
constexpr int kPictureZOrder = 100;
constexpr int kSlotCount = 6;
// The pictures hang under the line, side by side, the middle ones lowest.
constexpr float kSlotSpacing = 130;
constexpr float kSlotDrop = 182;
constexpr float kSlotSag = 12;
constexpr float kArrivalScale = 5;
constexpr float kArrivalSeconds = 0.5f;
constexpr int kPrizesPerGallery = 6;

}  // namespace

engine::Vec2 Show::gallerySlot(int i) const {
  const engine::Size w = engine::Director::shared().getWinSize();
  const float fromMiddle = static_cast<float>(i) - (kSlotCount + 1) / 2.0f;
  const float sag = kSlotSag * (1 - (fromMiddle * fromMiddle) / 6.25f);
  return {w.width / 2 + fromMiddle * kSlotSpacing, w.height / 2 - kSlotDrop - sag};
}

void Show::showUnlockPic() {
  const engine::Size w = engine::Director::shared().getWinSize();
  if (KQSprite* line = KQSprite::create("show/line.png")) {
    line->setAnchorPoint({0.5f, 0.5f});
    line->setScale(kGalleryScale);
    line->setPosition(w.width / 2, w.height / 2);
    addChild(line, kLineZOrder, TAG_GALLERY_LINE);
  }
  const int prizes = engine::UserDefaults::shared().getInt("winPicShow");
  // Prizes 1 to 6 fill the first gallery and later ones start the second. With 8 prizes the second
  // folder's pictures 1 and 2 are hung, tagged 601 and 602.
  const bool firstGallery = prizes <= kPrizesPerGallery;
  const char* folder = firstGallery ? "show/changeroomBg/" : "show/changeroomBg2/";
  const int count = firstGallery ? prizes : prizes - kPrizesPerGallery;
  const int firstTag = firstGallery ? TAG_GALLERY_FIRST : TAG_GALLERY2_FIRST;
  // Reset first, so that if the newest picture cannot be created, runWinPic() finds nothing to
  // animate instead of an older one.
  winPic_ = nullptr;
  for (int i = 1; i <= count; ++i) {
    KQSprite* picture = KQSprite::create(KQUtils::createFileName(folder, i));
    if (!picture) continue;
    picture->setScale(kGalleryScale);
    picture->setPosition(gallerySlot(i));
    addChild(picture, kPictureZOrder, firstTag + i);
    if (i == count) winPic_ = picture;
  }
  if (g_flagWinPicShow) runWinPic();
}

void Show::runWinPic() {
  KQSprite* picture = winPic_.get();
  if (!picture) return;
  const engine::Size w = engine::Director::shared().getWinSize();
  // Read before the picture is moved to the centre, as this slot is where the flight ends.
  const engine::Vec2 slot = picture->getPosition();
  picture->setScale(kArrivalScale);
  picture->setPosition(w.width / 2, w.height / 2);
  // The three actions run side by side for half a second: the picture shrinks from 5 to 1.5, makes
  // one full turn and so lands upright in its slot.
  picture->runAction(engine::Spawn::create({
      engine::ScaleTo::create(kArrivalSeconds, kGalleryScale),
      engine::RotateBy::create(kArrivalSeconds, 360),
      engine::MoveTo::create(kArrivalSeconds, slot),
  }));
}
