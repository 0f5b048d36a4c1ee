// How the game's scenes hand over to one another: a 0.5-s fade to the next
// scene, directly or, on low-performance devices, through the loading scene,
// which opens the scene numbered by g_middleNextScene. Every scene is found
// through the registry below, so a room names the scenes it leads to without
// depending on their classes; the application registers them all at launch.
#pragma once

namespace engine {
class Scene;
}

// Scene numbers. 5 to 9 are the ones the loading scene opens through
// g_middleNextScene; the others are reached directly.
enum SceneNumber {
  SCENE_TITLE = 0,
  SCENE_LOADING = 1,
  SCENE_SPA = 5,
  SCENE_MAKE_UP = 6,
  SCENE_DRESS_UP = 7,
  SCENE_SHOW = 8,
  SCENE_STREET = 9,
  SCENE_BOYFRIEND = 10,
  SCENE_GAME001 = 11,
  SCENE_GAME002 = 12,
  SCENE_GAME003 = 13,
  SCENE_GAME004 = 14,
  SCENE_LAST = SCENE_GAME004,
};

using SceneFactory = engine::Scene* (*)();

// Every scene change of the game lasts this long.
inline constexpr float SCENE_FADE_SECONDS = 0.5f;

// Scenes are registered under their number as they are built in; null (the
// default) means the scene does not exist.
void registerSceneFactory(int number, SceneFactory factory);
SceneFactory sceneFactory(int number);
// A new scene of the number, or null (logged) when there is none.
engine::Scene* createScene(int number);

// Drops every texture no node holds any more; with `operation` the step is
// logged as "<operation>: removeUnusedTextures...".
void purgeUnusedTextures(const char* operation);

// Opens scene `number` with the 0.5-s fade, never through the loading scene.
// A scene that does not exist leaves the player where they are (logged).
void showSceneNumber(int number);
// Opens scene `number`: directly, or on a low-performance device through the
// loading scene after setting g_middleNextScene. A scene that does not exist
// leaves the player on the loading picture (low-performance) or where they
// are (logged).
void gotoScene(int number);
// The street, with g_middleNextScene set to it first, so the loading scene
// always opens the street.
void gotoStreet();
