// PrincessFigure: the chosen princess full length, built from the outfit
// globals and the painted make-up layers (g_makeUpArray) into a node the
// scene owns: body, garments and jewellery, hair, the eye stack, the six
// make-up layers at the depths of RENDER_ZORDER_ARRAY and the hidden
// closed-eye picture. The wardrobe and the show stage place the same pieces
// differently; a PrincessFigureDef says where. The figure keeps a reference
// to each piece so a scene can swap one garment, blink or light the tiara.
// Owned by its scene as a plain member; engine thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class KQSprite;

// The garment and jewellery categories of the princess, with their pictures.
enum class Garment { Dress, Tippet, Necklace, Earring, Tiara, Glove, Bracelet, Stockings, Shoe, Prop, Corset, Count };
inline constexpr int GARMENT_COUNT = static_cast<int>(Garment::Count);

struct PiecePlacement {
  engine::Vec2 position;
  float scale = 1;
  int z = 0;
};

// Where each piece goes. With `piecesInBody` every piece is a child of the
// body (positions in the body's own space); otherwise the pieces are the
// body's siblings in the figure's layer.
struct PrincessFigureDef {
  PiecePlacement body;
  bool piecesInBody = false;
  std::array<PiecePlacement, GARMENT_COUNT> garments;
  // The corset is drawn only where the figure shows it.
  bool showCorset = true;
  PiecePlacement hair, eye, eyeLid, eyeBase, eyeWhite, lashDefault, closedEye;
  // All six make-up layers share one position and scale; their depth is
  // RENDER_ZORDER_ARRAY.
  PiecePlacement makeUp;
  // The eye-liner layer (tag 11) sits this many points above the others.
  float eyeLinerLift = 0;
};

class PrincessFigure {
 public:
  static constexpr int BODY_TAG = 222;
  static constexpr int CLOSED_EYE_TAG = 2525;
  static constexpr int CLOSED_EYE_Z = 55;
  // The make-up layer hidden while the eyes are closed: the mascara, which
  // would otherwise float over the closed lids.
  static constexpr int BLINK_MAKE_UP_TAG = 12;
  static constexpr const char* MAKE_UP_TEXTURE_KEY = "dressUpRenderTexture";
  static constexpr int MAKE_UP_LAYER_COUNT = 6;

  // The wardrobe's placement (pieces beside the body in the princess layer)
  // and the show stage's (pieces inside the body).
  static const PrincessFigureDef& wardrobeDef();
  static const PrincessFigureDef& stageDef();

  // The picture of item n (1-based) of a category: its folder + NNN + ".png".
  static std::string pictureOf(Garment garment, int n);
  // The outfit global that records the category's item.
  static int32_t& globalOf(Garment garment);

  // Removes what an earlier build put into the layer, then builds the
  // princess g_flagModel into `layer`: body, the dress (item 2 while none is
  // chosen; the global stays 0), every other category whose global is set,
  // hair and eyes (defaults by princess, written back to their globals), the
  // make-up layers painted so far and the hidden closed-eye picture. A
  // princess number outside 1..4 stops the build after the garments (false).
  // Missing pictures are logged and left out.
  bool build(engine::Node* layer, const PrincessFigureDef& def);
  // Takes off the category's picture and, for n > 0, puts on item n; the
  // new picture, or null (none, or a missing picture).
  KQSprite* wear(Garment garment, int n);
  KQSprite* piece(Garment garment) const { return garments_[static_cast<size_t>(garment)].get(); }
  // Lights the tiara of thumbnail index i (file i + 1) when its light picture
  // exists; any earlier light goes. removeTiaraLight takes it off.
  void showTiaraLight(int index);
  void removeTiaraLight();
  KQSprite* tiaraLight() const { return tiaraLight_.get(); }

  // Blink: the closed-eye picture shows and the mascara layer (when painted)
  // hides, and back.
  void closeEyes();
  void openEyes();

  engine::Node* layer() const { return layer_.get(); }
  KQSprite* body() const { return body_.get(); }
  KQSprite* closedEye() const { return closedEye_.get(); }
  // The make-up layer of that tag (RENDER_ZORDER_ARRAY[i]), or null when
  // layer i was never painted.
  engine::Sprite* makeUpLayer(int tag) const;
  // The node the pieces are added to.
  engine::Node* piecesParent() const;
  const PrincessFigureDef& def() const { return def_; }

  // Takes every piece out of the layer.
  void clear();

 private:
  KQSprite* addPiece(const std::string& file, const PiecePlacement& place);
  void buildEyes();
  void buildMakeUpLayers();

  engine::RefPtr<engine::Node> layer_;
  PrincessFigureDef def_;
  engine::RefPtr<KQSprite> body_;
  std::array<engine::RefPtr<KQSprite>, GARMENT_COUNT> garments_;
  engine::RefPtr<KQSprite> closedEye_;
  engine::RefPtr<KQSprite> tiaraLight_;
  std::array<engine::RefPtr<engine::Sprite>, MAKE_UP_LAYER_COUNT> makeUp_;
  std::vector<engine::RefPtr<engine::Node>> otherPieces_;
};
