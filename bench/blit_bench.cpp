#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/display/pixel_effects.h"
#include "platform/surface.h"
#include "ratios.h"

namespace {

using platform::Surface;

std::unique_ptr<Surface> Picture(bool with_holes) {
  auto s = Surface::Create(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint32_t v = static_cast<uint32_t>(x * 31 + y * 17) & 0xFFFF;
      if (with_holes && ((x / 7 + y / 5) % 3 == 0)) v = 0x001F;  // the key colour
      s->SetPixel(x, y, v == 0x001F && !with_holes ? 0x001E : v);
    }
  s->SetColorKey(0x001F);
  return s;
}

SDL_Surface* Wrap(Surface& s) {
  return SDL_CreateRGBSurfaceWithFormatFrom(s.Bits(), s.Width(), s.Height(), 16, s.Pitch(), SDL_PIXELFORMAT_RGB565);
}

void OurBlit(benchmark::State& state) {
  auto src = Picture(false), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    platform::Blit(*dst, 0, 0, *src, src->Bounds());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurBlit);

void SdlBlit(benchmark::State& state) {
  auto src = Picture(false), dst = Surface::Create(640, 480);
  SDL_Surface* s = Wrap(*src);
  SDL_Surface* d = Wrap(*dst);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(s, nullptr, d, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}
BENCHMARK(SdlBlit);

void OurKeyedBlit(benchmark::State& state) {
  auto src = Picture(true), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    platform::Blit(*dst, 0, 0, *src, src->Bounds(), platform::kBlitColorKey);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OurKeyedBlit);

void SdlKeyedBlit(benchmark::State& state) {
  auto src = Picture(true), dst = Surface::Create(640, 480);
  SDL_Surface* s = Wrap(*src);
  SDL_Surface* d = Wrap(*dst);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_SetColorKey(s, SDL_TRUE, 0x001F);
  for (auto _ : state) {
    SDL_BlitSurface(s, nullptr, d, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}
BENCHMARK(SdlKeyedBlit);

void Memcpy(benchmark::State& state) {
  auto src = Picture(false), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    std::memcpy(dst->Bits(), src->Bits(), static_cast<size_t>(src->Pitch()) * src->Height());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy);

void FadeBlendFullScreen(benchmark::State& state) {
  auto src = Picture(false), dst = Surface::Create(640, 480);
  for (auto _ : state) {
    engine::FadeBlend(*dst, *src, src->Bounds(), src->Bounds(), 128);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FadeBlendFullScreen);

void BlendHalfFullScreen(benchmark::State& state) {
  auto src = Picture(true), dst = Picture(false);
  for (auto _ : state) {
    engine::BlendHalf(*dst, *src, src->Bounds(), src->Bounds());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BlendHalfFullScreen);

}  // namespace

const std::vector<RatioPair>& Ratios() {
  static const std::vector<RatioPair> pairs = {
      {"640x480 blit vs SDL_BlitSurface", "OurBlit", "SdlBlit", 1.0},
      {"640x480 keyed blit vs SDL_BlitSurface", "OurKeyedBlit", "SdlKeyedBlit", 1.0},
      {"640x480 blit vs memcpy", "OurBlit", "Memcpy", 0.8},
      {"FadeBlend full screen vs memcpy", "FadeBlendFullScreen", "Memcpy", 0.0},
      {"BlendHalf full screen vs memcpy", "BlendHalfFullScreen", "Memcpy", 0.0},
      {"32-step screen fade vs one memcpy", "ScreenFade32Steps", "Memcpy", 0.0},
      {"20-character Korean line with shadow vs memcpy", "ShadowedKoreanLine", "Memcpy", 0.0},
      {"200 sprites stepped and drawn vs memcpy", "FullSpriteSheet", "Memcpy", 0.0},
      {"map frame with the sea's pulse vs memcpy", "MapFrame", "Memcpy", 0.2},
      {"map frame between pulse steps vs memcpy", "MapFrameWithoutPulse", "Memcpy", 0.2},
  };
  return pairs;
}
