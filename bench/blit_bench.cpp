/*
 * Times the game's own blits, stretches and blends on 640x480 pictures against SDL doing the same
 * work and against plain memcpy. Surfaces are built before the timed loop, so setup stays out of
 * the figures, and each pass ends in ClobberMemory so that the pixel writes cannot be optimised
 * away. Hot benchmarks reuse one source and one target, while the cold ones step through a shared
 * set of picture pairs. The table at the end pairs the results by registered name, so a renamed
 * function or a changed Arg needs the same change there.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_pictures.h"
#include "engine/display/pixel_effects.h"
#include "platform/surface.h"
#include "ratios.h"

namespace {

using platform::Surface;

// One timed pass draws this many sprites, so a reported time is for 200 blits, not one. The SDL
// loop uses the same count, which keeps their ratio meaningful.
constexpr int kSpritesPerFrame = 200;

// Enough 640x480 pictures that cycling through them never hits the caches.
constexpr int kColdCopies = 96;

// Sources and targets are paired by index. At two bytes a pixel a picture is 614,400 bytes, so the
// 96 pairs hold about 118 MB.
struct ColdSet {
  std::vector<std::unique_ptr<Surface>> src, dst;
  ColdSet() {
    for (int i = 0; i < kColdCopies; ++i) {
      src.push_back(bench::Picture());
      dst.push_back(Surface::Create(640, 480));
    }
  }
};

// Built on the first call, so a run without cold benchmarks never pays for the set. Later callers
// share it until the program exits, and the targets still hold what the previous benchmark wrote.
ColdSet& Cold() {
  static ColdSet set;
  return set;
}

// Sprites: soldiers for the small sizes, soldiers and effect pieces at 128.
void OurSprites(benchmark::State& state, unsigned flags) {
  const int size = static_cast<int>(state.range(0));
  auto soldier = bench::Sprite(size, 0), effect = bench::Sprite(size, 1);
  auto dst = bench::Picture();
  for (auto _ : state) {
    for (int i = 0; i < kSpritesPerFrame; ++i) {
      int x, y;
      bench::SpritePlace(i, size, &x, &y);
      // Indices 3, 7, 11 up to 199 take the second sprite: 50 of the 200. The SDL loop picks by
      // the same test and asks SpritePlace with the same index and size.
      const Surface& s = (i % 4 == 3) ? *effect : *soldier;
      platform::Blit(*dst, x, y, s, s.Bounds(), flags);
    }
    benchmark::ClobberMemory();
  }
}
void OurKeyedSprites(benchmark::State& state) { OurSprites(state, platform::kBlitColorKey); }
// Keeps the colour key on, so the ratio to OurKeyedSprites shows what mirroring alone adds.
void OurMirroredSprites(benchmark::State& state) {
  OurSprites(state, platform::kBlitColorKey | platform::kBlitMirrorLR);
}
// Each Arg reaches the function as state.range(0) and is appended to the name, giving
// OurKeyedSprites/32, the spelling the ratio table looks up.
BENCHMARK(OurKeyedSprites)->Arg(32)->Arg(64)->Arg(128);
BENCHMARK(OurMirroredSprites)->Arg(32)->Arg(64)->Arg(128);

void SdlKeyedSprites(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  auto soldier = bench::Sprite(size, 0), effect = bench::Sprite(size, 1);
  auto picture = bench::Picture();
  SDL_Surface* s[2] = {bench::SdlCopy(*soldier, true), bench::SdlCopy(*effect, true)};
  SDL_Surface* d = bench::SdlCopy(*picture, false);
  for (auto _ : state) {
    for (int i = 0; i < kSpritesPerFrame; ++i) {
      // Only x and y need setting, since SDL takes the size from the source. SDL writes the
      // clipped rectangle back here, so the place is set afresh for every sprite.
      SDL_Rect at;
      bench::SpritePlace(i, size, &at.x, &at.y);
      SDL_BlitSurface(s[i % 4 == 3], nullptr, d, &at);
    }
    benchmark::ClobberMemory();
  }
  // The SDL copies are raw pointers and must be freed by hand; the game's surfaces free themselves
  // when the function returns.
  SDL_FreeSurface(s[0]);
  SDL_FreeSurface(s[1]);
  SDL_FreeSurface(d);
}
BENCHMARK(SdlKeyedSprites)->Arg(32)->Arg(64)->Arg(128);

// One frame of the field battle: 2 armies x 30 troops x 66 soldiers.
void OurBattleFrame(benchmark::State& state) {
  auto soldier = bench::Sprite(32, 0);
  auto dst = bench::Picture();
  for (auto _ : state) {
    for (int i = 0; i < 3960; ++i) {
      int x, y;
      bench::SpritePlace(i, 32, &x, &y);
      // Odd indices are mirrored, so 1980 of the 3960 soldiers take the mirrored path.
      platform::Blit(*dst, x, y, *soldier, soldier->Bounds(),
                     (i & 1) ? platform::kBlitColorKey | platform::kBlitMirrorLR : platform::kBlitColorKey);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurBattleFrame);

// SDL_BlitSurface cannot mirror, so all 3960 soldiers are drawn unmirrored here, while half of
// those in OurBattleFrame are flipped.
void SdlBattleFrame(benchmark::State& state) {
  auto soldier = bench::Sprite(32, 0);
  auto picture = bench::Picture();
  SDL_Surface* s = bench::SdlCopy(*soldier, true);
  SDL_Surface* d = bench::SdlCopy(*picture, false);
  for (auto _ : state) {
    for (int i = 0; i < 3960; ++i) {
      SDL_Rect at;
      bench::SpritePlace(i, 32, &at.x, &at.y);
      SDL_BlitSurface(s, nullptr, d, &at);
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}
BENCHMARK(SdlBattleFrame);

// The argument picks the overlay: the ratio table calls 0 the window frame and 1 the battlefield
// layer.
void OurOverlay(benchmark::State& state) {
  auto src = bench::Overlay(static_cast<int>(state.range(0)));
  auto dst = bench::Picture();
  for (auto _ : state) {
    platform::Blit(*dst, 0, 0, *src, src->Bounds(), platform::kBlitColorKey);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurOverlay)->Arg(0)->Arg(1);

void SdlOverlay(benchmark::State& state) {
  auto src = bench::Overlay(static_cast<int>(state.range(0)));
  auto picture = bench::Picture();
  SDL_Surface* s = bench::SdlCopy(*src, true);
  SDL_Surface* d = bench::SdlCopy(*picture, false);
  for (auto _ : state) {
    // Null rectangles mean the whole source at the target's top left corner, matching the blit at
    // (0, 0) in OurOverlay.
    SDL_BlitSurface(s, nullptr, d, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}
BENCHMARK(SdlOverlay)->Arg(0)->Arg(1);

void OurBlit(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    platform::Blit(*dst, 0, 0, *src, src->Bounds());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurBlit);

// The same blit into a window at (8, 8): row by row, not one whole copy.
void OurBlitOffset(benchmark::State& state) {
  // 656 is 8 + 640 + 8 and 496 is 8 + 480 + 8, so the picture fits inside a border and nothing is
  // clipped.
  auto src = bench::Picture(), dst = Surface::Create(656, 496);
  for (auto _ : state) {
    platform::Blit(*dst, 8, 8, *src, src->Bounds());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurBlitOffset);

void SdlBlit(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  SDL_Surface* s = bench::SdlCopy(*src, false);
  SDL_Surface* d = bench::SdlCopy(*dst, false);
  for (auto _ : state) {
    SDL_BlitSurface(s, nullptr, d, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}
BENCHMARK(SdlBlit);

// The ratio tables of the other benchmarks name this one as their reference too, so a rename must
// reach them as well.
void Memcpy(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    // The byte count comes from the source's pitch, so the target must have the same pitch and at
    // least as many rows.
    std::memcpy(dst->Bits(), src->Bits(), static_cast<size_t>(src->Pitch()) * src->Height());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy);

void OurBlitCold(benchmark::State& state) {
  ColdSet& c = Cold();
  int i = 0;
  for (auto _ : state) {
    platform::Blit(*c.dst[i], 0, 0, *c.src[i], c.src[i]->Bounds());
    // Goes from 95 back to 0, so a pair is used again only after the 95 others, about 117 MB of
    // pixels, have been touched.
    i = (i + 1) % kColdCopies;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurBlitCold);

void OurBlitOffsetCold(benchmark::State& state) {
  ColdSet& c = Cold();
  int i = 0;
  for (auto _ : state) {
    // 4 + 636 is 640 and 4 + 476 is 480, so the block ends exactly at the target's edges. It has
    // about 1.5% fewer pixels than the full copy in MemcpyCold.
    platform::Blit(*c.dst[i], 4, 4, *c.src[i], {0, 0, 636, 476});
    i = (i + 1) % kColdCopies;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurBlitOffsetCold);

void MemcpyCold(benchmark::State& state) {
  ColdSet& c = Cold();
  int i = 0;
  for (auto _ : state) {
    // Counts 1280 bytes a row with no padding, where Memcpy asks the surface for its pitch.
    std::memcpy(c.dst[i]->Bits(), c.src[i]->Bits(), static_cast<size_t>(640 * 2) * 480);
    i = (i + 1) % kColdCopies;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemcpyCold);

void OurStretch(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    // Doubles both sides: 76,800 source pixels become 307,200, each covering a 2x2 block.
    platform::StretchBlit(*dst, {0, 0, 640, 480}, *src, {0, 0, 320, 240});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurStretch);

void SdlStretch(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  SDL_Surface* s = bench::SdlCopy(*src, false);
  SDL_Surface* d = bench::SdlCopy(*dst, false);
  SDL_Rect from{0, 0, 320, 240}, to{0, 0, 640, 480};
  for (auto _ : state) {
    SDL_SoftStretch(s, &from, d, &to);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}
BENCHMARK(SdlStretch);

void FadeBlendFullScreen(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    engine::FadeBlend(*dst, *src, src->Bounds(), src->Bounds(), 128);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FadeBlendFullScreen);

void FadeBlendCold(benchmark::State& state) {
  ColdSet& c = Cold();
  int i = 0;
  for (auto _ : state) {
    engine::FadeBlend(*c.dst[i], *c.src[i], c.src[i]->Bounds(), c.src[i]->Bounds(), 128);
    i = (i + 1) % kColdCopies;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FadeBlendCold);

void BlendHalfFullScreen(benchmark::State& state) {
  auto src = bench::Overlay(1), dst = bench::Picture();
  for (auto _ : state) {
    engine::BlendHalf(*dst, *src, src->Bounds(), src->Bounds());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BlendHalfFullScreen);

// The pixel work of one whole screen fade: 32 levels over the back buffer.
void FadePixelWork32Steps(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    // The level runs 8, 16 and so on to 256; i = 15 gives the 128 that the single FadeBlend
    // benchmarks use.
    for (int i = 0; i < 32; ++i) engine::FadeBlend(*dst, *src, src->Bounds(), src->Bounds(), (i + 1) * 8);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FadePixelWork32Steps);

// The target is not restored between passes, so each effect works on what the one before left.
// Memcpy8 makes one copy for each of the eight calls, so adding or removing an effect means
// changing its count too.
void OtherEffects(benchmark::State& state) {
  auto src = bench::Picture(), dst = bench::Picture();
  const platform::Rect all = src->Bounds();
  for (auto _ : state) {
    engine::AddBlend(*dst, *src, all, all);
    engine::BlendThreeQuarters(*dst, *src, all, all);
    engine::AdjustChannels(*dst, *src, all, all, 64, 4);
    engine::MixMaxDimmed(*dst, all, *src, *src, 64);
    engine::LightenHalf(*dst, all);
    engine::DarkenHalf(*dst, all);
    engine::BrightenRect(*dst, all);
    engine::FilterChannels(*dst, all, 1, 0xF800);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OtherEffects);

// Eight full-screen copies: what the eight effects above would cost at memory speed.
void Memcpy8(benchmark::State& state) {
  auto src = bench::Picture(), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i)
      std::memcpy(dst->Bits(), src->Bits(), static_cast<size_t>(src->Pitch()) * src->Height());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy8);

const AddRatios kBlitRatios = {
    {"32px keyed sprites vs SDL RLE", "OurKeyedSprites/32", "SdlKeyedSprites/32", 1.0},
    {"64px keyed sprites vs SDL RLE", "OurKeyedSprites/64", "SdlKeyedSprites/64", 1.0},
    {"128px keyed sprites vs SDL RLE", "OurKeyedSprites/128", "SdlKeyedSprites/128", 1.0},
    {"full-screen keyed window frame vs SDL RLE", "OurOverlay/0", "SdlOverlay/0", 1.0},
    {"full-screen keyed battlefield layer vs SDL RLE", "OurOverlay/1", "SdlOverlay/1", 1.0},
    {"battle frame, 3960 soldiers, vs SDL RLE", "OurBattleFrame", "SdlBattleFrame", 1.0},
    {"32px mirrored vs unmirrored keyed sprites", "OurMirroredSprites/32", "OurKeyedSprites/32", 0.67},
    {"64px mirrored vs unmirrored keyed sprites", "OurMirroredSprites/64", "OurKeyedSprites/64", 0.67},
    {"128px mirrored vs unmirrored keyed sprites", "OurMirroredSprites/128", "OurKeyedSprites/128", 0.67},
    {"640x480 blit vs memcpy, hot", "OurBlit", "Memcpy", 0.9},
    {"640x480 blit vs memcpy, cold", "OurBlitCold", "MemcpyCold", 0.9},
    // Row by row into a bigger picture, rows not aligned as memcpy's are: shown, not a goal.
    {"640x480 blit at (8,8) vs memcpy, hot", "OurBlitOffset", "Memcpy", 0.0},
    {"636x476 blit at (4,4) vs memcpy, cold", "OurBlitOffsetCold", "MemcpyCold", 0.0},
    {"640x480 blit vs SDL_BlitSurface", "OurBlit", "SdlBlit", 0.0},
    {"2x stretch to 640x480 vs SDL_SoftStretch", "OurStretch", "SdlStretch", 0.0},
    {"FadeBlend full screen vs memcpy, hot", "FadeBlendFullScreen", "Memcpy", 0.5},
    {"FadeBlend full screen vs memcpy, cold", "FadeBlendCold", "MemcpyCold", 0.5},
    {"BlendHalf full screen vs memcpy", "BlendHalfFullScreen", "Memcpy", 0.5},
    {"eight other effects full screen vs 8 memcpy", "OtherEffects", "Memcpy8", 0.0},
    {"32-step fade, pixel work", "FadePixelWork32Steps", nullptr, 2000},
};

}  // namespace
