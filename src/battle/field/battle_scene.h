#pragma once

// The field battle of one round of a war: the player's general with his
// soldiers (army A, on the right, advancing towards negative x) against the
// opponent's (army B, on the left) on a scrolling battlefield. Both armies are
// grids of 30 depth rows (0 farthest) of 66 places (column 0 nearest the
// enemy).
//
// The special moves' effects work on this object: they read the generals,
// kingdoms, weather, units, camera, offsets, view and clip rectangles, the
// view scale, the battlefield, the sheets, both grids, the row counts, rowY,
// affectedSide, the tinted sheets and the strengths; they write the weather,
// the battlefield (and restore it), the rain and wind flags, soldiers' fields
// and new soldiers, unit fields and general records, and change a soldier's
// state only through SetSoldierState. Those members keep their names and
// types.

#include <cstdint>
#include <memory>

#include "battle/records.h"
#include "battle/move_effect.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene.h"
#include "platform/geometry.h"
#include "platform/text.h"

namespace campaign {
struct World;
}

namespace battle {

inline constexpr int kDepthRows = 30;
inline constexpr int kRowPlaces = 66;

// Soldier states.
enum SoldierState : int32_t {
  kSoldierRemoved = 0,
  kSoldierStanding = 1,
  kSoldierAdvancing = 2,
  kSoldierEngaged = 3,
  kSoldierFighting = 4,
  kSoldierQueued = 5,
  kSoldierFlung = 6,
  kSoldierBlownUp = 7,
  kSoldierStunned = 8,
  kSoldierFading = 9,
};

// BattleScene::outcome
enum FieldOutcome : int32_t {
  kFieldUndecided = 0,
  kFieldBWipedOut = 1,
  kFieldAWipedOut = 2,
  kFieldBRouted = 3,
};

// One soldier place.
struct Soldier {
  int32_t direction;  // -1 army A, +1 army B
  int32_t x;          // world x of the sprite's left edge
  int32_t y;          // rowY of its row when deployed; moves while flung or blown up
  int32_t state;      // SoldierState; 0 = empty place
  int32_t frame;
  int32_t stepX;
  double riseSpeed;   // negative = up
  double riseAccel;
  int32_t attack;     // melee fighting value
  int32_t guard;      // fighting value against special moves
  int32_t morale;
  int32_t partner;    // column of the engaged enemy in the same row, -1 none
  int32_t row;
  uint32_t animTimer;
  uint32_t stunTimer;
  int32_t tinted;     // 1 = drawn from the tinted sheet while tintedInUse
};

struct WindSprite {
  int32_t x, y, frame;
};

using SoldierGrid = Soldier[kDepthRows][kRowPlaces];

class BattleScene : public engine::Scene {
 public:
  BattleScene();
  ~BattleScene() override;

  // --- scene slots ---
  // param: the WarStep of the formation scene (mode 4). 0 when a sheet cannot
  // be read; the war then goes on as a lost field battle.
  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnKeyDown(int key) override;

  // --- soldiers ---
  // The only way effects change a soldier's state; a state above 9 changes
  // nothing. Always 1.
  int SetSoldierState(Soldier* soldier, int state);
  // One animation step: side 0 army A, nonzero army B.
  void StepSoldiers(int side);
  int DeployArmies();
  void RecountRows();
  // The live soldiers of each army into the generals' soldier counts.
  void CountSoldiers();
  void PushBackStanding();

  // --- view and drawing ---
  platform::Rect GetViewRect();
  void SetCamera(int x);
  void DrawBattlefield(platform::Surface* surface);
  void DrawBattlefieldScreen(platform::Surface* surface);
  void DrawBattlefieldClip(platform::Surface* surface);
  int DrawSoldierRow(platform::Surface* surface, Soldier* row, int sizeClass, double rowScale, int rowIndex,
                     int armyB, const platform::Rect* clip = nullptr);
  int DrawAllRows(platform::Surface* surface, const platform::Rect* clip = nullptr);
  void DrawWeather(platform::Surface* surface);
  void DrawRain(platform::Surface* surface);
  void DrawWind(platform::Surface* surface);
  void ScatterWindSprites();
  void MoveWindSprites();
  void DrawStatusPanel(platform::Surface* surface);
  void RefreshCounts(platform::Surface* surface);
  void DrawResultBanner(platform::Surface* surface);
  void RedrawAll(platform::Surface* surface);
  int LoadSoldierSheets();
  void FreeTintedSheets();
  // side 1 army A, 0 army B.
  int MakeTintedSheets(int side);

  // --- phases, melee and result ---
  int MeleeStart();
  void MeleeFrame();
  void ResultFrame();
  void MeleeRows();
  int ArmiesPassed();
  void ApplyMoralePenalties();
  // side nonzero army A, 0 army B; amount <= 0 changes nothing.
  void AddRestrictedRounds(int side, int amount);
  void AddMoralePenalty(int general, int amount);
  static int SizeClass(int n);
  // Steps 1-8 of the result, once the armies have passed.
  void DecideResult();

  // --- special-move stages ---
  void StartStage();
  void IntroFrame();
  void VoiceFrame();
  void EffectFrame();
  void PlayStageMovie();
  int OpenStageVoice(int general, int move);
  void PlayStageVoice();
  void DrawStageBanner(platform::Surface* surface);
  // Where stages get their effects; null: no effect.
  static void InstallEffectFactory(SpecialMoveFactory factory);

  // Combat power of a side as the status panel shows it (armyA: the player's).
  int CombatPower(bool armyA) const;
  // The world the battle reads and writes (the live one unless a test set
  // another before Enter).
  campaign::World& world() const { return *world_; }
  void SetWorld(campaign::World* world) { world_ = world; }
  // Copies the step's values in, as the formation scene does before entry;
  // formations outside 0..9 become 0, moves outside 1..129 none.
  void TakeStep(const WarStep& step);
  // What the successors are entered with.
  WarStep MakeStep() const;

  // --- the battle's fields, as the effects see them ---
  int opponentGeneral = 0;
  int opponentKingdom = 0;
  int province = 0;
  int playerGeneral = 0;
  int playerKingdom = 0;
  int leadingGeneral = 0;
  int weather = 0;
  int formationA = 0;
  int formationB = 0;
  int moveB = -1;
  int moveA = -1;
  BattleArmy unitsA = {};
  BattleArmy unitsB = {};
  int outcome = 0;
  BattleView view = {};
  platform::Rect clipRect;
  double viewScale = 0;
  engine::SpriteSheet headSheet;
  engine::SpriteSheet resultSheet;
  engine::SpriteSheet messageSheet;
  platform::Rect countRectB{172, 99, 236, 115};
  platform::Rect countRectA{452, 99, 516, 115};
  std::unique_ptr<platform::Font> panelFont;
  std::unique_ptr<platform::Font> bannerFont;
  engine::SurfacePtr battlefield;
  engine::SurfacePtr faceA, faceB, faceLeader;
  engine::SurfacePtr rainPicture;
  engine::SurfacePtr windPicture;
  int rainWidth = 0, rainHeight = 0;
  int windWidth = 0, windFrameHeight = 0;
  int heavyRain = 0;
  int strongWind = 0;
  WindSprite windSprites[10] = {};
  uint32_t windTimer = 0;
  int battlefieldWidth = 0, battlefieldHeight = 0;
  int sheetWidth[5] = {};
  int cellSize[5] = {};
  int fadeCellWidth[3] = {};
  int fadeCellHeight[3] = {};
  engine::SurfacePtr sheetsA[5];
  engine::SurfacePtr sheetsB[5];
  engine::SurfacePtr tintedA[5];
  engine::SurfacePtr tintedB[5];
  engine::SurfacePtr fadeSheetsA[3];
  engine::SurfacePtr fadeSheetsB[3];
  SoldierGrid soldiersA = {};
  SoldierGrid soldiersB = {};
  int rowCountA[kDepthRows] = {};
  int rowCountB[kDepthRows] = {};
  int rowStartA[kDepthRows] = {};
  int rowStartB[kDepthRows] = {};
  int totalA = 0, totalB = 0;
  int bobSine[100] = {};
  int bobScale[kDepthRows][15] = {};
  int phase = -1;
  int resultSlideY = 0, resultSlideX = 0;
  int startEffect = 0;
  int moviePending = 0;
  int replayMovie = 0;
  uint32_t stageTimer = 0;
  int moveStage = 0;
  int currentMove = -1;
  int affectedSide = 0;
  SpecialMoveEffect* effect = nullptr;  // owned; released before it is deleted
  int rowY[kDepthRows] = {};
  int voiceSlot = -1;
  int tintedInUse = 0;
  int strengthA = 0, strengthB = 0;
  int musicSlot = -1;
  int meleeSoundSlot = -1;

 private:
  // Hands the war on after the result (or a failed entry).
  int HandOver();
  int FailEntry();
  void ShowResult();
  void ReleaseAll();
  void FreeEffect();
  void StepBoth();
  void WriteResultTable();
  void DrawCount(platform::DrawContext& dc, const platform::Rect& r, int n);

  campaign::World* world_;
  WarStep step_ = {};         // what came in, handed on with the changes
  bool stage_done_ = true;
  bool growth_done_ = false;
  int resultDeltaA_ = 0, resultDeltaB_ = 0;  // the morale changes the table shows
  std::unique_ptr<platform::Font> resultFont_;  // 48 px, made once
};

// The status panel's two combat-power bars in the head sheet's objects: 19
// cells a side, 5 points a cell.
void SetPowerBars(engine::SpriteSheet& sheet, int powerA, int powerB);

}  // namespace battle
