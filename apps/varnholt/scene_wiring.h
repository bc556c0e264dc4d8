#pragma once

// Registers the constructors of the scenes that one subsystem hands over to
// another, so that the libraries need not include each other.
void RegisterGameScenes();

// The play-tests' first scene instead of the opening: a new game for this
// kingdom (0..39) straight on the map.
void RegisterNewGameShortcut(int kingdom, int difficulty);

// The play-tests' first scene: a new game for kingdom a (0..39) whose first
// army fights kingdom b's first army over a province in a field battle.
void RegisterFieldBattleShortcut(int a, int b, int province, int formationA, int formationB, int weather,
                                 int moveA = 0, int moveB = 0);
