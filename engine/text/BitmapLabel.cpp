/*
 * Lays out text in a bitmap font and draws it as textured quads. Changes to the text, font, wrap
 * width or alignment go through refresh(), which breaks the text into lines and builds quads in
 * node space, grouped into one run per page picture. draw() only moves those quads to world space,
 * colours them and hands each run to the renderer, so a new colour, opacity or transform needs no
 * new layout.
 */
#include "engine/files/FileUtils.h"
#include "engine/text/BitmapLabel.h"

#include "engine/render/Renderer.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/render/QuadFill.h"
#include "engine/text/Utf8.h"
#include "engine/render/Texture.h"
#include "engine/texture/TextureCache.h"

namespace engine {

namespace {

void toWorld(Vertex& out, const Vertex& local, const AffineTransform& t, Color4B color) {
  const Vec2 p = t.apply(Vec2(local.x, local.y));
  out.x = p.x;
  out.y = p.y;
  out.z = 0;
  out.u = local.u;
  out.v = local.v;
  out.r = color.r;
  out.g = color.g;
  out.b = color.b;
  out.a = color.a;
}

}  // namespace

BitmapLabel::BitmapLabel() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

BitmapLabel::~BitmapLabel() = default;

BitmapLabel* BitmapLabel::create() { return createDefault<BitmapLabel>(); }

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile, float wrapWidth,
                                 TextHAlignment alignment) {
  return createWith<BitmapLabel>(
      [&](BitmapLabel& label) { return label.initWithString(text, fntFile, wrapWidth, alignment); });
}

bool BitmapLabel::initWithString(const std::string& text, const std::string& fntFile, float wrapWidth,
                                 TextHAlignment alignment) {
  if (!init()) return false;
  // The fields are set first so that the single refresh() inside setFntFile() lays out with all of
  // them.
  text_ = text;
  wrapWidth_ = wrapWidth;
  alignment_ = alignment;
  return setFntFile(fntFile);
}

void BitmapLabel::loadPages(const BitmapFontData& font, const std::string& fntFile,
                            std::vector<RefPtr<Texture>>& pages) {
  // One entry per page id, null for a page without a picture, so a glyph's page number can index
  // the list.
  pages.clear();
  const std::string folder = FileUtils::folderOf(fntFile);
  for (const std::string& page : font.pages()) {
    // A missing page is logged by the texture cache; its glyphs are not drawn.
    pages.emplace_back(page.empty() ? nullptr : TextureCache::shared().addImage(folder + page));
  }
}

bool BitmapLabel::setFntFile(const std::string& fntFile) {
  const BitmapFontData* font = BitmapFontCache::shared().font(fntFile);
  // The label changes only once the description is found; on failure it keeps its old font and
  // layout.
  if (!font) return false;
  std::vector<RefPtr<Texture>> pages;
  loadPages(*font, fntFile, pages);
  font_ = font;
  fntFile_ = fntFile;
  pages_ = std::move(pages);
  refresh();
  return true;
}

void BitmapLabel::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void BitmapLabel::setWidth(float wrapWidth) {
  if (wrapWidth == wrapWidth_) return;
  wrapWidth_ = wrapWidth;
  refresh();
}

void BitmapLabel::setAlignment(TextHAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  refresh();
}

void BitmapLabel::refresh() {
  localQuads_.clear();
  runs_.clear();
  decodeUtf8(text_, codePoints_);
  // Without a font the label is empty, but the text is kept for a later setFntFile().
  if (!font_) {
    lines_.clear();
    setContentSize(Size());
    return;
  }
  breakLines(codePoints_, *font_, wrapWidth_, lines_);
  Size size = measureLines(lines_, *font_);
  // With a wrap width the box is that wide even if the lines are shorter, so alignment works
  // against the full width.
  if (wrapWidth_ > 0) size.width = wrapWidth_;
  setContentSize(size);

  const float lineHeight = font_->lineHeight();
  // Each page walks the whole text again, so its quads lie next to each other and can be drawn in
  // one call.
  for (size_t page = 0; page < pages_.size(); ++page) {
    Texture* texture = pages_[page].get();
    if (!texture) continue;
    const float pageW = static_cast<float>(texture->getPixelsWide());
    const float pageH = static_cast<float>(texture->getPixelsHigh());
    PageRun run{localQuads_.size(), 0, pages_[page]};
    for (size_t li = 0; li < lines_.size(); ++li) {
      const TextLine& line = lines_[li];
      const float lineTop = size.height - static_cast<float>(li) * lineHeight;
      float pen = alignLineX(alignment_, size.width, line.width);
      for (size_t i = line.begin; i < line.end; ++i) {
        if (i > line.begin) pen += font_->kerning(codePoints_[i - 1], codePoints_[i]);
        const BitmapGlyph* g = font_->glyph(codePoints_[i]);
        if (!g) continue;
        if (static_cast<size_t>(g->page) == page && g->width > 0 && g->height > 0) {
          Quad quad;
          const float top = lineTop - g->yOffset;
          setQuadCorners(quad, AffineTransform::identity(), Rect(pen + g->xOffset, top - g->height, g->width, g->height));
          setQuadTexCoords(quad, g->x / pageW, g->y / pageH, (g->x + g->width) / pageW, (g->y + g->height) / pageH);
          localQuads_.push_back(quad);
        }
        // The pen moves for glyphs of other pages too; otherwise the runs would disagree about
        // where characters stand.
        pen += g->xAdvance;
      }
    }
    run.count = localQuads_.size() - run.first;
    if (run.count > 0) runs_.push_back(run);
  }
  // draw() writes its world quads at the same indices as the local ones.
  worldQuads_.resize(localQuads_.size());
}

void BitmapLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const uint8_t opacity = getDisplayedOpacity();
  for (const PageRun& run : runs_) {
    // Tint and blend function come from the same flag, read per run since the page pictures may
    // differ.
    const bool premultiplied = run.texture->hasPremultipliedAlpha();
    const Color4B color = premultiplied ? premultipliedTint(color_, opacity) : Color4B(color_, opacity);
    for (size_t i = run.first; i < run.first + run.count; ++i) {
      const Quad& local = localQuads_[i];
      Quad& world = worldQuads_[i];
      toWorld(world.bl, local.bl, nodeToWorld, color);
      toWorld(world.br, local.br, nodeToWorld, color);
      toWorld(world.tl, local.tl, nodeToWorld, color);
      toWorld(world.tr, local.tr, nodeToWorld, color);
    }
    renderer.drawQuads(*run.texture, &worldQuads_[run.first], run.count, BlendFunc::forAlpha(premultiplied));
  }
}

}  // namespace engine
