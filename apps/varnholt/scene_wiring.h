#pragma once

// Registers the constructors of the scenes that one subsystem hands over to
// another, so that the libraries need not include each other.
void RegisterGameScenes();

// Until the opening, title and kingdom selection exist, the program's first
// scene begins a new game for this kingdom (0..39) on the map.
void RegisterNewGameShortcut(int kingdom, int difficulty);

// The kingdom the program starts as: $VARNHOLT_KINGDOM when it names one
// (0..39), else 0.
int ShortcutKingdomFromEnvironment();
