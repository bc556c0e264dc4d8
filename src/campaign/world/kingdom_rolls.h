#pragma once

#include "campaign/world/world.h"

namespace campaign {

// The holders of a kingdom's offices, or -1 when the post is empty, the slot
// holds no general or k is not a kingdom 0..39.
int LordOf(const World& world, int k);
int StrategistOf(const World& world, int k);
int DomesticOfficerOf(const World& world, int k);
int DiplomatOf(const World& world, int k);

// The general in member slot `slot` of k, or -1.
int MemberAt(const World& world, int k, int slot);

// The envoy or leader a kingdom sends when it names no one: the member in
// slot Random(10), else the strategist, else the lord.
int RandomSlotEnvoy(const World& world, int k);

// The rolls that the computer kingdoms and the player's commands share. Each
// takes its draws from engine::Random in the order written in its body.

// A free general found by k's search, or -1; g is the searcher or -1.
int SearchRoll(World& world, int k, int g);
// How far officer g raises the barrier of province p / the power of p.
int BarrierAmount(World& world, int k, int g, int p);
int InvestAmount(World& world, int k, int g, int p);
// 1 when leader g of kingdom a plunders kingdom b: *good and *amount say what.
int PlunderRoll(const World& world, int g, int a, int b, int* good, int* amount);
// 1 when envoy g of a wins kingdom c as an ally / as a vassal.
int AllianceRoll(const World& world, int a, int g, int c);
int VassalRoll(const World& world, int a, int g, int c);
// 1 when envoy g of a wins general c of kingdom r over.
int PersuadeRoll(const World& world, int a, int g, int r, int c);

}  // namespace campaign
