/*
 * Checks which global outfit flags the two resets clear and which they leave, and the order in
 * which the street sound flag steps from visit to visit. Both reset tests first fill the flags
 * with non-zero numbers, so a zero afterwards can only come from the reset. The flags are globals
 * that outlive a test, so the tests set them before reading.
 */
#include <gtest/gtest.h>

#include "scenes/common/GameState.h"

namespace {

// Every outfit category set to a recognisable non-zero number.
void dressEverything() {
  // Counting starts at 1 because the tests read 0 as cleared.
  int n = 1;
  for (int32_t* flag : {&g_flagDress, &g_flagDressType, &g_flagWaist, &g_flagPants, &g_flagCoat, &g_flagTippet,
                        &g_flagCorses, &g_flagGlove, &g_flagBracelet, &g_flagStockings, &g_flagShoe, &g_flagProp,
                        &g_flagWing, &g_flagSparklers, &g_flagGuitar, &g_flagMike, &g_flagNecklace, &g_flagEarring,
                        &g_flagTiara, &g_flagHat, &g_flagMuffler, &g_flagSunglasses, &g_flagMask, &g_flagEye,
                        &g_flagHair, &g_flagBoySkin}) {
    *flag = n++;
  }
}

TEST(GameState, TitleResetKeepsTippetMaskWingsSparklersAndTheBoyfriend) {
  dressEverything();
  resetOutfitForTitle();
  // These 21 flags and the five checked below add up to the 26 that dressEverything fills.
  for (int32_t flag : {g_flagWaist, g_flagPants, g_flagMike, g_flagGuitar, g_flagEarring, g_flagSunglasses,
                       g_flagNecklace, g_flagTiara, g_flagStockings, g_flagBracelet, g_flagHair, g_flagEye,
                       g_flagDress, g_flagDressType, g_flagCoat, g_flagProp, g_flagShoe, g_flagGlove, g_flagHat,
                       g_flagMuffler, g_flagCorses}) {
    EXPECT_EQ(flag, 0);
  }
  for (int32_t flag : {g_flagTippet, g_flagMask, g_flagWing, g_flagSparklers, g_flagBoySkin}) EXPECT_NE(flag, 0);
}

TEST(GameState, StartOverKeepsHairEyesAndCorset) {
  dressEverything();
  resetOutfitForStartOver();
  for (int32_t flag : {g_flagDress, g_flagPants, g_flagWaist, g_flagSunglasses, g_flagGuitar, g_flagMike,
                       g_flagEarring, g_flagNecklace, g_flagTiara, g_flagStockings, g_flagProp, g_flagWing,
                       g_flagSparklers, g_flagBracelet, g_flagDressType, g_flagCoat, g_flagShoe, g_flagHat,
                       g_flagMuffler, g_flagGlove, g_flagTippet, g_flagMask}) {
    EXPECT_EQ(flag, 0);
  }
  for (int32_t flag : {g_flagHair, g_flagEye, g_flagCorses}) EXPECT_NE(flag, 0);
}

TEST(GameState, StreetGreetingsAlternateAfterTheFirstVisit) {
  g_streetSoundFlag = 0;  // a princess was just chosen
  std::vector<int> heard;
  for (int visit = 0; visit < 4; ++visit) {
    heard.push_back(g_streetSoundFlag);
    advanceStreetSoundFlag();
  }
  // After 2 the flag goes back to 1, not 0, so the value 0 is met on the first visit only.
  EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 1}));
  g_streetSoundFlag = 0;
}

}  // namespace
