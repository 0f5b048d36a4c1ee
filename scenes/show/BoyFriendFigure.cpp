/*
 * Puts pictures on a figure node found in a layout, with one table tying each garment to its
 * placeholder, picture folder and global. Building runs in two passes: the placeholders' positions
 * and depths are copied into slots first, then the skin and garments are put on from the globals.
 * Later changes replace one picture at a time at the stored slot, so build has to succeed before
 * wear can show a garment.
 */
#include "scenes/show/BoyFriendFigure.h"

#include "engine/base/Log.h"
#include "scenes/common/GameState.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {

struct BoyGarmentInfo {
  const char* placeholder;
  const char* folder;
  int32_t* global;
};

// Indexed by the enum's value, so the rows must keep the order of BoyGarment; a swapped pair would
// dress one garment with the other's folder and global.
const std::array<BoyGarmentInfo, BOY_GARMENT_COUNT>& garmentInfo() {
  // The cloaks' folder is spelt "clock".
  static const std::array<BoyGarmentInfo, BOY_GARMENT_COUNT> info = {{
      {"clothes", "boyFriend/clothes/", &g_flagBoyClose},
      {"pants", "boyFriend/pants/", &g_flagBoyPants},
      {"cloak", "boyFriend/clock/", &g_flagBoyCloak},
      {"crown", "boyFriend/crown/", &g_flagBoyCrown},
      {"epaulet", "boyFriend/epaulet/", &g_flagBoyEpaulet},
      {"sword", "boyFriend/sword/", &g_flagBoySword},
      {"shoe", "boyFriend/shoe/", &g_flagBoyShoe},
  }};
  return info;
}

const BoyGarmentInfo& infoOf(BoyGarment garment) { return garmentInfo()[static_cast<size_t>(garment)]; }

// The clothes picture sits this much right of its placeholder.
constexpr float kClothesShift = 1;

// Item numbers start at 1: 0 and negatives give 1, while 4 stays 4.
int orFirst(int n) { return n > 0 ? n : 1; }

}  // namespace

std::string BoyFriendFigure::skinPicture(int n) { return KQUtils::createFileName("boyFriend/s", n, 2); }

std::string BoyFriendFigure::pictureOf(BoyGarment garment, int n) {
  return KQUtils::createFileName(infoOf(garment).folder, n, 3);
}

int32_t& BoyFriendFigure::globalOf(BoyGarment garment) { return *infoOf(garment).global; }

const char* BoyFriendFigure::placeholderOf(BoyGarment garment) { return infoOf(garment).placeholder; }

bool BoyFriendFigure::build(KQLayerJson* layout) {
  figure_ = layout ? layout->getSubSpriteByKey(FIGURE_KEY) : nullptr;
  if (!figure_) {
    engine::logDebug("KQUtils", "%s: %s", "BoyFriendFigure: the layout has no figure", FIGURE_KEY);
    return false;
  }
  for (int i = 0; i < BOY_GARMENT_COUNT; ++i) {
    const BoyGarment garment = static_cast<BoyGarment>(i);
    Slot& slot = slots_[static_cast<size_t>(i)];
    // Cleared first, so a second build from a layout lacking this placeholder does not keep the
    // old position.
    slot = Slot();
    KQSprite* placeholder = layout->getSubSpriteByKey(placeholderOf(garment));
    if (!placeholder) {
      engine::logDebug("KQUtils", "%s: %s", "BoyFriendFigure: missing placeholder", placeholderOf(garment));
      continue;
    }
    // Clothes whose placeholder lies at x 200 go to 201; pants at 200 stay at 200.
    slot = {placeholder->getPositionX() + (garment == BoyGarment::Clothes ? kClothesShift : 0),
            placeholder->getPositionY(), placeholder->getZOrder(), true};
  }
  setSkin(orFirst(g_flagBoySkin));
  for (int i = 0; i < BOY_GARMENT_COUNT; ++i) {
    const BoyGarment garment = static_cast<BoyGarment>(i);
    wear(garment, orFirst(globalOf(garment)));
  }
  return true;
}

void BoyFriendFigure::setSkin(int n) {
  if (figure_) figure_->loadSpriteTexture(skinPicture(n), false);
}

KQSprite* BoyFriendFigure::wear(BoyGarment garment, int n) {
  engine::RefPtr<KQSprite>& worn = garments_[static_cast<size_t>(garment)];
  // The old picture goes before the checks below, so a missing slot or picture leaves the garment
  // off instead of showing the previous item.
  if (worn) worn->removeFromParent(true);
  worn = nullptr;
  const Slot& slot = slots_[static_cast<size_t>(garment)];
  if (!figure_ || !slot.found) return nullptr;
  worn = KQSprite::create(pictureOf(garment, n));
  if (!worn) {
    engine::logDebug("KQUtils", "%s: %s", "BoyFriendFigure: missing picture", pictureOf(garment, n).c_str());
    return nullptr;
  }
  worn->setPosition(slot.x, slot.y);
  figure_->addChild(worn.get(), slot.z);
  return worn.get();
}
