// BoyFriendFigure: the boyfriend dressed from his globals, on the figure node
// "people" of the layout "boyFriend/boyFriend.json": his skin is the
// figure's own picture, and each garment a child placed where the layout's
// placeholder of the same name lies, at its depth. The boyfriend's room and
// the show stage both dress him through it. The figure node belongs to the
// layout (or wherever a scene moves it); this object only keeps references.
// Engine thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"

class KQLayerJson;
class KQSprite;

// His garment kinds, in the order of the room's category bar after the skin.
enum class BoyGarment { Clothes, Pants, Cloak, Crown, Epaulet, Sword, Shoe, Count };
inline constexpr int BOY_GARMENT_COUNT = static_cast<int>(BoyGarment::Count);

class BoyFriendFigure {
 public:
  static constexpr const char* LAYOUT_FILE = "boyFriend/boyFriend.json";
  static constexpr const char* FIGURE_KEY = "people";
  static constexpr int SKIN_COUNT = 4;
  // The figure's picture while he is away from the show stage.
  static constexpr int AWAY_SKIN = 5;

  // "boyFriend/sNN.png" for skin n.
  static std::string skinPicture(int n);
  // The garment's picture folder + NNN + ".png".
  static std::string pictureOf(BoyGarment garment, int n);
  // The global that records the garment's item, and the layout placeholder
  // it is placed by.
  static int32_t& globalOf(BoyGarment garment);
  static const char* placeholderOf(BoyGarment garment);

  // Finds the figure in the layout and dresses him: skin g_flagBoySkin and
  // every garment its global, item 1 where a global is 0 (the globals stay
  // as they are). False (logged) when the layout has no figure.
  bool build(KQLayerJson* layout);
  // The figure's picture becomes skin n; garments stay.
  void setSkin(int n);
  // Replaces the garment's picture with item n; the new picture, or null
  // when it is missing.
  KQSprite* wear(BoyGarment garment, int n);

  KQSprite* figure() const { return figure_.get(); }
  KQSprite* piece(BoyGarment garment) const { return garments_[static_cast<size_t>(garment)].get(); }

 private:
  engine::RefPtr<KQSprite> figure_;
  // Where each garment goes, in the figure's space, and its depth.
  struct Slot {
    float x = 0, y = 0;
    int z = 0;
    bool found = false;
  };
  std::array<Slot, BOY_GARMENT_COUNT> slots_;
  std::array<engine::RefPtr<KQSprite>, BOY_GARMENT_COUNT> garments_;
};
