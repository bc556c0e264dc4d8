// The special moves' pictures, from the effects' catalogue, and the
// battlefields the weather effects flash through.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "battle/field/field_media.h"
#include "effects/effect_media.h"
#include "mkmedia/battle/field_art.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/effects/effect_pictures.h"
#include "mkmedia/manifest.h"

namespace mkmedia {

// Appends entries whose callbacks draw and encode only when they are run; nothing is painted here
// except the lookup of painters.
void AddEffectMedia(std::vector<MediaEntry>* out) {
  namespace em = effects::media;
  const std::string magic = "Data2\\Bitmap2\\Attack\\Magic\\";
  const char* who = "special-move effects";
  for (const em::MagicPicture& p : em::kMagicPictures) {
    MagicPainter paint = SpritePainter(p.name);
    // Sprites are asked first, so a name in both tables would get the sprite painter.
    if (!paint) paint = FigurePainter(p.name);
    // A catalogue name without a painter stops the build of the list at once, rather than leaving
    // a null pointer to be called later.
    if (!paint) throw std::logic_error(std::string("no painter for effect picture ") + p.name);
    // The callback holds copies of p and paint, since it outlives this loop turn.
    out->push_back({magic + p.name + ".BMP", Reader::kPicture, false, who,
                    [p, paint](bool substitute) { return EncodeBmp(paint(p), {24, substitute}); }});
  }
  for (int i = 0; i < em::kWhirlPictures; ++i)
    for (bool sand : {false, true}) {
      // The plain piece and its sand twin share a letter; the sand one adds "a".
      const std::string name = std::string("23") + em::kWhirlLetters[i] + (sand ? "a" : "");
      out->push_back({magic + name + ".BMP", Reader::kPicture, false, who,
                      [i, sand](bool substitute) { return EncodeBmp(WhirlPiece(i, sand), {24, substitute}); }});
    }
  namespace fm = battle::field_media;
  for (int t = 0; t < fm::kTerrains; ++t) {
    char name[64];
    std::snprintf(name, sizeof name, fm::kBattlefieldFormat, t, em::kFlashBattlefieldLetter);
    // Only t is captured; the name buffer is copied into a string before it goes out of scope.
    out->push_back({std::string("Data2\\Bitmap2\\") + name, Reader::kPicture, false, "weather effects",
                    [t](bool substitute) { return EncodeBmp(Battlefield(t, em::kFlashBattlefieldLetter), {0, substitute}); }});
  }
}

}  // namespace mkmedia
