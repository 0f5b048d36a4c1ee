// The game's scene registry: every scene number and the factory that builds it.
#pragma once

// Registers the title, the loading scene and every room (idempotent).
void registerGameScenes();
