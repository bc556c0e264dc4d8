#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/media/media_folders.h"
#include "headless_fixture.h"
#include "platform/files.h"

// A suite's tests over one generated media tree (generating it takes a
// moment): the suite's SetUpTestSuite calls MakeTree and writes into
// *root_; every test reads the tree through the media folders, with a
// settings store of its own that does not exist.
class GeneratedTreeTest : public HeadlessTest {
 protected:
  static void MakeTree(const char* prefix) { root_ = new std::string(platform::MakeTempFolder(prefix)); }
  static void TearDownTestSuite() {
    platform::RemoveTree(*root_);
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    HeadlessTest::SetUp();
    const std::string settings = *root_ + "no-settings.ini";
    setenv("VARNHOLT_SETTINGS", settings.c_str(), 1);
    ASSERT_EQ(engine::SetupMediaFoldersIn(*root_), 1);
  }
  void TearDown() override {
    unsetenv("VARNHOLT_SETTINGS");
    HeadlessTest::TearDown();
  }

  static inline std::string* root_ = nullptr;
};
