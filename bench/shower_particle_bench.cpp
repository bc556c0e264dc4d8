#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "battle/field/battle_scene.h"
#include "battle/frame_gate.h"
#include "campaign/front/new_game.h"
#include "campaign/world/world.h"
#include "effects/effect_table.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/random.h"
#include "engine/sound/sound_slots.h"
#include "platform/files.h"
#include "platform/headless/headless_system.h"
#include "ratios.h"

namespace {

// The heaviest move of each shower and particle family.
constexpr int kPrayer = 60, kStrength = 102, kReaper = 120, kEarth = 39, kFire = 42, kIce = 45, kInsect = 105,
              kBeast = 108, kLightning = 48, kWind = 78;

// Two full armies (30 rows of 66) standing, as a stage finds them.
void StandBothArmies(battle::BattleScene& b) {
  for (int r = 0; r < battle::kDepthRows; ++r) {
    for (int c = 0; c < battle::kRowPlaces; ++c) {
      for (int side = 0; side < 2; ++side) {
        battle::Soldier& s = side == 0 ? b.soldiersA[r][c] : b.soldiersB[r][c];
        s = {};
        s.direction = side == 0 ? -1 : 1;
        s.x = side == 0 ? 150 + 20 * c : -150 - 20 * c;
        s.y = b.rowY[r];
        s.state = battle::kSoldierStanding;
        s.attack = s.guard = 60;
        s.morale = 50;
        s.row = r;
        s.partner = -1;
      }
    }
    b.rowCountA[r] = b.rowCountB[r] = battle::kRowPlaces;
  }
}

// One stage frame with the effect of a move on army B: the battlefield, each
// row's soldiers with the effect's part in front of them and its strike, its
// Tick, the panel and the present, as the battle runs it. The effect starts
// again when it ends and the armies stand again every 32 frames, both
// outside the timing.
void EffectFrame(benchmark::State& state) {
  const int move = static_cast<int>(state.range(0));
  auto owned = std::make_unique<platform::HeadlessSystem>();
  platform::HeadlessSystem& sys = *owned;
  platform::Install(std::move(owned));
  setenv("VARNHOLT_SETTINGS", (platform::ProgramFolder() + "bench-settings.ini").c_str(), 1);
  if (!engine::SetupMediaFoldersIn(platform::ProgramFolder()) || !engine::InitDisplay()) {
    state.SkipWithError("no media beside the benchmarks");
    platform::Install(nullptr);
    return;
  }
  engine::StartSound(nullptr);
  campaign::World world = campaign::StartWorld();
  campaign::InitNewGameState(world);
  campaign::StartNewGame(world, 0, 0);
  battle::WarStep step = {};
  step.unitsA = campaign::FillBattleArmy(world, 0);
  step.unitsB = campaign::FillBattleArmy(world, 1);
  step.setup = {step.unitsB.units[0].general, 1, 0, step.unitsA.units[0].general, 0, step.unitsA.units[0].general, 0};
  step.rivalPair = step.musicSlot = -1;
  {
    auto b = std::make_unique<battle::BattleScene>();
    b->SetWorld(&world);
    engine::SetRandomStateForTests(31337);
    battle::ResetBattleFrameGate();
    b->Enter(engine::kModeBattle, &step);
    b->affectedSide = b->opponentKingdom;
    b->view.cameraX = (b->view.viewRect[0] - b->view.viewRect[2]) / 2 - 190;
    platform::Surface* back = engine::BackBuffer();
    std::unique_ptr<battle::SpecialMoveEffect> effect;
    int frames = 0;
    for (auto _ : state) {
      if (!effect || frames++ % 32 == 0) {
        state.PauseTiming();
        StandBothArmies(*b);
        if (!effect) effect.reset(effects::CreateSpecialMoveEffect(move, b.get()));
        state.ResumeTiming();
        if (!effect) {
          state.SkipWithError("the effect cannot start: its pictures are missing");
          break;
        }
      }
      sys.Advance(25);
      b->DrawBattlefield(back);
      for (int r = 0; r < battle::kDepthRows; ++r) {
        b->DrawSoldierRow(back, b->soldiersB[r], r / 5 < 4 ? r / 5 : 4, (r / 29.0 + 1) * 0.5, r, 1);
        effect->DrawRow(back, r);
        effect->ApplyRow(r, b.get());
      }
      const int running = effect->Tick();
      b->DrawStatusPanel(back);
      engine::Present();
      if (!running) {
        state.PauseTiming();
        effect->Release();
        effect.reset();
        state.ResumeTiming();
      }
      benchmark::ClobberMemory();
    }
    if (effect) effect->Release();
    effect.reset();
    b->Leave(0);
  }
  engine::ShutdownSound();
  engine::ReleaseDisplay();
  platform::Install(nullptr);
}
BENCHMARK(EffectFrame)
    ->Arg(kPrayer)
    ->Arg(kStrength)
    ->Arg(kReaper)
    ->Arg(kEarth)
    ->Arg(kFire)
    ->Arg(kIce)
    ->Arg(kInsect)
    ->Arg(kBeast)
    ->Arg(kLightning)
    ->Arg(kWind)
    ->Unit(benchmark::kMicrosecond);

// A frame with its effect must take less than 1/20 of the 25 ms frame, as
// the melee frame must.
const AddRatios kShowerParticleRatios = {
    {"stage frame, prayer shower 3", "EffectFrame/60", nullptr, 1250},
    {"stage frame, strength shower 3", "EffectFrame/102", nullptr, 1250},
    {"stage frame, reaper shower", "EffectFrame/120", nullptr, 1250},
    {"stage frame, earth particles 3", "EffectFrame/39", nullptr, 1250},
    {"stage frame, fire particles 3", "EffectFrame/42", nullptr, 1250},
    {"stage frame, ice particles 3", "EffectFrame/45", nullptr, 1250},
    {"stage frame, insect particles 3", "EffectFrame/105", nullptr, 1250},
    {"stage frame, beast particles 3", "EffectFrame/108", nullptr, 1250},
    {"stage frame, lightning particles 3", "EffectFrame/48", nullptr, 1250},
    {"stage frame, wind particles 3", "EffectFrame/78", nullptr, 1250},
};

}  // namespace
