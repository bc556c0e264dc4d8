// The computer kingdoms' turns on the map: the month cycle runs the rules,
// and their pages, news and codes reach the map through its seam.
#include "campaign/computer/computer_rules.h"
#include "campaign/map/map_scene.h"
#include "engine/display/display.h"
#include "engine/picture/pictures.h"
#include "engine/sound/sound_slots.h"

namespace campaign {
namespace {

class SceneTurnMap final : public TurnMap {
 public:
  explicit SceneTurnMap(MapScene& scene) : s_(scene) {}

  NewsState& News() override { return s_.News; }

  void ShowPages(const std::vector<TurnPage>& pages, int continuation) override {
    s_.Pages.Clear();
    int i = 0;
    for (const TurnPage& page : pages) {
      if (i >= kPageLimit) break;
      MapPicture picture;
      if (page.picture_kind == TurnPicture::kEvent) picture = engine::LoadEventPicture(page.picture);
      if (page.picture_kind == TurnPicture::kCommand) picture = engine::LoadCommandPicture(page.picture);
      // Consecutive pages of one picture share it, so it opens once.
      if (i > 0 && page.picture_kind != TurnPicture::kNone && page.picture_kind == pages[i - 1].picture_kind &&
          page.picture == pages[i - 1].picture)
        picture = s_.Pages.PagePictures[i - 1];
      s_.Pages.Set(i, page.face == kMapFace ? s_.FaceGeneral : page.face, page.text, picture, Slot(page.sound));
      ++i;
    }
    s_.Pages.PageCount = i;
    s_.Pages.ContinuationCode = continuation;
    s_.StartMessages(0);
  }

  void RememberProposal(int envoy, int proposer) override {
    s_.Commands.Envoy = envoy;
    s_.Commands.EnvoyTarget = proposer;
  }
  void SetWarTarget(int province, int attacker) override {
    s_.Commands.TargetProvince = province;
    s_.Commands.TargetKingdom = attacker;
  }
  void MarkAttackedProvince(int province) override { s_.MarkAttackedProvince(province); }
  void MarkUpkeepLoss(int kingdom) override {
    // The map keeps one flag a member slot; kingdoms past them are not marked.
    if (kingdom >= 0 && kingdom < static_cast<int>(s_.Commands.UpkeepLossFlags.size()))
      s_.Commands.UpkeepLossFlags[kingdom] = 1;
  }
  void PlaySound(TurnSound sound) override {
    const int slot = Slot(sound);
    if (slot >= 0) engine::SoundPlay(slot, 0);
  }
  void OpenLevyCommands() override { s_.EnterCommandMode(0); }
  void ResumeMonth() override {
    s_.SetFace(-1);
    s_.ResumeMonthCycle();
  }

 private:
  int Slot(TurnSound sound) const {
    switch (sound) {
      case TurnSound::kEvent: return s_.Sounds.EventSoundSlot;
      case TurnSound::kExtra: return s_.Sounds.ExtraSoundSlot;
      case TurnSound::kAttack: return s_.Sounds.AttackSoundSlot;
      case TurnSound::kSuccess: return s_.Sounds.SuccessSoundSlot;
      case TurnSound::kFailure: return s_.Sounds.FailureSoundSlot;
      case TurnSound::kDecision: return s_.Sounds.DecisionSoundSlot;
      default: return -1;
    }
  }
  MapScene& s_;
};

// The kingdom whose turn runs, or -1 between turns.
int TurnKingdom(const MapScene& s) {
  const int i = s.Cycle.TurnIndex;
  return i >= 0 && i < kKingdomCount ? s.Cycle.TurnOrder[i] : -1;
}

}  // namespace

void MapScene::ComputerLevyTurn(int kingdom) {
  SceneTurnMap map(*this);
  campaign::ComputerLevyTurn(world_, map, kingdom);
}

void MapScene::ComputerPersonnelTurn(int kingdom) {
  SceneTurnMap map(*this);
  campaign::ComputerPersonnelTurn(world_, map, kingdom);
}

void MapScene::ComputerDiplomacyTurn(int kingdom) {
  SceneTurnMap map(*this);
  Pages.Clear();
  campaign::ComputerDiplomacyTurn(world_, map, kingdom);
}

void MapScene::ComputerPoliticsTurn(int kingdom) { campaign::ComputerPoliticsTurn(world_, kingdom); }

void MapScene::ComputerWarTurn(int kingdom) {
  SceneTurnMap map(*this);
  campaign::ComputerWarTurn(world_, map, kingdom);
}

// A kingdom's war and diplomacy turns end with the step whose pages were
// shown: the month goes on.
void MapScene::ContinueWarTurn() {}
void MapScene::ContinueDiplomacy(int) {}

void MapScene::ContinueLevy(int code) {
  SceneTurnMap map(*this);
  const int k = TurnKingdom(*this);
  if (k < 0) return;
  if (code == 1301) {
    CheckHealth(world_, map, k);
  } else {
    ComputerTradeAndConscription(world_, map, k);
  }
}

// The proposal waits on the command panel: the envoy's face and the two
// answers.
void MapScene::AskProposalAnswer(int accept, int decline) {
  MapMode = kMapCommandMenu;
  PageTimerOn = 0;
  SetFace(Commands.Envoy);
  // The window asks the question: news item 15 (an alliance) or 16
  // (vassalage), naming the proposing kingdom.
  News.NewsKingdomB = Commands.EnvoyTarget;
  HintText = MessageText::News(accept == kAllianceAccept ? 15 : 16);
  Buttons = ButtonPanel{};
  Buttons.ButtonCount = 2;
  Buttons.ButtonTexts[0] = "실행";
  Buttons.ButtonCodes[0] = accept;
  Buttons.ButtonTexts[1] = "취소";
  Buttons.ButtonCodes[1] = decline;
  UpdateMapScreen();
  DrawAnswerChoices();
  engine::Present();
}

void MapScene::AnswerProposal(int code) {
  SceneTurnMap map(*this);
  Buttons.ButtonCount = 0;
  if (code == kAllianceAccept || code == kAllianceDecline) {
    ApplyAllianceAnswer(world_, map, code, Commands.Envoy, Commands.EnvoyTarget);
  } else {
    ApplyVassalageAnswer(world_, map, code, Commands.Envoy, Commands.EnvoyTarget);
  }
}

}  // namespace campaign
