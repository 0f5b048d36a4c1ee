// A TrueType label: UTF-8 text in a font (a ".ttf" file or a family name,
// see FontResolver) at a size in points, optionally wrapped inside a box
// (dimensions) with horizontal and vertical alignment. The text is rendered
// white through FreeType into a texture and tinted by the label's colour
// and opacity. Changing text, font, size, box or alignment re-lays it out at
// once (the content size is right straight away); the text is rasterised
// and uploaded at the next draw, so a label set up several times before it
// is shown renders once. Anchor (0.5, 0.5). Owned by its parent; engine thread.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

class Texture;

class TextLabel : public Node {
 public:
  TextLabel();
  // Without dimensions the label is as large as its text.
  static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                           Size dimensions = {}, TextHAlignment hAlignment = TextHAlignment::CENTER,
                           TextVAlignment vAlignment = TextVAlignment::TOP);
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // The wrapping box; zero width means no wrapping, zero height the text's height.
  void setDimensions(Size dimensions);
  Size getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override { color_ = color; }
  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
  void setFlipX(bool flip) { flipX_ = flip; }
  void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

  // Lines of the current layout (for tests and measuring).
  size_t getLineCount() const { return lines_.size(); }
  // The texture drawn, once the label has been drawn; null for empty text.
  Texture* getTexture() const { return texture_.get(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ~TextLabel() override;

 private:
  // Lays out the text with the current settings and sets the content size.
  void refresh();
  // Rasterises the current layout and uploads it, after a change.
  void uploadIfStale();
  void rasterize();

  std::string text_;
  std::string fontName_;
  std::string fontFile_;
  float fontSize_ = 0;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::CENTER;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  Color3B color_ = Color3B::white();
  uint8_t opacity_ = 255;
  bool flipX_ = false;
  bool flipY_ = false;

  std::vector<char32_t> codePoints_;
  std::vector<TextLine> lines_;
  Size box_;  // of the current layout
  TextBitmap bitmap_;
  RefPtr<Texture> texture_;
  bool textureStale_ = false;
};

}  // namespace engine
