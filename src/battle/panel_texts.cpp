/*
 * Writes the fixed words of the status panel and the values that belong to them, over whatever
 * picture is already on the surface. The title and the terrain and weather column come first, then
 * names and labels for both sides, then the values in white. Colours are set once for a group of
 * texts, so moving a line between groups changes its colour.
 */
#include "battle/panel_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "campaign/texts/world_texts.h"
#include "campaign/world/queries.h"
#include "engine/text/text_helpers.h"

namespace battle {
namespace {

// A missing name becomes an empty string, so the length can be taken without a further test.
const char* NameOf(const char* name) { return name ? name : ""; }

// Two-character names, one character (two bytes) a place.
void TwoPlaces(platform::DrawContext& dc, const char* name, int y) {
  name = NameOf(name);
  const int len = static_cast<int>(std::strlen(name));
  // A name of four bytes puts bytes 0 and 1 at x 294 and bytes 2 and 3 at x 326. A name of two
  // bytes fills the first place alone, and whatever follows the fourth byte is not drawn.
  engine::TextOutShadow(dc, 294, y, name, std::min(len, 2));
  if (len > 2) engine::TextOutShadow(dc, 326, y, name + 2, std::min(len - 2, 2));
}

}  // namespace

void DrawPanelTexts(platform::DrawContext& dc, const campaign::World& w, int terrain, int weather,
                    int opponentKingdom, int opponentGeneral, int playerKingdom, int playerGeneral) {
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  const unsigned centred = platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine;
  dc.SetTextColor(platform::Rgb(224, 201, 133));
  engine::DrawShadowText(dc, "전투력", -1, {289, 13, 350, 29}, centred);
  dc.SetTextColor(platform::Rgb(208, 255, 186));
  engine::TextOutShadow(dc, 302, 47, "지형", -1);
  engine::TextOutShadow(dc, 302, 91, "기후", -1);
  dc.SetTextColor(platform::Rgb(224, 201, 133));
  // A number outside the name table draws an empty name rather than reading past the table.
  TwoPlaces(dc, terrain >= 0 && terrain < campaign::kTerrainCount ? campaign::TerrainNames[terrain] : "", 67);
  TwoPlaces(dc, weather >= 0 && weather < campaign::kClimateCount ? campaign::ClimateNames[weather] : "", 113);

  // Index 0 is the opponent and 1 the player in ks, gs, xs and kPanelValueX alike, so the four
  // must keep the same order.
  const campaign::Kingdom* ks[2] = {campaign::FindKingdom(w, opponentKingdom), campaign::FindKingdom(w, playerKingdom)};
  const campaign::General* gs[2] = {campaign::FindGeneral(w, opponentGeneral), campaign::FindGeneral(w, playerGeneral)};
  const int xs[2] = {99, 382};
  dc.SetTextColor(platform::Rgb(213, 255, 251));
  for (int side = 0; side < 2; ++side) {
    const int x = xs[side];
    engine::TextOutShadow(dc, x, 51, ks[side] ? ks[side]->name : "", -1);
    engine::TextOutShadow(dc, x, 67, gs[side] ? gs[side]->name : "", -1);
    engine::TextOutShadow(dc, x, 83, "종족", -1);
    engine::TextOutShadow(dc, x, 99, "병력", -1);
    engine::TextOutShadow(dc, x, 115, "사기", -1);
  }
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  for (int side = 0; side < 2; ++side) {
    const campaign::General* g = gs[side];
    // Without a general the side keeps its labels, drawn above, and shows no values.
    if (!g) continue;
    // A race has its name in a general's record, so the race number is first turned into that
    // general's number.
    const campaign::General* race = campaign::FindGeneral(w, campaign::RaceGeneral(g->race));
    engine::TextOutShadow(dc, kPanelValueX[side], 83, race ? race->name : "", -1);
    char morale[16];
    std::snprintf(morale, sizeof morale, "%d", g->morale);
    engine::TextOutShadow(dc, kPanelValueX[side], 115, morale, -1);
  }
}

}  // namespace battle
