#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte opens and the payload bits it carries;
// length 0 for a byte that cannot start a sequence.
int sequenceLength(uint8_t lead, char32_t& bits) {
  if (lead < 0x80) { bits = lead; return 1; }
  if ((lead & 0xE0) == 0xC0) { bits = lead & 0x1F; return 2; }
  if ((lead & 0xF0) == 0xE0) { bits = lead & 0x0F; return 3; }
  if ((lead & 0xF8) == 0xF0) { bits = lead & 0x07; return 4; }
  return 0;
}

}  // namespace

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const int length = sequenceLength(static_cast<uint8_t>(text[i]), cp);
    // Take continuation bytes while they come; a short or broken sequence
    // becomes one replacement and decoding resumes at the byte that broke it,
    // so a stray byte never swallows the valid text after it.
    int taken = 1;
    while (length > 0 && taken < length && i + taken < text.size() &&
           isContinuation(static_cast<uint8_t>(text[i + taken]))) {
      cp = (cp << 6) | (static_cast<uint8_t>(text[i + taken]) & 0x3F);
      ++taken;
    }
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool complete = length > 0 && taken == length;
    if (!complete || cp < MIN_FOR_LENGTH[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(REPLACEMENT);
    } else {
      out.push_back(cp);
    }
    i += taken;
  }
}

}  // namespace engine
