/*
 * Runs the step that follows a closed run of message pages. DispatchContinuation finds the code's
 * row in a constant table and calls its handler on the scene, which moves on by setting MapMode,
 * opening a question or selection, or continuing a war, levy or diplomacy turn. The handlers keep
 * no state: they branch on scene fields such as ReselectFlag, FoundGeneral and WarOutcome, which
 * must be set before the dispatch. A handler that gives up the page picture does so before it
 * starts the next step.
 */
#include "campaign/map/continuation_codes.h"

#include <algorithm>
#include <array>

#include "campaign/map/map_scene.h"
#include "engine/sound/sound_slots.h"

namespace campaign {
namespace {

constexpr int kSelectProvince = 0;
constexpr int kSelectKingdom = 1;

// The pieces the table's rows are made of: "release" lets go of the page
// picture, "the cycle" hands the map back to the running month.
void Release(MapScene& s) { s.ReleasePagePicture(); }
void Cycle(MapScene& s) { s.MapMode = kMapMonthRunning; }
void Menu(MapScene& s) { s.EnterCommandMode(0); }

void ToCommandMenu(MapScene& s, int) { Menu(s); }
void ReleaseToCommandMenu(MapScene& s, int) {
  Release(s);
  Menu(s);
}
void LostLastProvince(MapScene& s, int) {
  Release(s);
  s.GameOver();
}
void PersonnelPages(MapScene& s, int) {
  s.MapMode = kMapCommandMenu;
  s.PersonnelFollowUp();
}
void MerchantGreeting(MapScene& s, int) { s.TradeOffer(); }
// The flag is cleared before the selection starts, so one request gives one new selection and the
// next pass goes to the menu unless the flag is set again. The code is handed on so that 211 and
// 212 each reopen their own selection.
void AttackOrPlunder(MapScene& s, int code) {
  if (s.Commands.ReselectFlag == 1) {
    s.Commands.ReselectFlag = 0;
    s.Selection.SelectedOwner = s.Selection.SelectedProvince = -1;
    s.BeginMapSelect(kSelectProvince, code);
    return;
  }
  Menu(s);
}
void AlliancePages(MapScene& s, int code) {
  if (s.Commands.DiplomacyReselect == 1) {
    s.Commands.DiplomacyReselect = 0;
    s.BeginMapSelect(kSelectKingdom, code);
    return;
  }
  Menu(s);
}
void IndependencePages(MapScene& s, int) {
  Release(s);
  s.IndependenceQuestion();
}
// Unlike the reselect flags, PoliticsGeneral is only read here: as long as it holds a general,
// each pass opens another province selection.
void PoliticsPages(MapScene& s, int code) {
  if (s.Commands.PoliticsGeneral >= 0) {
    s.BeginMapSelect(kSelectProvince, code);
    return;
  }
  Menu(s);
}
// The page picture is not released here when a general was found; only an empty search,
// FoundGeneral below 0, lets it go.
void SearchResult(MapScene& s, int) {
  if (s.Commands.FoundGeneral >= 0) {
    s.RecruitQuestion();
    return;
  }
  Release(s);
  Menu(s);
}
void AllianceProposal(MapScene& s, int) { s.AllianceAnswerButtons(); }
void VassalDemand(MapScene& s, int) { s.VassalAnswerButtons(); }
void War(MapScene& s, int) { s.StartWar(); }
void WarResult(MapScene& s, int) { s.SettleWar(); }
void FinalBattle(MapScene& s, int) {
  if (s.WarOutcome == 6) {
    s.FinalBattleLost();
  } else {
    s.FinalBattleWon();
  }
}
void OwnerlessProvince(MapScene& s, int) { s.TakeOwnerlessProvince(); }
void LastPrisoner(MapScene& s, int) { s.AfterPrisoners(); }
void Execution(MapScene& s, int) {
  const int slot = s.Sounds.ExecutionSoundSlot;
  // A sound still running is stopped so that it starts afresh, and the next prisoner comes only
  // after the wait.
  if (engine::SoundIsPlaying(slot)) engine::SoundStop(slot);
  engine::SoundPlayAndWait(slot);
  s.NextPrisoner();
}
void NextPrisoner(MapScene& s, int) { s.NextPrisoner(); }
void WarNewsGoesOn(MapScene& s, int) {
  Release(s);
  Cycle(s);
  s.ContinueWarTurn();
}
void WarNewsWithoutPicture(MapScene& s, int) {
  s.Pages.ShownPicture.reset();
  Cycle(s);
}
void WarNews(MapScene& s, int) { Cycle(s); }
void DiplomacyStep(MapScene& s, int code) {
  Release(s);
  Cycle(s);
  s.ContinueDiplomacy(code);
}
void DiplomacyDone(MapScene& s, int) {
  Release(s);
  Cycle(s);
}
void LevyStep(MapScene& s, int code) {
  Release(s);
  const Kingdom* player = FindKingdom(s.world(), s.world().PlayerKingdom);
  // This check comes before Cycle, since a destroyed player ends the game instead of going back to
  // the running month. A kingdom that is not found counts as not destroyed.
  if (player && player->status == kStatusDestroyed) {
    s.GameOver();
    return;
  }
  Cycle(s);
  s.ContinueLevy(code);
}
void DiplomacyNews(MapScene& s, int) {
  Release(s);
  Cycle(s);
  s.SetFace(-1);
}
void MonthEndStory(MapScene& s, int) {
  Cycle(s);
  s.SetFace(-1);
  s.AdvanceMonth();
}

constexpr auto kTable = std::to_array<ContinuationRow>({
    {-1, LostLastProvince},
    {103, PersonnelPages},
    {201, MerchantGreeting},
    {211, AttackOrPlunder},
    {212, AttackOrPlunder},
    {221, AlliancePages},
    {223, IndependencePages},
    {231, PoliticsPages},
    {232, PoliticsPages},
    {314, SearchResult},
    {411, ReleaseToCommandMenu},
    {412, ToCommandMenu},
    {413, ReleaseToCommandMenu},
    {414, ToCommandMenu},
    {415, ReleaseToCommandMenu},
    {416, ToCommandMenu},
    {417, ToCommandMenu},
    {418, ToCommandMenu},
    {419, ReleaseToCommandMenu},
    {420, ToCommandMenu},
    {421, AllianceProposal},
    {422, VassalDemand},
    {511, ReleaseToCommandMenu},
    {513, ReleaseToCommandMenu},
    {611, ReleaseToCommandMenu},
    {613, War},
    {1001, WarResult},
    {1002, FinalBattle},
    {1003, OwnerlessProvince},
    {1102, LastPrisoner},
    {1103, Execution},
    {1104, NextPrisoner},
    {1105, NextPrisoner},
    {1107, NextPrisoner},
    {1111, WarNewsGoesOn},
    {1121, WarNewsWithoutPicture},
    {1123, WarNews},
    {1201, DiplomacyStep},
    {1211, DiplomacyStep},
    {1221, DiplomacyDone},
    {1222, DiplomacyStep},
    {1301, LevyStep},
    {1302, LevyStep},
    {1401, DiplomacyNews},
    {1501, MonthEndStory},
});

}  // namespace

std::span<const ContinuationRow> ContinuationTable() { return kTable; }

// Never null: 999 has no row, so it gets ToCommandMenu, which leaves the page picture alone. The
// search is linear, so rows may stand in any order, and of two rows with one code the first wins.
ContinuationHandler FindContinuation(int code) {
  const auto row = std::find_if(kTable.begin(), kTable.end(), [code](const ContinuationRow& r) { return r.code == code; });
  return row == kTable.end() ? ToCommandMenu : row->handler;
}

void MapScene::DispatchContinuation(int code) { FindContinuation(code)(*this, code); }

}  // namespace campaign
