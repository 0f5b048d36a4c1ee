// A label drawn from a bitmap font (.fnt description + page pictures):
// UTF-8 text laid out in lines (newlines, and wrapping when a width is
// given), each line aligned inside the widest one, one textured quad per
// glyph, tinted by the label's colour and opacity. Anchor (0.5, 0.5).
// Owned by its parent; engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"

namespace engine {

class BitmapFontData;
class Texture;

class BitmapLabel : public Node {
 public:
  BitmapLabel();
  // An empty label without a font (layouts set the font afterwards).
  static BitmapLabel* create();
  // Null, logged with the file's name, when the description cannot be read.
  static BitmapLabel* create(const std::string& text, const std::string& fntFile, float wrapWidth = 0,
                             TextHAlignment alignment = TextHAlignment::LEFT);
  bool initWithString(const std::string& text, const std::string& fntFile, float wrapWidth,
                      TextHAlignment alignment);

  // Replaces the font; false (logged) when it cannot be read, keeping the old one.
  bool setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return fntFile_; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setWidth(float wrapWidth);
  void setAlignment(TextHAlignment alignment);

  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override { color_ = color; }
  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }

  size_t getLineCount() const { return lines_.size(); }
  // Glyph quads of the current text (glyphs the font lacks are skipped).
  size_t getGlyphQuadCount() const { return localQuads_.size(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ~BitmapLabel() override;

 private:
  struct PageRun {
    size_t first = 0;
    size_t count = 0;
    RefPtr<Texture> texture;
  };
  void loadPages(const BitmapFontData& font, const std::string& fntFile, std::vector<RefPtr<Texture>>& pages);
  // Lays the text out into node-space quads, grouped by page.
  void refresh();

  std::string text_;
  std::string fntFile_;
  const BitmapFontData* font_ = nullptr;
  std::vector<RefPtr<Texture>> pages_;
  float wrapWidth_ = 0;
  TextHAlignment alignment_ = TextHAlignment::LEFT;
  Color3B color_ = Color3B::white();
  uint8_t opacity_ = 255;

  std::vector<char32_t> codePoints_;
  std::vector<TextLine> lines_;
  std::vector<Quad> localQuads_;
  std::vector<Quad> worldQuads_;  // sized with localQuads_, filled per draw
  std::vector<PageRun> runs_;
};

}  // namespace engine
