/*
 * Answers questions about special moves by joining constant tables with a general's record;
 * nothing here changes the world. Effects take two steps, from the move's record to its parameter
 * row and then to a column of that row. Move numbers outside 1..126 get a neutral answer instead
 * of indexing a table.
 */
#include "campaign/world/moves.h"

namespace campaign {

const MoveParams& GetMoveParams(int move) {
  return SpecialMoveTable[IsMoveNumber(move) ? move : 0];
}

int MoveEffectValue(int row, int column) {
  // Move 126 names row 99, which the table does not have.
  if (row < 0 || row >= kMoveEffectRows || column < 0 || column >= kMoveEffectColumns) return 0;
  return MoveEffectTable[row][column];
}

int MoveActsOnOwnArmy(int move) {
  if (!IsMoveNumber(move)) return 0;
  return MoveEffectValue(SpecialMoveTable[move].paramRow, kEffectOwnArmy) != 0 ? 1 : 0;
}

int MoveRestoresSoldiers(int move) {
  if (!IsMoveNumber(move)) return 0;
  return MoveEffectValue(SpecialMoveTable[move].paramRow, kEffectRestores) != 0 ? 1 : 0;
}

int MoveRestrictedRounds(int move) {
  if (!IsMoveNumber(move)) return 0;
  return MoveEffectValue(SpecialMoveTable[move].paramRow, kEffectRestrictedRounds);
}

// The order of tests decides which reason is reported: a locked move in bad weather gives
// kMoveBadWeather. With two unlocked moves, slots 0 and 1 pass the last test and slot 2 is locked.
int GetMoveStatus(const World& world, int general, int slot, int weather, int terrain) {
  if (!IsGeneralNumber(general) || slot < 0 || slot > 2) return kMoveNone;
  const General& g = world.GeneralTable[general];
  int move = g.moves[slot];
  if (!IsMoveNumber(move)) return kMoveNone;
  const MoveParams& m = SpecialMoveTable[move];
  if (weather < 0 || weather >= kClimateCount || m.climates[weather] == 0) return kMoveBadWeather;
  if (terrain < 0 || terrain >= kTerrainCount || m.terrains[terrain] == 0) return kMoveBadTerrain;
  if (slot >= g.unlockedMoves) return kMoveLocked;
  return kMoveUsable;
}

int GetMoveMovie(int move, int general) {
  if (!IsMoveNumber(move) || general == kMovieNeverGeneral) return kNoMovie;
  return SpecialMoveTable[move].movie;
}

int GetMoveVoice(int move, int general) {
  if (!IsMoveNumber(move) || !IsGeneralNumber(general)) return kNoVoice;
  int column = GeneralVoiceTable[general];
  // kVoiceNone (9) ends here, since it is no column of voices.
  if (column < 0 || column >= 5) return kNoVoice;
  return SpecialMoveTable[move].voices[column];
}

int GetMoveVoiceSound(int move, int general, int* voice) {
  if (!IsMoveNumber(move)) return kVoiceSilent;
  int v = GetMoveVoice(move, general);
  // kNoVoice fails this range as well. *voice is written only on this path, so otherwise the
  // caller's value stays.
  if (v >= 0 && v < 130) {
    if (voice != nullptr) *voice = v;
    return kVoiceFile;
  }
  // kNoMovie is 99 and so counts as 50 or more. The table is read directly, so the general whose
  // movies never play gets no special treatment here.
  return SpecialMoveTable[move].movie >= 50 ? kVoiceFallback : kVoiceSilent;
}

}  // namespace campaign
