// The game's process-wide state: the chosen princess, one item number per
// outfit category, the boyfriend's items, routing and hub values, the shared
// make-up paint layers, and the z-order tables of the princess's layers.
// Nothing here is saved; engine thread only.
#pragma once

#include <cstdint>

#include "engine/base/RefVector.h"
#include "engine/sprite/RenderTexture.h"

namespace engine {
class Node;
}  // namespace engine

// Scene routing and hub state.
extern int32_t g_flagModel;          // chosen princess 1..4
extern int32_t g_middleNextScene;    // scene the loading scene opens: 5 spa, 6 make-up, 7 dress-up, 8 show, 9 street
extern float g_streetScrollPos;      // saved street scroll position; -1 none
extern int32_t g_streetSoundFlag;    // street greeting: 0 first visit, then 1 and 2 alternately
extern bool g_flagFirstEnter;        // next street entry skips its duty bubble
extern bool g_flagDutySalonBool;     // the open room was entered from a daily-duty button
extern bool g_flagWinPicShow;        // a won picture is to be presented in the show scene
extern int32_t g_flagShow;           // show stage to open, 1..3
extern int32_t g_boyIsHere;          // 1 while the boyfriend is on the show stage
extern engine::Node* g_modelToShow;  // the show scene's princess node (not owned)
// The six make-up paint layers of the princess's face, shared by the make-up,
// dress-up and show scenes (retained while in the array). The contract:
// - index i holds the paint of one kind (MakeUpSurface) and is shown at
//   z-order RENDER_ZORDER_ARRAY[i] inside the princess's layer;
// - each is a MAKE_UP_SURFACE_WIDTH x MAKE_UP_SURFACE_HEIGHT render texture,
//   anchor (0.5, 0.5) honoured, centred at (MAKE_UP_SURFACE_CENTER_X, _Y) in the make-up
//   room's 768 x 1024 princess space (scenes showing her smaller scale that
//   space), linear filtering, its sprite flipped so that it shows upright;
// - the make-up room creates all six when the array is empty and paints them;
//   the title scene and the make-up room's reset empty it. Readers must accept
//   an empty array and take a surface out of its current parent (without
//   clean-up) before adding it to their own princess.
extern engine::RefVector<engine::RenderTexture> g_makeUpArray;
enum MakeUpSurface {
  MAKE_UP_SHADOW = 0,
  MAKE_UP_UNUSED = 1,
  MAKE_UP_LIPSTICK = 2,
  MAKE_UP_BLUSHER = 3,
  MAKE_UP_MASCARA = 4,
  MAKE_UP_LINER = 5,
  MAKE_UP_SURFACE_COUNT = 6,
};
inline constexpr int MAKE_UP_SURFACE_WIDTH = 484;
inline constexpr int MAKE_UP_SURFACE_HEIGHT = 653;
inline constexpr float MAKE_UP_SURFACE_CENTER_X = 371, MAKE_UP_SURFACE_CENTER_Y = 484.5f;

// Outfit choice: the 1-based item number of each category, 0 = nothing chosen.
extern int32_t g_flagDress, g_flagDressType, g_flagWaist, g_flagPants, g_flagCoat, g_flagTippet, g_flagCorses,
    g_flagGlove, g_flagBracelet, g_flagStockings, g_flagShoe, g_flagProp, g_flagWing, g_flagSparklers, g_flagGuitar,
    g_flagMike, g_flagNecklace, g_flagEarring, g_flagTiara, g_flagHat, g_flagMuffler, g_flagSunglasses, g_flagMask,
    g_flagEye, g_flagHair;

// The boyfriend's outfit, same convention; nothing resets it.
extern int32_t g_flagBoySkin, g_flagBoyClose, g_flagBoyPants, g_flagBoyShoe, g_flagBoyCloak, g_flagBoyEpaulet,
    g_flagBoyCrown, g_flagBoySword;

// z-order inside the princess's layer of make-up paint layer 0..5.
inline constexpr int RENDER_ZORDER_ARRAY[6] = {6, -1, 8, 7, 12, 11};
inline constexpr int MODEL_ZORDER_LASH_DEFAULT = 20;
inline constexpr int MODEL_ZORDER_EYE_BASE = 10;
inline constexpr int MODEL_ZORDER_EYE = 9;
inline constexpr int MODEL_ZORDER_EYE_WHITE = 8;
inline constexpr int MODEL_ZORDER_EYE_LIP = 7;

// The title scene's reset on entry: 21 outfit numbers (tippet, mask, wings,
// sparklers and the boyfriend stay). The make-up layers are emptied by the caller.
void resetOutfitForTitle();
// The start-over confirmation: 22 outfit numbers (hair, eyes and corset stay).
void resetOutfitForStartOver();
// Advances the street greeting when the street exits: 0 or 2 -> 1, other -> 2.
void advanceStreetSoundFlag();
