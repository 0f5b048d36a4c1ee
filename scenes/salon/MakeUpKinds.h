// The kinds of painted make-up of the make-up table and how each is painted:
// the persistent surface it lands on, the full-face source picture revealed
// under the applier's tip, the pen and the applier's pose. Pure data and
// arithmetic on the page and item tag, shared by the room's painting code and
// its tests.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Geometry.h"

enum class MakeUpKind { None, Liner, Shadow, Mascara, Blusher, Lipstick };
inline constexpr int MAKE_UP_KIND_COUNT = 6;  // None included, so a kind indexes arrays

struct MakeUpKindDef {
  int surface;                 // index into g_makeUpArray
  const char* sourceFolder;    // numbered full-face pictures of this make-up
  engine::Vec2 sourcePosition; // in the model layer's design space
  float sourceScale;
  uint8_t sourceOpacity;
  float menuPenSize;           // pen scale of a stroke begun by dragging the applier out of the menu
  float touchPenSize;          // pen scale of a stroke begun by touching the face
  engine::Vec2 canvasOffset;   // from the finger to where the paint lands
  float applierTurn;           // the applier's rotation while it paints
  engine::Vec2 applierOffset;  // from the finger to the applier's position
  int cloneZOrder;             // depth of the floating applier in the room
};

// The kind painted by item `tag` of tool page `page` (0-based); None for
// pages and items that do not paint.
MakeUpKind makeUpKindOf(int page, int tag);
// The kind's definition; null for None.
const MakeUpKindDef* makeUpKindDef(MakeUpKind kind);
// The canvas offset of the kind on this page (the two blusher pages differ).
engine::Vec2 makeUpCanvasOffset(MakeUpKind kind, int page);

// The colour state the liner, shadow and mascara pictures depend on.
struct MakeUpColours {
  int liner = 0;   // 0-based liner colour
  int shadow = 0;  // 0-based shadow colour
  int lash = 1;    // 1-based mascara colour
};
// The number of the source picture painted by item `tag` of page `page`.
int makeUpSourceNumber(MakeUpKind kind, int page, int tag, const MakeUpColours& colours);
// The source picture's file, "" for None.
std::string makeUpSourceFile(MakeUpKind kind, int page, int tag, const MakeUpColours& colours);
