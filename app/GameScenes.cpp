#include "app/GameScenes.h"

#include "app/Middle.h"
#include "app/Welcome.h"
#include "scenes/common/SceneRoute.h"

void registerGameScenes() {
  registerSceneFactory(SCENE_TITLE, &Welcome::scene);
  registerSceneFactory(SCENE_LOADING, &Middle::scene);
}
