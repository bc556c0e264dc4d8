#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// SDL's dummy audio driver consumes sound at the real rate without a card.
TEST(SdlAudio, BuffersPlayThroughTheCallback) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto device = platform::CreateSdlAudioDevice();
  ASSERT_TRUE(device);
  EXPECT_EQ(device->OutputFormat(), (platform::AudioFormat{2, 22050, 16}));
  auto buffer = device->CreateBuffer({1, 22050, 16}, 2 * 22050);
  ASSERT_TRUE(buffer);
  buffer->Play(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (buffer->PlayedBytes() < 2 * 2205 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(buffer->PlayedBytes(), 2u * 2205) << "100 ms of sound should have been consumed";
  buffer->Stop();
  const uint32_t at = buffer->Position();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(buffer->Position(), at);
}

// Without any usable driver the game still gets a device: silent, but its
// buffers play by the clock.
TEST(SdlAudio, FallsBackToASilentDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = platform::CreateSdlAudioDevice();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->Audible());
  auto buffer = device->CreateBuffer({1, 22050, 8}, 22050);
  buffer->Play(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GT(buffer->Position(), 0u);
}

}  // namespace
