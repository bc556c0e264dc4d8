/*
 * Checks that a name has one holder at a time, with several SingleInstance objects in one process
 * playing the running copies. A refused Claim also sends the holder a request: its watcher thread
 * calls the wake callback, and RaiseRequested then reports the request once. SetUp has to redirect
 * XDG_RUNTIME_DIR before the first Claim, so that the tests do not meet a real running copy.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Each test claims names in a runtime folder of its own.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("varnholt_instance_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (had_) setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Waits (boundedly) for the watcher thread to have seen the request.
  static bool Eventually(const std::atomic<int>& count, int want) {
    // Gives up after 500 sleeps of 10 ms, about five seconds, so a lost wake-up fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && count.load() < want; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return count.load() >= want;
  }

  fs::path dir_;
  bool had_ = false;
  std::string old_;
};

TEST_F(SingleInstanceTest, ASecondStartWakesTheRunningCopyOnce) {
  // Declared before first and so destroyed after it: the callback holds a reference to this
  // counter.
  std::atomic<int> wakes{0};
  platform::SingleInstance first;
  ASSERT_TRUE(first.Claim("wait-test", [&wakes] { ++wakes; }));
  EXPECT_FALSE(first.RaiseRequested()) << "nobody asked yet";
  {
    platform::SingleInstance second;
    EXPECT_FALSE(second.Claim("wait-test"));
  }
  ASSERT_TRUE(Eventually(wakes, 1)) << "the watcher woke the main loop";
  EXPECT_TRUE(first.RaiseRequested());
  EXPECT_FALSE(first.RaiseRequested()) << "one request, one raise";
  {
    // That this claim is refused too shows that the end of second did not release the name held by
    // first.
    platform::SingleInstance third;
    EXPECT_FALSE(third.Claim("wait-test"));
  }
  ASSERT_TRUE(Eventually(wakes, 2));
  EXPECT_TRUE(first.RaiseRequested());
}

TEST_F(SingleInstanceTest, StoppingTheWatcherKeepsTheName) {
  platform::SingleInstance first;
  ASSERT_TRUE(first.Claim("wait-test"));
  first.StopWatching();
  platform::SingleInstance second;
  EXPECT_FALSE(second.Claim("wait-test"));
  EXPECT_FALSE(first.RaiseRequested()) << "nobody watches any more";
}

TEST_F(SingleInstanceTest, TheNameIsFreeOnceTheHolderIsGone) {
  {
    platform::SingleInstance first;
    ASSERT_TRUE(first.Claim("wait-test"));
  }
  platform::SingleInstance again;
  EXPECT_TRUE(again.Claim("wait-test"));
}

}  // namespace
