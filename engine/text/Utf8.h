// Decodes UTF-8 text into code points for the text and bitmap-font labels.
// Malformed bytes become U+FFFD so bad text never stops a label. Any thread.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Replaces `out` with the code points of `text`.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
