/*
 * Assembles a princess from layered pictures and keeps hold of each piece so that it can be
 * swapped or hidden later. build() reads the outfit globals and a placement table such as
 * wardrobeDef() or stageDef(), then adds body, garments, eyes and make-up in that order;
 * afterwards wear(), showTiaraLight() and the eye calls change single pieces. wear() never writes
 * the globals, so a caller that wants a garment to last past the next build() must store its
 * number through globalOf().
 */
#include "scenes/show/PrincessFigure.h"

#include <algorithm>

#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/Texture.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/GameState.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"

namespace {

// The make-up pictures are drawn at 4.5 times the size they have on the figure.
constexpr float kFaceScale = 0.22222222f;
constexpr float kTiaraLightBlinkSeconds = 0.2f;
constexpr const char* kTiaraLightFolder = "makeUp/tiara/tiaraAni/";

struct GarmentInfo {
  const char* folder;
  int32_t* global;
  // Jewellery pictures are drawn reduced: smooth filtering keeps them clean.
  bool smooth;
};

// Rows are looked up by the Garment value itself, so their order must follow the enum; a swapped
// row would pair a garment with another's pictures and global.
const std::array<GarmentInfo, GARMENT_COUNT>& garmentInfo() {
  static const std::array<GarmentInfo, GARMENT_COUNT> info = {{
      {"dressUp/dress/dress/", &g_flagDress, false},
      {"dressUp/tippet/tippet/", &g_flagTippet, false},
      {"makeUp/necklace/necklace/", &g_flagNecklace, true},
      {"makeUp/earring/earring/", &g_flagEarring, true},
      {"makeUp/tiara/tiara/", &g_flagTiara, false},
      {"dressUp/glove/glove/", &g_flagGlove, false},
      {"dressUp/bracelet/bracelet/", &g_flagBracelet, false},
      {"dressUp/stockings/stockings/", &g_flagStockings, false},
      {"dressUp/shoe/shoe/", &g_flagShoe, false},
      {"dressUp/prop/prop/", &g_flagProp, false},
      {"dressUp/corses/corses/", &g_flagCorses, false},
  }};
  return info;
}

const GarmentInfo& infoOf(Garment garment) { return garmentInfo()[static_cast<size_t>(garment)]; }

// The dress worn while none is chosen.
constexpr int kDefaultDress = 2;
// The categories put on after the dress, in building order.
constexpr Garment kBuildOrder[] = {Garment::Earring, Garment::Necklace, Garment::Tiara,     Garment::Shoe,
                                   Garment::Bracelet, Garment::Prop,     Garment::Stockings, Garment::Glove,
                                   Garment::Tippet,  Garment::Corset};

// The hair style and eye colour each princess starts with.
constexpr int kDefaultHair[] = {1, 11, 15, 2};
constexpr int kDefaultEye[] = {1, 4, 2, 6};
// Must equal the length of both default tables above: build() admits only princesses 1 to 4 before
// buildEyes() indexes them by model - 1.
constexpr int kModelCount = 4;
// The make-up layer of the eye liner (depth 11).
constexpr size_t kEyeLinerLayer = 5;

PrincessFigureDef makeWardrobeDef() {
  PrincessFigureDef def;
  def.body = {{382, 449}, 1, 0};
  def.piecesInBody = false;
  auto at = [&](Garment g) -> PiecePlacement& { return def.garments[static_cast<size_t>(g)]; };
  at(Garment::Dress) = {{362, 389}, 1, 35};
  at(Garment::Tippet) = {{361, 674}, 1, 61};
  at(Garment::Necklace) = {{358, 707}, 0.5f, 40};
  at(Garment::Earring) = {{362, 779}, kFaceScale, 70};
  at(Garment::Tiara) = {{365, 873}, 0.2f, 65};
  at(Garment::Glove) = {{377, 581}, 1, 30};
  at(Garment::Bracelet) = {{476, 565}, 1, 45};
  at(Garment::Stockings) = {{353, 297}, 1, 15};
  at(Garment::Shoe) = {{366, 115}, 1, 16};
  at(Garment::Prop) = {{468, 520}, 1, 50};
  at(Garment::Corset) = {{430, 661}, 1, 25};
  def.showCorset = true;
  def.hair = {{352, 730}, 1, 60};
  def.eye = {{362, 808.25f}, kFaceScale, MODEL_ZORDER_EYE};
  def.eyeLid = {{362, 810.25f}, kFaceScale, MODEL_ZORDER_EYE_LIP};
  def.eyeBase = {{362, 806.5f}, kFaceScale, MODEL_ZORDER_EYE_BASE};
  def.eyeWhite = {{362, 808.5f}, kFaceScale, MODEL_ZORDER_EYE_WHITE};
  def.lashDefault = {{362, 809.25f}, kFaceScale, MODEL_ZORDER_LASH_DEFAULT};
  def.closedEye = {{361, 809}, 1, PrincessFigure::CLOSED_EYE_Z};
  def.makeUp = {{361, 793}, kFaceScale, 0};
  def.eyeLinerLift = 1;
  return def;
}

// Placements here are measured in the body sprite's own space, so the whole figure follows when
// the body is moved or scaled. The corset gets no placement; showCorset is false, so build() skips
// it.
PrincessFigureDef makeStageDef() {
  PrincessFigureDef def;
  def.body = {{459, 533}, 1, 0};
  def.piecesInBody = true;
  auto at = [&](Garment g) -> PiecePlacement& { return def.garments[static_cast<size_t>(g)]; };
  at(Garment::Dress) = {{156, 362}, 1, 35};
  at(Garment::Tippet) = {{155, 650}, 1, 61};
  at(Garment::Necklace) = {{154, 687}, 0.4f, 40};
  at(Garment::Earring) = {{157, 748}, 0.19f, 70};
  at(Garment::Tiara) = {{158, 841}, 0.2f, 65};
  at(Garment::Glove) = {{170, 556}, 1, 30};
  at(Garment::Bracelet) = {{269, 541}, 1, 45};
  at(Garment::Stockings) = {{149, 273}, 1, 15};
  at(Garment::Shoe) = {{161, 94}, 1, 16};
  at(Garment::Prop) = {{261, 496}, 1, 50};
  def.showCorset = false;
  def.hair = {{148, 704}, 1, 60};
  def.eye = {{157, 781.5f}, kFaceScale, MODEL_ZORDER_EYE};
  def.eyeLid = {{157, 784}, kFaceScale, MODEL_ZORDER_EYE_LIP};
  def.eyeBase = {{157, 780}, kFaceScale, MODEL_ZORDER_EYE_BASE};
  def.eyeWhite = {{156.8f, 782}, kFaceScale, MODEL_ZORDER_EYE_WHITE};
  def.lashDefault = {{157, 782.5f}, kFaceScale, MODEL_ZORDER_LASH_DEFAULT};
  def.closedEye = {{157, 783}, 1, PrincessFigure::CLOSED_EYE_Z};
  def.makeUp = {{156, 767.2f}, kFaceScale, 0};
  def.eyeLinerLift = 0;
  return def;
}

std::string numbered(const std::string& prefix, int n) { return KQUtils::createFileName(prefix, n, 3); }

}  // namespace

const PrincessFigureDef& PrincessFigure::wardrobeDef() {
  static const PrincessFigureDef def = makeWardrobeDef();
  return def;
}

const PrincessFigureDef& PrincessFigure::stageDef() {
  static const PrincessFigureDef def = makeStageDef();
  return def;
}

std::string PrincessFigure::pictureOf(Garment garment, int n) { return numbered(infoOf(garment).folder, n); }

// Hands out the global itself: assigning to the result changes what the next build() puts on, not
// the figure as it stands.
int32_t& PrincessFigure::globalOf(Garment garment) { return *infoOf(garment).global; }

engine::Node* PrincessFigure::piecesParent() const {
  return def_.piecesInBody && body_ ? static_cast<engine::Node*>(body_.get()) : layer_.get();
}

KQSprite* PrincessFigure::addPiece(const std::string& file, const PiecePlacement& place) {
  engine::Node* parent = piecesParent();
  if (!parent) return nullptr;
  KQSprite* sprite = KQSprite::create(file);
  if (!sprite) {
    engine::logDebug("KQUtils", "%s: %s", "PrincessFigure: missing picture", file.c_str());
    return nullptr;
  }
  sprite->setPosition(place.position);
  sprite->setScale(place.scale);
  parent->addChild(sprite, place.z);
  return sprite;
}

// A false result does not always mean an empty layer: with a princess number out of range the
// garments are already on, and only the eyes, make-up and closed-eye picture are left out.
bool PrincessFigure::build(engine::Node* layer, const PrincessFigureDef& def) {
  clear();
  layer_ = layer;
  def_ = def;
  if (!layer) return false;
  body_ = KQSprite::create(numbered("dressUp/model/", g_flagModel));
  if (body_) {
    body_->setPosition(def.body.position);
    body_->setScale(def.body.scale);
    layer->addChild(body_.get(), def.body.z, BODY_TAG);
  } else {
    engine::logDebug("KQUtils", "%s: %s %d", "PrincessFigure", "no body picture for princess", g_flagModel);
    // Pieces placed in the body's space would land in the wrong spot on the layer, so the stage
    // figure gives up here; the wardrobe figure goes on without a body.
    if (def.piecesInBody) return false;
  }
  // The fallback dress is only shown: g_flagDress stays 0 and still reads as no choice made.
  wear(Garment::Dress, g_flagDress > 0 ? g_flagDress : kDefaultDress);
  for (Garment garment : kBuildOrder) {
    if (garment == Garment::Corset && !def.showCorset) continue;
    const int n = globalOf(garment);
    if (n <= 0) continue;
    wear(garment, n);
    // showTiaraLight() takes a zero-based index: tiara 5 is passed as 4 and becomes picture 005
    // again.
    if (garment == Garment::Tiara) showTiaraLight(n - 1);
  }
  if (g_flagModel < 1 || g_flagModel > kModelCount) return false;
  buildEyes();
  buildMakeUpLayers();
  closedEye_ = addPiece(numbered("dressUp/eye/", g_flagModel), def.closedEye);
  if (closedEye_) {
    closedEye_->setTag(CLOSED_EYE_TAG);
    closedEye_->setVisible(false);
  }
  return true;
}

// Unlike the dress, missing hair and eye choices are written back to the globals. For princess 3
// the index is 2, giving hair 15 and eye colour 2.
void PrincessFigure::buildEyes() {
  const size_t model = static_cast<size_t>(g_flagModel - 1);
  if (g_flagHair == 0) g_flagHair = kDefaultHair[model];
  if (g_flagEye == 0) g_flagEye = kDefaultEye[model];
  if (KQSprite* hair = addPiece(numbered("dressUp/hair/hairLeft/", g_flagHair), def_.hair)) {
    hair->setRotation(0);
    otherPieces_.emplace_back(hair);
  }
  const std::pair<std::string, const PiecePlacement*> eyes[] = {
      {numbered("makeUp/eye/eye/", g_flagEye), &def_.eye},
      {numbered("makeUp/model/eyeLid", g_flagModel), &def_.eyeLid},
      {numbered("makeUp/model/eyeBase", g_flagModel), &def_.eyeBase},
      {"makeUp/model/eyeWhite.png", &def_.eyeWhite},
      {"makeUp/model/lashDefault.png", &def_.lashDefault},
  };
  for (const auto& [file, place] : eyes) {
    if (KQSprite* piece = addPiece(file, *place)) otherPieces_.emplace_back(piece);
  }
}

// Copies each painted surface into a sprite of its own, so the figure does not draw the surfaces
// themselves. A layer that cannot be copied leaves its makeUp_ slot null, and the later ones keep
// their index.
void PrincessFigure::buildMakeUpLayers() {
  engine::Node* parent = piecesParent();
  const size_t painted = std::min(g_makeUpArray.size(), static_cast<size_t>(MAKE_UP_LAYER_COUNT));
  for (size_t i = 0; i < painted; ++i) {
    engine::RenderTexture* surface = g_makeUpArray.at(i);
    engine::Image* image = surface ? surface->newImage(true) : nullptr;
    const std::string key = MAKE_UP_TEXTURE_KEY + std::to_string(i);
    engine::Texture* texture = image ? engine::TextureCache::shared().addImage(*image, key) : nullptr;
    engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) {
      engine::logDebug("KQUtils", "%s: %s %d", "PrincessFigure", "cannot copy make-up layer", static_cast<int>(i));
      continue;
    }
    texture->setAntiAliasTexParameters();
    // Treats the copied colours as already multiplied by their alpha; plain alpha blending would
    // apply it twice and darken soft edges.
    sprite->setBlendFunc(engine::BlendFunc::premultiplied());
    const int tag = RENDER_ZORDER_ARRAY[i];
    engine::Vec2 position = def_.makeUp.position;
    // With the wardrobe table the eye liner sits at 793 + 1 = 794; on the stage it stays at 767.2
    // like the rest.
    if (i == kEyeLinerLayer) position.y += def_.eyeLinerLift;
    sprite->setPosition(position);
    sprite->setScale(def_.makeUp.scale);
    // The same number serves as depth and tag; makeUpLayer() finds the sprite by matching it in
    // RENDER_ZORDER_ARRAY.
    parent->addChild(sprite, tag, tag);
    makeUp_[i] = sprite;
  }
}

// Takes the old garment off before trying the new one, so an n of 0 or less empties the slot and a
// missing picture also leaves it bare. A tiara's light is a separate piece that stays as it was;
// follow a tiara change with showTiaraLight() or removeTiaraLight().
KQSprite* PrincessFigure::wear(Garment garment, int n) {
  engine::RefPtr<KQSprite>& worn = garments_[static_cast<size_t>(garment)];
  if (worn) worn->removeFromParent(true);
  worn = nullptr;
  if (n <= 0) return nullptr;
  worn = addPiece(pictureOf(garment, n), def_.garments[static_cast<size_t>(garment)]);
  if (!worn) return nullptr;
  if (garment == Garment::Necklace) worn->setRotation(0);
  if (infoOf(garment).smooth && worn->getTexture()) worn->getTexture()->setAntiAliasTexParameters();
  return worn.get();
}

// The old light goes first, so a tiara with no light picture ends up without one instead of
// keeping the previous glow. The light reuses the tiara's placement to lie over it.
void PrincessFigure::showTiaraLight(int index) {
  removeTiaraLight();
  const std::string file = numbered(kTiaraLightFolder, index + 1);
  if (!KQUtils::fileExists(file)) return;
  tiaraLight_ = addPiece(file, def_.garments[static_cast<size_t>(Garment::Tiara)]);
  if (!tiaraLight_) return;
  tiaraLight_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeOut::create(kTiaraLightBlinkSeconds), engine::FadeIn::create(kTiaraLightBlinkSeconds)})));
}

void PrincessFigure::removeTiaraLight() {
  if (tiaraLight_) tiaraLight_->removeFromParent(true);
  tiaraLight_ = nullptr;
}

// Null stands both for a tag that is not in the table and for a layer that was not painted or
// could not be copied.
engine::Sprite* PrincessFigure::makeUpLayer(int tag) const {
  for (size_t i = 0; i < makeUp_.size(); ++i) {
    if (RENDER_ZORDER_ARRAY[i] == tag) return makeUp_[i].get();
  }
  return nullptr;
}

// Only the closed-eye picture and one make-up layer are toggled; the open-eye pieces stay visible.
// Either of the two may be missing and is then passed over.
void PrincessFigure::closeEyes() {
  if (engine::Sprite* mascara = makeUpLayer(BLINK_MAKE_UP_TAG)) mascara->setVisible(false);
  if (closedEye_) closedEye_->setVisible(true);
}

void PrincessFigure::openEyes() {
  if (engine::Sprite* mascara = makeUpLayer(BLINK_MAKE_UP_TAG)) mascara->setVisible(true);
  if (closedEye_) closedEye_->setVisible(false);
}

// Drops the figure's own references too, so no removed sprite is kept alive from here. layer_ and
// def_ stay set until build() replaces them.
void PrincessFigure::clear() {
  auto take = [](auto& piece) {
    if (piece) piece->removeFromParent(true);
    piece = nullptr;
  };
  for (auto& garment : garments_) take(garment);
  for (auto& layer : makeUp_) take(layer);
  for (auto& piece : otherPieces_) take(piece);
  otherPieces_.clear();
  take(tiaraLight_);
  take(closedEye_);
  take(body_);
}
