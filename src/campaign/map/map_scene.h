#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/map/map_state.h"
#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene.h"
#include "platform/text.h"

namespace campaign {

// Map modes: what the frames and the clicks do.
enum MapModeKind {
  kMapCommandMenu = 0,
  kMapMonthRunning = 1,
  kMapSelection = 2,
  kMapMonthRunningToo = 3,  // handled as 1, never set
  kMapPages = 4,
};

// An 8-bit picture whose colour table changes: the indices stay, the screen
// copy is rebuilt when the table does.
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;  // top-down rows, width bytes each
  std::array<platform::ColorRef, 256> colours{};
  engine::SurfacePtr screen;     // RGB565 copy under the current colours

  bool Loaded() const { return width > 0; }
  // Rebuilds the screen copy under the given table.
  void Render(const platform::ColorRef* table);
};

// Reads an 8-bit picture of the media folders; false when it is missing or
// not 8-bit.
bool LoadIndexedPicture(const std::string& path, IndexedPicture* out);

// A picture of the bitmap folder that the map can do without: null, and no
// message, when the file is missing.
engine::SurfacePtr LoadMapPicture(const std::string& name);

// The strategy map: every frame of the campaign between battles. One object
// for the month cycle, the message pages, selection, the command menu and
// the commands; each topic keeps its state in a part of its own and its
// operations in a file of its own.
class MapScene : public engine::Scene {
 public:
  MapScene();
  explicit MapScene(World& world);

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnKeyDown(int key) override;

  // Drawing (map_drawing.cpp).
  void UpdateMapScreen();
  void DrawMonthCalendar();
  void DrawMessageWindow();
  void DrawAnswerChoices();
  void ComposeNewsItem(platform::DrawContext& dc, const platform::Rect& rect, int kind);
  void PictureOpenClose(const platform::Surface* picture, int direction);
  void HighlightProvince(int province, int style);
  void HighlightKingdom(int kingdom, int style);
  void DrawOwnerMark(int province);
  void DrawOwnerMarks(int kingdom);
  void MarkPlayerProvinces(int kingdom);
  void DrawTurnMarks();
  void DrawPictureCentred(const platform::Surface* picture, bool keyed);
  void StepPalettePulse();

  // Sounds and the speaker (map_scene.cpp).
  void PlayMapBgm();
  void LoadMapSounds();
  void ChooseMonthSpeaker();
  void SetFace(int general);

  // The month (month_cycle.cpp).
  int StartMonth(void* param, int fade);
  void AdvanceMonthPhase();
  void StartTurns();
  void RunKingdomTurn(int kingdom);
  void ResumeMonthCycle();
  void AdvanceMonth();
  bool StoryTrigger();
  void MonthRunningFrame();
  void DrawMonthOverlay();

  // Message pages (message_pages.cpp) and what follows them
  // (continuation_codes.cpp).
  bool StartMessages(int fade);
  bool ShowPage(int index);
  void PageFrame();
  void NextMessage();
  void DrawPagePicture();
  void DispatchContinuation(int code);
  void ReleasePagePicture();

  // Monthly events and income (month_events.cpp).
  void JanuaryIncome();
  int PickMonthEvent(int month, int* province);
  void ApplyMonthEvent(int province, int kind);
  MessageText EventMessage(int speaker, int kind, int province);

  // The command menu (command_menu.cpp).
  void EnterCommandMode(int fade);
  void ReturnToMenu();
  void BuildCommandMenu(int month);
  // The advisor's words for button i, in general's phrase row.
  MessageText HintFor(int general, int button) const;
  int ButtonAt(int x, int y) const;
  void CommandMenuFrame();
  void CommandClick(int x, int y);
  void CommandHover(int x, int y);
  void OnMapRightButton(int x, int y);
  // The handler's result; 0 for a code without one.
  int DispatchMapCommand(int code);
  void AskEndOfMonth();
  void ShowFactionSelect(int code);
  void ShowProvinceSelect(int code);
  void ShowArmyList();
  void DutySwapMenu();
  void OptionsMenu();
  MessageText MenuHint;
  int MenuGreetingPending = 0;

  // Province selection (selection.cpp).
  void BeginMapSelect(int kind, int code);
  void SelectFrame();
  void MarkTurnKingdom(int kingdom);
  void SelectHover(int x, int y);
  // 1 when a handler took the click, 0 when it was ignored or refused.
  int SelectClick(int x, int y);
  void SelectCancel();
  void SelectKey(int key);
  void SelectionHint();
  void DrawSelectionCard(int province);
  void MarkHoveredProvince(int province);
  // A computer kingdom attacks province p of the player: the news shows it.
  void MarkAttackedProvince(int province);
  void MarkSelectedKingdom(int kingdom);
  engine::SurfacePtr SelectionCard;
  // A refused click's words, shown until the pointer moves to another
  // province.
  std::string SelectionRefusal;

  // Plunder and attack (commands/war_commands.cpp).
  int CommandPlunder();
  int ChoosePlunderTarget();
  int ConfirmPlunder(int code);
  int CommandAttack();
  bool IsAttackTarget(int province) const;
  int ChooseAttackTarget();
  int ConfirmAttack(int code);
  void FillCandidates();
  void PreselectFirstCandidate();

  // Computer kingdoms' turns (computer/).
  void ComputerLevyTurn(int kingdom);
  void ComputerPersonnelTurn(int kingdom);
  void ComputerDiplomacyTurn(int kingdom);
  void ComputerPoliticsTurn(int kingdom);
  void ComputerWarTurn(int kingdom);
  void ContinueWarTurn();
  void ContinueDiplomacy(int code);
  void ContinueLevy(int code);
  // A proposal's two answer buttons, and the answer (1201/1202, 1223/1224).
  void AskProposalAnswer(int accept, int decline);
  void AnswerProposal(int code);

  // War hand-over and prisoners (war_handover.cpp).
  void ApplyBattleResult(void* param);
  void StartWar();
  void SettleWar();
  void FinalBattleLost();
  void FinalBattleWon();
  void TakeOwnerlessProvince();
  void AfterPrisoners();
  void NextPrisoner();
  void GameOver();
  void GameClear();
  bool CheckFinalBattle();
  void FinalBattle(int event, int army);
  // The prisoners of a fallen kingdom (prisoners.cpp).
  void KingdomDestroyed(int kingdom, bool first);
  int PrisonerDecision(int code);
  // The war record's outcome of the last battle (6: the final battle lost).
  int WarOutcome = 0;
  // The record the scene was entered with, as it came back from the war.
  BattleHandover WarRecord{};

  // Commands whose follow-up steps come after pages (commands/).
  void PersonnelFollowUp();
  void TradeOffer();
  void IndependenceQuestion();
  void RecruitQuestion();
  void AllianceAnswerButtons();
  void VassalAnswerButtons();

  // Barrier and investment (commands/politics.cpp). The commands give 0
  // when the general list cannot open; the province choices 0 while the
  // selection should go on.
  int CommandBarrier();
  int CommandInvest();
  int ChooseBarrierProvince();
  int ChooseInvestProvince();
  int ConfirmBarrier(int code);
  int ConfirmInvest(int code);
  int PoliticsCommand(int code);
  void PoliticsConfirmation(int phrase, int go, int cancel);
  void PoliticsPage(int face, const std::string& text, MapPicture picture, int code);

  // The information windows of the right-button menu's selections
  // (commands/information.cpp), and where a selection's click leads by its
  // code (map/selection.cpp).
  void ShowFactionInfo();
  void ShowCountryInfo();
  int SelectionChoice(int code);

  // The player's month commands (commands/): end of month and trade,
  // conscription, posts, duty swaps and search, diplomacy. The Command...
  // operations report 0 when their window cannot be made.
  void EndPlayerTurn();
  int CommandTrade();
  void BuyGoods();
  void SellGoods();
  void StopTrade();
  int CommandConscript();
  int CommandPosts();
  bool ApplyPost(int general, int role);
  void AskDismissal(int post, int general);
  void AnswerDismissal(int code);
  bool DutySwap(int general, int slot);
  int CommandSearch();
  void ChooseSearcher(int general);
  void RunSearch(int code);
  void AnswerRecruit(int code);
  int CommandAlliance();
  int CommandPersuade();
  // After a kingdom is picked on the map (selection codes 221 and 222).
  void ChooseAllianceTarget();
  void ChoosePersuadeTarget();
  void ConfirmAlliance(int code);
  void ConfirmVassalage(int code);
  void ConfirmPersuasion(int code);
  void CommandIndependence();
  void ConfirmIndependence(int code);

  // Saves (restore.cpp) and story events (story_events.cpp).
  void RestoreSavedGame(void* param);
  bool PushEventScene(int number);

  // Operations of other topics that are not built yet record their call
  // here, so that the game runs on and tests see where it went.
  const std::vector<std::string>& StandInCalls() const { return stand_in_calls_; }
  void StandIn(const char* operation);

  World& world() { return world_; }

  // State, public as the game's topics all work on it.
  int MapMode = kMapMonthRunning;
  int MapOffsetX = 58;

  IndexedPicture SeaPicture;
  std::array<platform::ColorRef, 256> BasePalette{}, PulsePalette{};
  int PulseLevel = 20, PulseDirection = 1;
  uint32_t PulseTick = 0;
  bool PulseDone = false;
  // The sea with the land over it at each pulse level, made the first time a
  // level shows: a frame then copies one picture instead of recolouring the
  // sea and keying the land over it.
  std::array<engine::SurfacePtr, 21> SeaFrames;
  int SeaLevelShown = -1;
  const platform::Surface* SeaFrame(int level);
  IndexedPicture ShapePicture;
  std::array<platform::ColorRef, 6> ShapeColours{};
  // The rows of a province's shape as runs of its cell in ShapePicture,
  // found the first time the province is highlighted (every turn highlights
  // the kingdom's provinces again).
  struct ShapeRun {
    int y, left, right;
  };
  struct ShapeRuns {
    int cell = -1, width = 0, height = 0;
    std::vector<ShapeRun> runs;
  };
  std::array<ShapeRuns, kProvinceCount> ProvinceShapeRuns;
  const std::vector<ShapeRun>& ShapeRunsOf(int province, int cell, int width, int height);
  engine::SurfacePtr ProvinceOverlay;
  engine::SurfacePtr CalendarPicture, CalendarGlow, CalendarPressed;
  int CalendarHeld = 0;
  platform::Rect CalendarRect{};
  engine::SurfacePtr HighlightTile, PageArrow, YellowKeyed;
  engine::SurfacePtr TintSurface;
  std::unique_ptr<platform::Font> PanelFont, MessageFont, ButtonFont;

  std::unique_ptr<engine::SpriteSheet> MenuSheet, MonthMarkSheet, ProvinceSheet, OwnerMarkSheet, NewsMarkSheet;

  int PanelMode = 0;
  int AdvisorGeneral = -1;
  int FaceGeneral = -1;
  engine::SurfacePtr FacePicture;
  MessageText HintText;
  int PageTimerOn = 0;

  MapPicture MonthPicture, HeldPicture;

  ButtonPanel Buttons;
  CycleState Cycle;
  PageQueue Pages;
  SelectionState Selection;
  CommandState Commands;
  NewsState News;
  MapSoundSlots Sounds;

 private:
  void LoadArt();
  void ReleaseArt();
  void CloseSounds();

  World& world_;
  std::vector<std::string> stand_in_calls_;
};

// The opening the last war was handed over with.
const WarOpening& LastWarOpening();

}  // namespace campaign
