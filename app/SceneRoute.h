// How the game's scenes hand over to one another: a 0.5-s fade to the next
// scene, directly or, on low-performance devices, through the loading scene
// Middle, which opens the scene numbered by g_middleNextScene.
#pragma once

namespace engine {
class Scene;
}

// Scene numbers the loading scene knows.
enum SceneNumber { SCENE_SPA = 5, SCENE_MAKE_UP = 6, SCENE_DRESS_UP = 7, SCENE_SHOW = 8, SCENE_STREET = 9 };

using SceneFactory = engine::Scene* (*)();

// Every scene change of the game lasts this long.
inline constexpr float SCENE_FADE_SECONDS = 0.5f;

// Scenes register their factory under their number as they are built in;
// null (the default) means the scene does not exist yet.
void registerSceneFactory(int number, SceneFactory factory);
SceneFactory sceneFactory(int number);

// Drops every texture no node holds any more; with `operation` the step is
// logged as "<operation>: removeUnusedTextures...".
void purgeUnusedTextures(const char* operation);

// Opens scene `number`: directly, or on a low-performance device through the
// loading scene after setting g_middleNextScene. A scene that does not exist
// yet leaves the player on the loading picture (low-performance) or where
// they are (logged).
void gotoScene(int number);
// The street, with g_middleNextScene set to it first, so the loading scene
// always opens the street.
void gotoStreet();
