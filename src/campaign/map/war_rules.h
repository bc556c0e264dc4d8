#pragma once

#include <string>

#include "campaign/map/map_state.h"
#include "campaign/world/world.h"

// The rules of plunder, attack, the war's hand-over and the prisoners that
// need no screen. The map scene calls them; tests call them directly.
namespace campaign {

// What the attack command makes of a clicked province.
enum class AttackKind {
  kRefused,       // not a province
  kOwnerless,     // a candidate nobody holds: taken at once
  kNotCandidate,  // "전투는 불가능합니다"
  kOverlord,      // the player's overlord: war phrase 11, pick again
  kAlly,          // war phrase 10
  kVassal,        // war phrase 4
  kOpen,          // no relation: war phrase 16
};

// p is 0..39, not the player's, and among the command's candidates.
bool IsAttackTargetIn(const World& world, const CommandState& commands, int p);
AttackKind ClassifyAttack(const World& world, const CommandState& commands, int p);
// The war phrase the advisor asks with; -1 for the kinds that ask nothing.
int AttackPhrase(AttackKind kind);

// An attack on an ally or a vassal breaks the treaty: relations cleared both
// ways, a vassal made independent, and the growth of a broken treaty.
void BreakTreaty(World& world, int player, int target);

// Moves up to amount of good from target to player; the player's holding
// stops at 999. Returns what was taken.
int PlunderTransfer(World& world, int player, int target, int good, int amount);
// A failed plunder on the advanced difficulty costs the general 2 +
// Random(2) morale, never below 0; nothing (and no draw) on the beginner's.
void PlunderFailureMorale(World& world, int g);

// The record a war starts with. Acted flags, turn order and month state come
// from the map; a kingdom outside 0..41 gives false and no record.
bool MakeHandover(int mode, int opponent, int province, const CommandState& commands, const CycleState& cycle,
                  BattleHandover* out);
WarOpening MakeOpening(const World& world, int opponent, int province, int leading);

// The month state a war's record carries back, clamped to what a map can
// hold against a damaged save.
void RestoreFromHandover(const BattleHandover& h, CommandState& commands, CycleState& cycle);

// The story event for the player's province count, -1 none.
int GetEventNumber(const World& world, int provinces);

// The final battle the conquest of the last province leads to.
struct FinalBattlePlan {
  int event = -1;  // -1: none
  int army = -1;
};
FinalBattlePlan FinalBattleFor(const World& world);
// The events after a final battle, -1 none.
int FinalWonEvent(const World& world);
int FinalLostEvent(const World& world, int opponent);
// The ending event of the player's lord, -1 none.
int LordEndingEvent(const World& world);

// The pages an outcome is announced with.
enum OutcomeSpeaker { kNoSpeaker = -1, kLordsPeople = 0, kAdvisorSpeaks = 1 };
struct OutcomePages {
  int count = 0;  // 0: an outcome outside 0..6
  std::string first;             // spoken by the lord's race face
  int second_speaker = kNoSpeaker;
  std::string second;
  int code = 0;
};
OutcomePages OutcomePagesFor(const World& world, int outcome, bool defence, int opponent, int province,
                             int advisor);

// The general who speaks for the lord's people: 192 + the lord's race.
int LordsPeopleFace(const World& world);
std::string GeneralName(const World& world, int g);
std::string KingdomName(const World& world, int k);
std::string ProvinceName(const World& world, int p);

// Prisoners. A slot holds a general when it holds 0..229.
inline constexpr int kAnswerExecute = 1103, kAnswerRelease = 1104, kAnswerAccept = 1105, kAnswerRefuse = 1106,
                     kAnswerPersuade = 1107;
int MembersHeld(const World& world, int k);
// The next prisoner of k, from slot 9 down; his slot is emptied. -1 none.
int TakePrisoner(World& world, int k);
// Whether prisoner g asks to serve. With a full army he cannot, and no draw
// is taken: the offer's test stops at the army's size.
bool PrisonerOffers(const World& world, int g);
// Draws R(11), R(20), then R(5) on the advanced difficulty.
bool PersuasionRoll(const World& world, int g);
// The world's change for an answer to prisoner g. For 1107 the recruit's
// growth comes before PersuasionRoll, whose result is returned; false for
// the other answers.
bool ApplyPrisonerAnswer(World& world, int code, int g);

}  // namespace campaign
