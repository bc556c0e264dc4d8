// Looking at the next message without taking it.
#include <gtest/gtest.h>

#include "platform/headless/headless_system.h"

namespace {

using platform::HeadlessSystem;
using platform::Message;
using platform::MessageKind;

TEST(HeadlessQueue, NextMessageLeavesTheMessageFirstInTheQueue) {
  HeadlessSystem sys;
  Message m;
  EXPECT_FALSE(sys.NextMessage(&m));
  sys.QueueInput({MessageKind::kClose, 0});
  sys.QueueInput({MessageKind::kKeyDown, 0, 0, 0, 27});
  ASSERT_TRUE(sys.NextMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kClose);
  ASSERT_TRUE(sys.NextMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kClose);
  // Two looks have removed nothing, so both messages still count.
  EXPECT_EQ(sys.PendingMessages(), 2u);
  ASSERT_TRUE(sys.PeekMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kClose);
  ASSERT_TRUE(sys.PeekMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kKeyDown);
}

TEST(HeadlessQueue, ADueTimerSeenAheadIsTakenByTheNextPeekOnce) {
  HeadlessSystem sys;
  sys.SetTimer(3, 100);
  Message m;
  EXPECT_FALSE(sys.NextMessage(&m));
  // Brings the fake clock exactly to the timer's interval, the first moment at which it is due.
  sys.Advance(100);
  ASSERT_TRUE(sys.NextMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kTimer);
  EXPECT_EQ(m.value, 3u);
  // Queued after the timer was seen but before it was taken. The look ahead must have settled the
  // order, or the key would come out first.
  sys.QueueInput({MessageKind::kKeyDown, 0, 0, 0, 13});
  ASSERT_TRUE(sys.PeekMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kTimer) << "it keeps its place before later input";
  ASSERT_TRUE(sys.PeekMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kKeyDown);
  // The clock has not moved since, so a second timer message here would mean that looking ahead
  // had counted the interval twice.
  EXPECT_FALSE(sys.PeekMessage(&m)) << "one timer message per interval";
}

}  // namespace
