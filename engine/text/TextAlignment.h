// Horizontal and vertical alignment of text inside a label's box, in the
// numeric order the layouts use (0 left/top, 1 centre, 2 right/bottom).
// Plain values, any thread.
#pragma once

namespace engine {

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

}  // namespace engine
