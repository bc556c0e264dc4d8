#pragma once

// Registers the constructors of the scenes that one subsystem hands over to
// another, so that the libraries need not include each other.
void RegisterGameScenes();
