#pragma once

// Saving and loading as the player does it: the save window, then the
// file. Shared by the map's right-button menu and the title's load item.

#include <functional>

namespace campaign {

class MapScene;

// The outcome of loading a slot: on a new map scene, nothing there to read
// (missing, shorter than block A, no slot), or refused for a value out of
// range (the player was told).
enum class SlotLoad { kLoaded, kUnreadable, kRefused };

// Reads and checks slot s; when it holds a game, leave() lets the current
// scene go (music, fade, its Leave) and a new map scene restores the image
// inside ChangeScene, while the image still lives here.
SlotLoad LoadGameSlot(int slot, bool hash_variant, const std::function<void()>& leave);

// The save window over the map in the mode asked for, then the save or the
// load: 1 when nothing went wrong (a cancelled window too), 0 on a failure.
// A failed save tells the player and leaves the old file whole; a refused
// load tells him and leaves the game running.
int SaveOrLoadGame(MapScene& scene, bool load);

}  // namespace campaign
