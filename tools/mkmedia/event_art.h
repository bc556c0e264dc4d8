#pragma once

// Scenes for the event, command and battle event pictures: what each event
// shows, drawn from shapes, with no writing on them.

#include "mkmedia/canvas.h"

namespace mkmedia {

// A month or story event of kind n over the whole canvas.
void PaintEventScene(Canvas& c, int n);
// Command picture n (search, barrier, investment, alliance, ...).
void PaintCommandScene(Canvas& c, int n);
// Battle event picture n: battles, castles, people and landscapes in turn.
void PaintBattleEventScene(Canvas& c, int n);

}  // namespace mkmedia
