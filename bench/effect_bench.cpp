#include <benchmark/benchmark.h>

#include <memory>

#include "effects/effect_table.h"
#include "headless_game.h"
#include "ratios.h"

namespace {

// The heaviest move of each family, with the name its ratio line shows.
struct HeaviestMove {
  int move;
  const char* label;  // "stage frame, <what>"
  const char* name;   // "EffectFrame/<move>"
};
constexpr HeaviestMove kHeaviest[] = {
    {33, "stage frame, stream 3", "EffectFrame/33"},
    {93, "stage frame, burst stream 3", "EffectFrame/93"},
    {121, "stage frame, charge", "EffectFrame/121"},
    {84, "stage frame, pillars 3", "EffectFrame/84"},
    {36, "stage frame, bursts 3", "EffectFrame/36"},
    {81, "stage frame, blast chains 3", "EffectFrame/81"},
    {96, "stage frame, rolling blast 3", "EffectFrame/96"},
    {66, "stage frame, magic circles 8", "EffectFrame/66"},
    {69, "stage frame, revive 8", "EffectFrame/69"},
    {51, "stage frame, big picture 3", "EffectFrame/51"},
    {75, "stage frame, flash 3", "EffectFrame/75"},
    {125, "stage frame, portrait strike", "EffectFrame/125"},
    {90, "stage frame, scatter 3", "EffectFrame/90"},
    {63, "stage frame, defence spell 3", "EffectFrame/63"},
    {119, "stage frame, muster", "EffectFrame/119"},
    {72, "stage frame, curse 3", "EffectFrame/72"},
    {123, "stage frame, seal 4", "EffectFrame/123"},
    {56, "stage frame, three meteors", "EffectFrame/56"},
    {122, "stage frame, volley", "EffectFrame/122"},
    {124, "stage frame, flame wave 4", "EffectFrame/124"},
    {54, "stage frame, water wave 3", "EffectFrame/54"},
    {118, "stage frame, dragon wave", "EffectFrame/118"},
    {60, "stage frame, prayer shower 3", "EffectFrame/60"},
    {102, "stage frame, strength shower 3", "EffectFrame/102"},
    {120, "stage frame, reaper shower", "EffectFrame/120"},
    {39, "stage frame, earth particles 3", "EffectFrame/39"},
    {42, "stage frame, fire particles 3", "EffectFrame/42"},
    {45, "stage frame, ice particles 3", "EffectFrame/45"},
    {105, "stage frame, insect particles 3", "EffectFrame/105"},
    {108, "stage frame, beast particles 3", "EffectFrame/108"},
    {48, "stage frame, lightning particles 3", "EffectFrame/48"},
    {78, "stage frame, wind particles 3", "EffectFrame/78"},
    {110, "stage frame, heavy rain", "EffectFrame/110"},
};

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
  FieldBench bench(0);
  if (!bench.Ready()) {
    state.SkipWithError("no media beside the benchmarks");
    return;
  }
  battle::BattleScene* b = &bench.Enter(-1, -1, 0, 0);  // the generals' own soldiers
  b->affectedSide = b->opponentKingdom;
  b->view.cameraX = (b->view.viewRect[0] - b->view.viewRect[2]) / 2 - 190;
  platform::Surface* back = engine::BackBuffer();
  std::unique_ptr<battle::SpecialMoveEffect> effect;
  int frames = 0;
  for (auto _ : state) {
    if (!effect || frames++ % 32 == 0) {
      state.PauseTiming();
      StandBothArmies(*b);
      if (!effect) effect.reset(effects::CreateSpecialMoveEffect(move, b));
      state.ResumeTiming();
      if (!effect) {
        state.SkipWithError("the effect cannot start: its pictures are missing");
        break;
      }
    }
    bench.sys().Advance(25);
    b->DrawBattlefield(back);
    for (int r = 0; r < battle::kDepthRows; ++r) {
      b->DrawSoldierRow(back, b->soldiersB[r], r / 5 < 4 ? r / 5 : 4, (r / 29.0 + 1) * 0.5, r, 1);
      effect->DrawRow(back, r);
      effect->ApplyRow(r, b);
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
void HeaviestMoves(benchmark::internal::Benchmark* b) {
  for (const HeaviestMove& h : kHeaviest) b->Arg(h.move);
}
BENCHMARK(EffectFrame)->Apply(HeaviestMoves)->Unit(benchmark::kMicrosecond);

// A frame with its effect must take less than 1/20 of the 25 ms frame, as
// the melee frame must.
const struct EffectRatios {
  EffectRatios() {
    for (const HeaviestMove& h : kHeaviest) Ratios().push_back({h.label, h.name, nullptr, 1250});
  }
} kEffectRatios;

}  // namespace
