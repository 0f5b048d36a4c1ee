/*
 * Turns a place in the tool strip into what gets painted. makeUpKindOf maps page and tag to a
 * kind, the table supplies that kind's surface and pose, and makeUpSourceFile joins the kind's
 * folder with a number worked out from page, tag or chosen colour. Nothing here keeps state.
 */
#include "scenes/salon/MakeUpKinds.h"

#include "scenes/common/GameState.h"
#include "toolkit/KQUtils.h"

namespace {

constexpr int kLinerPage = 1;
constexpr int kLinerTag = 1;
constexpr int kShadowTag = 3;
constexpr int kBlusherSecondPage = 4;

// Rows follow the enum from Liner onwards. makeUpKindDef finds them by position, less one for
// None, so a new kind needs its row in the same place.
constexpr MakeUpKindDef kKinds[] = {
    // surface, folder, source position, scale, opacity, pen menu/touch, canvas offset, turn, applier offset, clone z
    {MAKE_UP_LINER, "makeUp/liner/liner/", {375, 552}, 1, 255, 1, 1, {-64, 165}, 60, {-28, 45}, 9},
    {MAKE_UP_SHADOW, "makeUp/shadow/shadow/", {375, 555}, 1, 192, 1.5f, 1.5f, {-26, 67}, 20, {-28, 30}, 50},
    {MAKE_UP_MASCARA, "makeUp/lash/lash/", {375, 558.5f}, 1, 255, 1.5f, 1.5f, {-165, 0}, -90, {-70, 0}, 50},
    {MAKE_UP_BLUSHER, "makeUp/blusher/blusher/", {378, 501}, 0.99f, 255, 1.5f, 1, {0, 35}, -30, {10, 30}, 50},
    {MAKE_UP_LIPSTICK, "makeUp/lip/lip/", {376, 404}, 1, 255, 0.8f, 0.8f, {-80, 87}, -45, {-30, 35}, 50},
};

}  // namespace

MakeUpKind makeUpKindOf(int page, int tag) {
  switch (page) {
    case kLinerPage:
      return tag == kLinerTag ? MakeUpKind::Liner : tag == kShadowTag ? MakeUpKind::Shadow : MakeUpKind::None;
    case 2:
      return MakeUpKind::Mascara;
    case 3:
    case 4:
      return MakeUpKind::Blusher;
    case 5:
    case 6:
      return MakeUpKind::Lipstick;
    default:
      return MakeUpKind::None;
  }
}

const MakeUpKindDef* makeUpKindDef(MakeUpKind kind) {
  return kind == MakeUpKind::None ? nullptr : &kKinds[static_cast<int>(kind) - 1];
}

engine::Vec2 makeUpCanvasOffset(MakeUpKind kind, int page) {
  const MakeUpKindDef* def = makeUpKindDef(kind);
  if (!def) return {};
  if (kind == MakeUpKind::Blusher && page == kBlusherSecondPage) return {0, 40};
  return def->canvasOffset;
}

int makeUpSourceNumber(MakeUpKind kind, int page, int tag, const MakeUpColours& colours) {
  // Integer divisions: an item and its proxy (or bottle) share one number.
  switch (kind) {
    case MakeUpKind::Liner:
      return colours.liner + 1;
    case MakeUpKind::Shadow:
      return colours.shadow + 1;
    case MakeUpKind::Mascara:
      // Each tag step skips ten pictures: colour 3 gives 3 on tag 4 and 13 on tag 5.
      return colours.lash + 10 * tag - 40;
    case MakeUpKind::Blusher:
      // Five numbers a page: tags 2 and 3 give 2 on page 3 and 7 on page 4.
      return tag / 2 + 5 * page - 14;
    case MakeUpKind::Lipstick:
      // Eight numbers a page: tags 0 and 1 give 1 on page 5 and 9 on page 6.
      return tag / 2 + 8 * page - 39;
    case MakeUpKind::None:
      break;
  }
  return 0;
}

std::string makeUpSourceFile(MakeUpKind kind, int page, int tag, const MakeUpColours& colours) {
  const MakeUpKindDef* def = makeUpKindDef(kind);
  if (!def) return "";
  return KQUtils::createFileName(def->sourceFolder, makeUpSourceNumber(kind, page, tag, colours));
}
