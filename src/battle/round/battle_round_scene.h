#pragma once

#include <memory>

#include "battle/records.h"
#include "battle/round/round_rules.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/scene/scene.h"
#include "platform/text.h"

namespace battle {

// The round screen of a war: both sides' generals as cards, the player
// picks who fights or retreats. Entered with a WarOpening (mode 4).
//
// The war's music has one owner at a time:
// - the round scene closes every sound on entry and opens the round music;
//   its Leave closes what it still holds;
// - StartRound hands the music that goes on (the round's, or a duel's that
//   opened, the round's own then closed by Leave) to the talk scene in
//   WarStep::musicSlot, or to a rivals' story event that keeps it playing
//   into the movie, and forgets it;
// - the talk scene plays it on and never closes it;
// - the movie scene's Leave closes every sound, that music included;
// - a decided war stops and closes the round music before the map, the
//   siege or the assault, so none plays on after the war.
class BattleRoundScene : public engine::Scene {
 public:
  BattleRoundScene();
  ~BattleRoundScene() override;

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnKeyDown(int key) override;

  void Draw(platform::Surface* surface, int full);
  void SlideIn();
  void SlideOut();
  void StartRound();
  void ChooseBattleFollowUp();

  int opponentKingdom = 0;
  int province = 0;
  int playerKingdom = 0;
  int selectedCard = kNoSelection;  // a unit index, kRetreatButton, or none
  int opponentPick = kNoSelection;
  int leadingGeneral = -1;
  int weather = 0;
  BattleArmy unitsA = {}, unitsB = {};
  int warOutcome = 0;
  const char* advisorText = nullptr;
  int warDecided = 0;
  uint32_t blinkTimer = 0;
  int blinkOn = 1;
  int musicSlot = -1;

  const CardMap& PlayerCards() const { return player_cards_; }
  const CardMap& OpponentCards() const { return opponent_cards_; }
  // Pictures and fonts held now (0 after Leave).
  int HeldResources() const;

 private:
  int Fail();
  void DrawCards(platform::Surface* surface, const platform::Surface* strip, const CardMap& cards, int y);
  void DrawUnitLines(platform::DrawContext& dc, int kingdom, int unit, int name_x, int value_x);
  void RunSlide(const PanelXs& from, const PanelXs& to, bool restore_under);
  void Select(int unit);
  void HandTo(engine::Scene* next, void* param);

  CardMap player_cards_, opponent_cards_;
  engine::SurfacePtr background_, player_strip_, opponent_strip_, frame_, emblem_, versus_, retreat_, leader_face_;
  std::unique_ptr<platform::Font> small_font_, text_font_, title_font_, result_font_;
};

// The step the event scene of a rivals' meeting hands the movie scene: it
// outlives the round scene that filled it. One war runs at a time.
WarStep& RivalEventStep();

}  // namespace battle
