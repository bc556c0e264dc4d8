#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/media_folders.h"
#include "platform/clocked_audio_device.h"
#include "platform/headless/headless_system.h"
#include "wav_builder.h"

// A headless backend whose sound device mixes into memory by the backend's
// clock, and media folders in a fresh temporary program folder.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sys = std::make_unique<platform::HeadlessSystem>();
    sys_ = sys.get();
    platform::Install(std::move(sys));
    device_ = dynamic_cast<platform::ClockedAudioDevice*>(&sys_->Audio());
    ASSERT_NE(device_, nullptr);
    root_ = std::filesystem::temp_directory_path() /
            ("varnholt_sound_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::MediaFolders& m = engine::Media();
    m = engine::MediaFolders{};
    m.ProgramFolder = root_.string() + "/";
    m.Data1Sound = m.ProgramFolder + "Data1\\Sound\\";
    m.Data2Sound = m.ProgramFolder + "Data2\\Sound\\";
    m.Data3Sound = m.ProgramFolder + "Data3\\Sound\\";
    m.Data1Movie = m.ProgramFolder + "Data1\\Movie\\";
    m.Data2Movie = m.ProgramFolder + "Data2\\Movie\\";
    m.Data3Movie = m.ProgramFolder + "Data3\\Movie\\";
  }

  void TearDown() override {
    platform::Install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Writes a file under the program folder; rel uses "/" separators.
  // Returns the path as the game would name it (with backslashes).
  std::string Put(const std::string& rel, const wav::Bytes& bytes) {
    wav::WriteFile(root_ / rel, bytes);
    std::string game = engine::Media().ProgramFolder;
    for (char c : rel) game += c == '/' ? '\\' : c;
    return game;
  }
  std::string Real(const std::string& rel) const { return (root_ / rel).string(); }

  platform::HeadlessSystem& sys() { return *sys_; }
  platform::ClockedAudioDevice& device() { return *device_; }

  platform::HeadlessSystem* sys_ = nullptr;
  platform::ClockedAudioDevice* device_ = nullptr;
  std::filesystem::path root_;
};

// Formats the tests use.
inline wav::Format Mono16(uint32_t rate = 22050) {
  wav::Format f;
  f.rate = rate;
  return f;
}
inline wav::Format Mono8(uint32_t rate = 22050) {
  wav::Format f;
  f.rate = rate;
  f.bits = 8;
  return f;
}
