#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "campaign/map/map_scene.h"

// Steps every player's command takes: the answer panel, pages, phrases and
// the selection of one of the player's generals.
namespace campaign::command_steps {

// The map, the message window and the panel onto the screen.
void Redraw(MapScene& s);
// The command panel with these buttons (text, code); the page timer stops.
void SetPanel(MapScene& s, std::initializer_list<std::pair<const char*, int>> buttons);
// The panel emptied, a hint and a face (-1 none), redrawn.
void Ask(MapScene& s, const std::string& hint, int face);

// Queues page i of the pages being built.
void Page(MapScene& s, int i, int face, const std::string& text, MapPicture picture = nullptr);
// Starts the pages 0..count-1 with their continuation code.
void StartPages(MapScene& s, int count, int continuation);
// One page on its own.
void OnePage(MapScene& s, int face, const std::string& text, int continuation, MapPicture picture = nullptr);

MapPicture CommandPicture(int number);
void PlaySound(int slot);

// A phrase of table in general g's phrase row (row 0 for an unknown g).
std::string Phrase(const World& world, int table, int entry, int g);
std::string NameOf(const World& world, int g);
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs the general selection window over kingdom k with these enabled flags
// (null: all) until a slot with a general 0..219 is chosen: the slot, or -1
// when it was cancelled, or -2 when the window could not be made.
int ChooseMember(MapScene& s, int k, const int* enabled);

}  // namespace campaign::command_steps
