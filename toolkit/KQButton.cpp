/*
 * Builds a sprite button whose text label is made only when needed. The title setters all go
 * through getTitleControl, so they can be called in any order, and the first one creates the label
 * as a centred child.
 */
#include "toolkit/KQButton.h"

// Read by the member initialisers, so a change reaches only buttons constructed afterwards.
int KQButton::s_defaultClickEffect = 0;
const char* KQButton::s_defaultClickSound = "button";

namespace {
constexpr const char* kTitleFont = "Arial";
constexpr float kTitleFontSize = 20;
}  // namespace

KQButton* KQButton::create() { return engine::createDefault<KQButton>(); }

KQButton* KQButton::create(const std::string& file) {
  return engine::createWith<KQButton>([&](KQButton& b) { return b.initWithFile(file); });
}

engine::TextLabel* KQButton::getTitleControl() {
  if (!title_) {
    title_ = engine::TextLabel::create("", kTitleFont, kTitleFontSize);
    if (!title_) return nullptr;
    title_->setAnchorPoint({0.5f, 0.5f});
    // The size is read once, here: a 120 x 40 button puts the label at (60, 20), and a later
    // resize does not move it.
    const engine::Size& size = getContentSize();
    title_->setPosition(size.width / 2, size.height / 2);
    addChild(title_.get());
  }
  return title_.get();
}

void KQButton::setTitle(const char* text) {
  engine::TextLabel* label = getTitleControl();
  if (!label) return;
  // Null hides the label but keeps its old text.
  label->setVisible(text != nullptr);
  if (text) label->setString(text);
}

void KQButton::setTitleFont(const std::string& fontName) {
  if (engine::TextLabel* label = getTitleControl()) label->setFontName(fontName);
}

void KQButton::setTitleColor(const engine::Color3B& color) {
  if (engine::TextLabel* label = getTitleControl()) label->setColor(color);
}

void KQButton::setTitleFontSize(float size) {
  if (engine::TextLabel* label = getTitleControl()) label->setFontSize(size);
}
