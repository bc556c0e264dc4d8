#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/records.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene.h"
#include "platform/text.h"

namespace campaign {
struct World;
}

namespace battle {

// Before each field battle: the player gives his general a command (a
// formation, a special move or the withdrawal) while the opponent's
// formation flickers between its candidates. Entered with the WarStep of the
// movie scene or of an undecided field battle (mode 4); hands the field
// battle a step with both formations and moves, or the round scene its
// opening again on withdrawal.
class FormationScene : public engine::Scene {
 public:
  FormationScene();
  ~FormationScene() override;

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonDblClk(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnKeyDown(int key) override;

  void Fight(int playerSlot, int opponentSlot, int playerFormation, int opponentFormation);
  void Withdraw();
  void DrawScreen(platform::Surface* surface);
  void DrawPanel(platform::Surface* surface);
  int OpponentFormationChoices();
  int OpponentMoveSlot();

  campaign::World& world() const { return *world_; }
  void SetWorld(campaign::World* world) { world_ = world; }

  BattleSetup setup = {};
  int opponentFormation = -1;
  int playerFormation = -1;
  int selectedCommand = 0;
  std::vector<int> opponentCandidates;
  int candidateCount = 0;
  int bigArmy = 0;
  int moveMode = 0;
  int selectedMove = 0;
  int opponentUnit = 0, playerUnit = 0;
  BattleArmy unitsA = {}, unitsB = {};
  BattleView view = {};
  engine::SpriteSheet headSheet;
  engine::SpriteSheet formationSheet;
  engine::SpriteSheet commandSheet;
  engine::SpriteSheet moveSheet;
  engine::SpriteSheet messageSheet;
  std::unique_ptr<platform::Font> panelFont;
  std::unique_ptr<platform::Font> bannerFont;
  engine::SurfacePtr battlefield;
  engine::SurfacePtr faceA, faceB, faceLeader;
  int musicSlot = -1;

 private:
  void Redraw();
  void SlideIn();
  void SlideOut();
  std::unique_ptr<platform::Surface> ComposePanel();
  int Terrain() const;
  void DrawAdvisorLine(platform::DrawContext& dc);
  int CommandAt(int x, int y);

  campaign::World* world_;
  uint32_t start_ = 0;
};

}  // namespace battle
