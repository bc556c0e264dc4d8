#pragma once

#include "campaign/world/world.h"

namespace campaign {

// What stops the player's envoy before he sets out: the diplomacy phrase he
// answers with, or 0 when nothing does.
inline constexpr int kPhraseAlreadyTied = 6;
inline constexpr int kPhraseTooManyTies = 7;
inline constexpr int kPhraseTooManyVassals = 14;
inline constexpr int kPhraseOthersVassal = 15;
// Vassalage asked by a kingdom that is a vassal itself: a page of its own.
inline constexpr int kRefusedAsVassal = -1;

int AllianceRefusal(const World& world, int player, int k);
int VassalageRefusal(const World& world, int player, int k);

// The first kingdom towards which k's relation byte says overlord, or -1.
int OverlordOf(const World& world, int k);

// Both kingdoms become allies.
void MakeAlliance(World& world, int a, int b);
// k becomes the player's vassal: any live kingdom holding k as its vassal
// lets go first, and the new tie overwrites whatever stood between the two.
void MakeVassal(World& world, int player, int k);
// The player leaves its overlord o.
void MakeIndependent(World& world, int player, int o);

// General in slot s of kingdom k joins the player's first free slot; k's
// gap closes. Returns the slot he took, or -1 when there is none.
int TakeOverMember(World& world, int player, int k, int slot);

}  // namespace campaign
