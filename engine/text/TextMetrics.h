// What line layout needs to know of a font: advances, kerning and the line
// height, in points. Implemented by the FreeType face at one size and by
// bitmap fonts; tests supply fixed metrics. Engine thread only.
#pragma once

namespace engine {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // How far the pen moves after drawing `cp`.
  virtual float advance(char32_t cp) const = 0;
  // Extra pen movement between two neighbouring code points (usually <= 0).
  virtual float kerning(char32_t /*left*/, char32_t /*right*/) const { return 0; }
  // Distance between the tops of consecutive lines.
  virtual float lineHeight() const = 0;
};

}  // namespace engine
