// The game's pictures and sounds of the portrait families are there, at the
// layouts these families cut them into.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "effect_fixture.h"
#include "effects/effect_media.h"
#include "effects/pieces/effect_art.h"
#include "engine/picture/bitmap_surface.h"

namespace {

struct Layout {
  const char* name;
  int columns, rows;
  int cellWidth;  // 0: any
};

// Portraits whole; the streak three cells stacked 80 wide (mirrored by 80);
// the scatter shards four cells 32 wide (mirrored by 32); the spells'
// strips 4 or 16 cells side by side; the muster's spark 16 cells.
constexpr Layout kLayouts[] = {
    {"08", 1, 1, 0},   {"08b", 1, 1, 0},  {"08d", 1, 1, 0},  {"19c", 1, 3, 80}, {"18b", 4, 1, 32},
    {"21d", 4, 1, 0},  {"21e", 4, 1, 0},  {"17b", 16, 1, 0}, {"24", 16, 1, 0},  {"05d", 16, 1, 0},
};
constexpr const char* kSounds[] = {"09", "10", "12", "13", "16", "17", "20"};

const effects::media::MagicPicture* Catalogued(const char* name) {
  for (const auto& p : effects::media::kMagicPictures)
    if (std::strcmp(p.name, name) == 0) return &p;
  return nullptr;
}

class PortraitMediaTest : public effects_test::EffectTest {};

TEST_F(PortraitMediaTest, EveryPictureIsThereAtTheLayoutItIsReadAt) {
  for (const Layout& l : kLayouts) {
    const effects::media::MagicPicture* p = Catalogued(l.name);
    ASSERT_NE(p, nullptr) << l.name;
    EXPECT_EQ(p->columns, l.columns) << l.name;
    EXPECT_EQ(p->rows, l.rows) << l.name;
    engine::SurfacePtr s = engine::LoadBitmapSurface(effects::MagicArtPath(l.name));
    ASSERT_NE(s, nullptr) << l.name;
    EXPECT_EQ(s->Width(), p->width) << l.name;
    EXPECT_EQ(s->Height(), p->height) << l.name;
    EXPECT_EQ(s->Width() % l.columns, 0) << l.name;
    EXPECT_GE(s->Height() / l.rows, 3) << l.name << ": cells under 3 px high";
    if (l.cellWidth) {
      EXPECT_EQ(s->Width() / l.columns, l.cellWidth) << l.name;
    }
    if (l.columns == 1 && l.rows == 1) {
      // A portrait fits the field it is centred on.
      EXPECT_LE(s->Width(), scene->clipRect.Width()) << l.name;
      EXPECT_LE(s->Height(), scene->clipRect.Height()) << l.name;
    }
  }
}

TEST_F(PortraitMediaTest, EverySoundOpens) {
  for (const char* name : kSounds) {
    effects::EffectSound s;
    EXPECT_TRUE(s.Open(name)) << name;
    s.Close();
    EXPECT_EQ(s.slot(), -1);
  }
}

}  // namespace
