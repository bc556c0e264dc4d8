/*
 * Small lookups shared by the computer turns: who stands in which slot or office, where a slot is
 * free, what a kingdom or province is called. Absence comes back as -1 or an empty name, not as an
 * error. Code that reorders member slots does so between NoteOffices and RestoreOffices, because
 * offices are stored as slot numbers and would otherwise point at the wrong general.
 */
#include "campaign/computer/army_helpers.h"

#include "campaign/world/kingdom_rolls.h"
#include "engine/random.h"

namespace campaign::computer_detail {

Offices NoteOffices(const World& w, int k) {
  return Offices{{LordOf(w, k), StrategistOf(w, k), DomesticOfficerOf(w, k), DiplomatOf(w, k)}};
}

void RestoreOffices(World& w, int k, const Offices& o) {
  Kingdom& kd = w.KingdomTable[k];
  int16_t* fields[4] = {&kd.lordSlot, &kd.strategistSlot, &kd.domesticSlot, &kd.diplomatSlot};
  for (int i = 0; i < 4; ++i) {
    // A post noted as empty keeps its stored slot number.
    if (o.holders[i] < 0) continue;
    for (int s = 0; s < kMemberSlots; ++s) {
      if (kd.members[s] == o.holders[i]) *fields[i] = static_cast<int16_t>(s);
    }
  }
}

// The caller's array needs room for kMemberSlots entries.
int Members(const World& w, int k, int* out) {
  int n = 0;
  for (int s = 0; s < kMemberSlots; ++s) {
    if (MemberAt(w, k, s) >= 0) out[n++] = s;
  }
  return n;
}

int FirstEmptySlot(const World& w, int k) {
  for (int s = 0; s < kMemberSlots; ++s) {
    if (MemberAt(w, k, s) < 0) return s;
  }
  return -1;
}

std::string KingdomName(const World& w, int k) {
  const Kingdom* kd = FindKingdom(w, k);
  return kd ? std::string(kd->name) : std::string();
}

std::string ProvinceName(const World& w, int p) {
  const Province* pr = FindProvince(w, p);
  return pr ? std::string(pr->name) : std::string();
}

int SafeRandom(int n) { return n > 0 ? engine::Random(n) : 0; }

}  // namespace campaign::computer_detail
