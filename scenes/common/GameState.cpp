/*
 * Defines the shared globals that scenes read and write directly, with their start values, and the
 * few functions that change them in groups. The two outfit resets walk a list of flag addresses,
 * and each clears its own selection of categories. A category left out of a list keeps its item
 * number through that reset.
 */
#include "scenes/common/GameState.h"

#include <initializer_list>

int32_t g_flagModel = 1;
// 9 equals SCENE_STREET, so until something else is stored the loading scene leads to the street.
int32_t g_middleNextScene = 9;
float g_streetScrollPos = -1.0f;
int32_t g_streetSoundFlag = 0;
bool g_flagFirstEnter = true;
bool g_flagDutySalonBool = false;
bool g_flagWinPicShow = false;
int32_t g_flagShow = 0;
int32_t g_boyIsHere = 0;
engine::Node* g_modelToShow = nullptr;
engine::RefVector<engine::RenderTexture> g_makeUpArray;

int32_t g_flagDress = 0, g_flagDressType = 0, g_flagWaist = 0, g_flagPants = 0, g_flagCoat = 0, g_flagTippet = 0,
        g_flagCorses = 0, g_flagGlove = 0, g_flagBracelet = 0, g_flagStockings = 0, g_flagShoe = 0, g_flagProp = 0,
        g_flagWing = 0, g_flagSparklers = 0, g_flagGuitar = 0, g_flagMike = 0, g_flagNecklace = 0, g_flagEarring = 0,
        g_flagTiara = 0, g_flagHat = 0, g_flagMuffler = 0, g_flagSunglasses = 0, g_flagMask = 0, g_flagEye = 0,
        g_flagHair = 0;

int32_t g_flagBoySkin = 0, g_flagBoyClose = 0, g_flagBoyPants = 0, g_flagBoyShoe = 0, g_flagBoyCloak = 0,
        g_flagBoyEpaulet = 0, g_flagBoyCrown = 0, g_flagBoySword = 0;

void resetOutfitForTitle() {
  // The list holds addresses, so writing through flag clears the globals themselves and not
  // copies.
  for (int32_t* flag : {&g_flagWaist, &g_flagPants, &g_flagMike, &g_flagGuitar, &g_flagEarring, &g_flagSunglasses,
                        &g_flagNecklace, &g_flagTiara, &g_flagStockings, &g_flagBracelet, &g_flagHair, &g_flagEye,
                        &g_flagDress, &g_flagDressType, &g_flagCoat, &g_flagProp, &g_flagShoe, &g_flagGlove,
                        &g_flagHat, &g_flagMuffler, &g_flagCorses}) {
    *flag = 0;
  }
}

void resetOutfitForStartOver() {
  for (int32_t* flag : {&g_flagDress, &g_flagPants, &g_flagWaist, &g_flagSunglasses, &g_flagGuitar, &g_flagMike,
                        &g_flagEarring, &g_flagNecklace, &g_flagTiara, &g_flagStockings, &g_flagProp, &g_flagWing,
                        &g_flagSparklers, &g_flagBracelet, &g_flagDressType, &g_flagCoat, &g_flagShoe, &g_flagHat,
                        &g_flagMuffler, &g_flagGlove, &g_flagTippet, &g_flagMask}) {
    *flag = 0;
  }
}

// Starting from 0, successive calls give 1, 2, 1, 2; the 0 of a first visit does not come back.
void advanceStreetSoundFlag() { g_streetSoundFlag = (g_streetSoundFlag == 0 || g_streetSoundFlag == 2) ? 1 : 2; }
