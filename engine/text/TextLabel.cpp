/*
 * Lays out text as soon as a setting changes and puts off rasterising until the label is drawn.
 * The setters end in refresh(), which decodes the text, breaks it into lines, sets the content
 * size and marks the texture stale. draw() then rasterises and uploads if needed, and draws one
 * tinted quad. Faces are shared between labels, so both layout and rasterising select the label's
 * font size on the face before using it.
 */
#include "engine/text/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontResolver.h"
#include "engine/render/QuadFill.h"
#include "engine/text/Utf8.h"
#include "engine/render/Texture.h"

namespace engine {

TextLabel::TextLabel() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

TextLabel::~TextLabel() = default;

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                             TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createWith<TextLabel>([&](TextLabel& label) {
    return label.initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
  });
}

namespace {
// A label's picture is a texture: no side may pass what a phone's GPU takes,
// and a layout asking for more (or for no finite size) is clamped.
constexpr float kMaxLabelSide = 4096;

// Limits each side separately: 5000 by -3 becomes 4096 by 0, and a NaN or infinite side becomes 0,
// which leaves that side to the text's own size.
Size usableDimensions(Size asked) {
  const auto side = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, kMaxLabelSide) : 0.0f; };
  const Size usable(side(asked.width), side(asked.height));
  if (usable.width != asked.width || usable.height != asked.height) {
    logWarning("TextLabel", "label area %gx%g is clamped to %gx%g", asked.width, asked.height, usable.width,
               usable.height);
  }
  return usable;
}
}  // namespace

bool TextLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                               Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!init()) return false;
  text_ = text;
  fontName_ = fontName;
  // The name is resolved here and in setFontName only, so a font registered later does not reach a
  // label that already holds its name.
  fontFile_ = FontResolver::shared().fontFileFor(fontName);
  fontSize_ = fontSize;
  dimensions_ = usableDimensions(dimensions);
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  refresh();
  return true;
}

void TextLabel::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void TextLabel::setFontName(const std::string& fontName) {
  if (fontName == fontName_) return;
  fontName_ = fontName;
  fontFile_ = FontResolver::shared().fontFileFor(fontName);
  refresh();
}

void TextLabel::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  refresh();
}

void TextLabel::setDimensions(Size asked) {
  // The clamped size is compared, so asking for 5000 when 4096 is already in place does not lay
  // the text out again.
  const Size dimensions = usableDimensions(asked);
  if (dimensions == dimensions_) return;
  dimensions_ = dimensions;
  refresh();
}

void TextLabel::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == hAlignment_) return;
  hAlignment_ = alignment;
  refresh();
}

void TextLabel::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == vAlignment_) return;
  vAlignment_ = alignment;
  refresh();
}

void TextLabel::refresh() {
  // Set before the early return below, so that losing the font also replaces the old picture at
  // the next draw.
  textureStale_ = true;
  decodeUtf8(text_, codePoints_);
  FontFace* face = FontFaceCache::shared().face(fontFile_);
  if (!face || !face->setPixelSize(fontSize_)) {
    // Without a usable font the label keeps its box and shows nothing.
    lines_.clear();
    box_ = labelBoxSize(dimensions_, Size());
    setContentSize(box_);
    return;
  }
  // The lines hold indices into codePoints_, so the two must be renewed together; rasterize()
  // reads both later.
  breakLines(codePoints_, *face, dimensions_.width, lines_);
  box_ = labelBoxSize(dimensions_, measureLines(lines_, *face));
  setContentSize(box_);
}

void TextLabel::rasterize() {
  // The face is looked up again: other labels may have changed its size since the layout.
  FontFace* face = codePoints_.empty() ? nullptr : FontFaceCache::shared().face(fontFile_);
  if (!face || !face->setPixelSize(fontSize_)) {
    bitmap_ = TextBitmap();
    return;
  }
  rasterizeText(codePoints_, lines_, *face, {box_, hAlignment_, vAlignment_}, bitmap_);
}

void TextLabel::uploadIfStale() {
  if (!textureStale_) return;
  // Cleared before the work, so a label that yields no picture is not rasterised again on every
  // draw, only after the next change.
  textureStale_ = false;
  rasterize();
  // The old texture is dropped first, so text that is now empty draws nothing instead of its
  // former picture.
  texture_ = nullptr;
  if (bitmap_.width > 0 && bitmap_.height > 0) {
    texture_ = Texture::createWithPixels(bitmap_.rgba.data(), bitmap_.width, bitmap_.height, true);
  }
}

void TextLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  uploadIfStale();
  if (!texture_) return;
  // The bitmap is whole pixels; its top edge lines up with the box's top.
  const float w = static_cast<float>(bitmap_.width);
  const float h = static_cast<float>(bitmap_.height);
  const float top = getContentSize().height;
  Quad quad;
  // Y points up in node space, so the quad hangs from the top edge: a box 20.5 high with a bitmap
  // of 21 rows starts at y -0.5.
  setQuadCorners(quad, nodeToWorld, Rect(0, top - h, w, h));
  // Flipping swaps the texture coordinates and leaves the corners alone, so the label keeps its
  // place.
  setQuadTexCoords(quad, flipX_ ? 1.f : 0.f, flipY_ ? 1.f : 0.f, flipX_ ? 0.f : 1.f, flipY_ ? 0.f : 1.f);
  // The tint is premultiplied by the opacity to match the blend function passed below.
  setQuadColor(quad, premultipliedTint(color_, getDisplayedOpacity()));
  renderer.drawQuads(*texture_, &quad, 1, BlendFunc::premultiplied());
}

}  // namespace engine
