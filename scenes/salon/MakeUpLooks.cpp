// Hair styles, eye lenses and jewellery: each choice in a side menu replaces
// one picture of the princess and is recorded in its look global.
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "scenes/common/GameState.h"
#include "scenes/salon/MakeUp.h"
#include "toolkit/KQUtils.h"

namespace {

const engine::Vec2 kTiaraPosition(383, 860);
constexpr int kTiaraZ = 40;
constexpr float kTiaraBlinkSeconds = 0.2f;

}  // namespace

void MakeUp::chooseLook(engine::RefPtr<KQSprite>& slot, int32_t& flag, int index, const char* folder,
                        engine::Vec2 position, float scale, int zOrder) {
  KQUtils::playEffect("selected");
  countChange();
  // thumbnailIndex gives -1 for a node that is no KQBase. The sound and the change count have
  // already happened, but flag and picture stay as they were.
  if (index < 0) return;
  // Flags count from 1 because 0 means nothing chosen. Thumbnail 4 is stored as 5, which is also
  // the number of its picture file.
  flag = index + 1;
  placeLook(slot, folder, flag, position, scale, zOrder);
}

void MakeUp::toChangeHair(engine::Node* thumbnail, const engine::Touch&) {
  dutyClickCount();
  chooseLook(hair_, g_flagHair, thumbnailIndex(thumbnail), "makeUp/hair/hairLeft/", {374, 492}, 1.5f, 30);
}

void MakeUp::toChangeEye(engine::Node* thumbnail, const engine::Touch&) {
  dutyClickCount();
  chooseLook(eye_, g_flagEye, thumbnailIndex(thumbnail), "makeUp/eye/eye/", {376, 548.5f}, 1, MODEL_ZORDER_EYE);
}

void MakeUp::toChangeEarring(engine::Node* thumbnail, const engine::Touch&) {
  dutyClickCount();
  chooseLook(earring_, g_flagEarring, thumbnailIndex(thumbnail), "makeUp/earring/earring/", {379, 409}, 1, 32);
}

void MakeUp::toChangeNecklace(engine::Node* thumbnail, const engine::Touch&) {
  dutyClickCount();
  chooseLook(necklace_, g_flagNecklace, thumbnailIndex(thumbnail), "makeUp/necklace/necklace/", {360, 115}, 2, 28);
}

void MakeUp::toChangeTiara(engine::Node* thumbnail, const engine::Touch&) {
  const int index = thumbnailIndex(thumbnail);
  // A tiara and a hat exclude each other.
  g_flagHat = 0;
  if (tiaraLight_) {
    tiaraLight_->removeFromParent(true);
    tiaraLight_.reset();
  }
  chooseLook(tiara_, g_flagTiara, index, "makeUp/tiara/tiara/", kTiaraPosition, 1, kTiaraZ);
  if (index >= 0) tiaraLight(index);
}

void MakeUp::tiaraLight(int index) {
  // The old light goes before the file check, so switching to a tiara without a light picture
  // leaves none behind.
  if (tiaraLight_) {
    tiaraLight_->removeFromParent(true);
    tiaraLight_.reset();
  }
  const std::string file = KQUtils::createFileName("makeUp/tiara/tiaraAni/", index + 1);
  // A tiara may have no light picture; checking first makes that an ordinary case and not a failed
  // load.
  if (!KQUtils::fileExists(file)) return;
  // Shares the tiara's position, scale and depth so that the two pictures coincide. The slot is
  // already empty here, so placeLook has nothing to remove.
  KQSprite* light = placeLook(tiaraLight_, "makeUp/tiara/tiaraAni/", index + 1, kTiaraPosition, 1, kTiaraZ);
  if (!light) return;
  // One blink takes 0.4 seconds, out and in, and repeats until the light is removed.
  light->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeOut::create(kTiaraBlinkSeconds), engine::FadeIn::create(kTiaraBlinkSeconds)})));
}
