/*
 * Brackets a test between installing and removing the platform backend, with the scene manager
 * reset at both ends so that scenes cannot leak between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "platform/headless/headless_system.h"

// Installs a fresh headless backend and a clean scene manager for each test.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sys = std::make_unique<platform::HeadlessSystem>();
    // Taken before the move below, which leaves the local pointer null.
    sys_ = sys.get();
    platform::Install(std::move(sys));
    engine::SceneManager::Instance().ResetForTests();
  }
  void TearDown() override {
    engine::SceneManager::Instance().ResetForTests();
    engine::ReleaseDisplay();
    platform::Install(nullptr);
  }

  platform::HeadlessSystem& sys() { return *sys_; }

 private:
  platform::HeadlessSystem* sys_ = nullptr;
};
