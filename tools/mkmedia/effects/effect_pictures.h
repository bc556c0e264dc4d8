#pragma once

// The special moves' pictures, drawn procedurally at the sizes and cell
// layouts of the effects' catalogue.

#include <string_view>

#include "effects/effect_media.h"
#include "mkmedia/canvas.h"

namespace mkmedia {

using MagicPainter = Canvas (*)(const effects::media::MagicPicture&);

// Fire, light, ice and magic: bursts, flames, rings, sparkles, bolts,
// sigils (effects/effect_sprites.cpp). Null for a name it does not draw.
MagicPainter SpritePainter(std::string_view name);
// Figures: portraits, riders, the dragon, beasts, insects, meteors
// (effects/effect_figures.cpp). Null for a name it does not draw.
MagicPainter FigurePainter(std::string_view name);

// Whirlwind piece i (0 bottom .. 8 top), four frames stacked; sand for the
// sandstorm variant.
Canvas WhirlPiece(int i, bool sand);

}  // namespace mkmedia
