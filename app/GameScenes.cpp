/*
 * Fills the table of scene factories in which gotoScene and the loading scene look up their
 * numbers. Only function pointers are stored, so no scene is built here. It has to run before the
 * first lookup, since an unregistered number yields null; launch calls it before the splash is
 * shown.
 */
#include "app/GameScenes.h"

#include "app/Middle.h"
#include "app/Welcome.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/games/Game001.h"
#include "scenes/games/Game002.h"
#include "scenes/games/Game003.h"
#include "scenes/games/Game004.h"
#include "scenes/salon/MakeUp.h"
#include "scenes/salon/Spa.h"
#include "scenes/show/BoyFriend.h"
#include "scenes/show/DressUp.h"
#include "scenes/street/Street.h"
#include "scenes/show/Show.h"

void registerGameScenes() {
  registerSceneFactory(SCENE_TITLE, &Welcome::scene);
  registerSceneFactory(SCENE_LOADING, &Middle::scene);
  registerSceneFactory(SCENE_STREET, &Street::scene);
  registerSceneFactory(SCENE_SPA, &Spa::scene);
  registerSceneFactory(SCENE_MAKE_UP, &MakeUp::scene);
  registerSceneFactory(SCENE_DRESS_UP, &DressUp::scene);
  registerSceneFactory(SCENE_BOYFRIEND, &BoyFriend::scene);
  registerSceneFactory(SCENE_GAME001, &Game001::scene);
  registerSceneFactory(SCENE_GAME002, &Game002::scene);
  registerSceneFactory(SCENE_GAME003, &Game003::scene);
  registerSceneFactory(SCENE_GAME004, &Game004::scene);
  registerSceneFactory(SCENE_SHOW, &Show::scene);
}
