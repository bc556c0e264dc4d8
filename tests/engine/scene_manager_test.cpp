/*
 * Exercises the scene manager through probe scenes that write each call they receive, and their
 * own deletion, into one shared log. Changing scenes enters the new one at once but only queues
 * the old one, which is deleted at a later collection, when none of its code is running. Pushing
 * suspends the current scene until a pop, and modal windows stack on top of it while remaining
 * their caller's property. Most tests set up scenes, clear the log, act once and compare the log,
 * so the order of the entries is what is being checked.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_registry.h"
#include "headless_fixture.h"

namespace {

using engine::Scene;
using engine::SceneManager;
using platform::Message;
using platform::MessageKind;

std::vector<std::string> g_log;

// Records what the manager does to it.
class Probe : public Scene {
 public:
  // An enter_result of 0 makes the scene refuse to start, which is how the failure paths are
  // reached.
  explicit Probe(std::string name, int enter_result = 1) : name_(std::move(name)), enter_result_(enter_result) {}
  // Logging here lets a test see exactly when the manager deletes a scene, not just that it does.
  ~Probe() override { g_log.push_back(name_ + ".deleted"); }
  int Enter(int mode, void*) override {
    g_log.push_back(name_ + ".enter" + std::to_string(mode));
    return enter_result_;
  }
  int Leave(int flag) override {
    g_log.push_back(name_ + ".leave" + std::to_string(flag));
    return 1;
  }
  int OnFrame() override {
    g_log.push_back(name_ + ".frame");
    return 0;
  }
  int OnLButtonDown(int x, int y) override {
    g_log.push_back(name_ + ".ldown" + std::to_string(x) + "," + std::to_string(y));
    return 0;
  }
  int OnMouseMove(int, int) override {
    g_log.push_back(name_ + ".move");
    return 0;
  }
  int OnKeyDown(int k) override {
    g_log.push_back(name_ + ".key" + std::to_string(k));
    return 0;
  }
  int OnTimer(int id) override {
    g_log.push_back(name_ + ".timer" + std::to_string(id));
    return 0;
  }

 private:
  std::string name_;
  int enter_result_;
};

// Hands over to a successor from inside its own Enter.
class HandsOverInEnter : public Probe {
 public:
  HandsOverInEnter() : Probe("event") {}
  int Enter(int mode, void* p) override {
    Probe::Enter(mode, p);
    // The scene leaves by its own call, because ChangeScene does not call Leave on the scene it
    // replaces.
    Leave(0);
    // The successor is already current when this returns. The outer change then sees a successful
    // result and must not make this scene current over it.
    return engine::ChangeScene(new Probe("successor"), 3, nullptr);
  }
};

class SceneManagerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Cleared after the base set-up, so entries from earlier scenes don't reach the test.
    g_log.clear();
    engine::InitDisplay();
  }
  SceneManager& sm() { return SceneManager::Instance(); }
};

TEST_F(SceneManagerTest, ChangeSceneEntersTheNewSceneAndDeletesTheOldOneAfterwards) {
  ASSERT_EQ(engine::ChangeScene(new Probe("a"), 2, nullptr), 1);
  g_log.clear();
  ASSERT_EQ(engine::ChangeScene(new Probe("b"), 3, nullptr), 1);
  // Scene a is neither left nor deleted yet; that waits for the collection below.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.enter3"}));
  EXPECT_EQ(sm().Mode(), 3);
  sm().CollectDeferred();
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.enter3", "a.deleted"}));
}

// Hands over from its own click or frame, as the map does when a war, the
// end of the game or the ending starts, and then still reads its members.
class HandsOverFromItsHandler : public Probe {
 public:
  explicit HandsOverFromItsHandler(bool nested_loop = false) : Probe("map"), nested_loop_(nested_loop) {}
  int OnLButtonDown(int, int) override { return HandOver(); }
  int OnFrame() override { return HandOver(); }

 private:
  int HandOver() {
    // From the change onwards this scene is only queued for deletion, yet the rest of the function
    // still reads nested_loop_ and the handler has to return through it. Deleting it inside
    // ChangeScene, or in the nested tick, would leave that code running on freed memory.
    Leave(0);
    engine::ChangeScene(new Probe("war"), 4, nullptr);
    // A modal loop running inside this operation collects as well.
    if (nested_loop_) SceneManager::Instance().SceneTick();
    g_log.push_back(std::string(nested_loop_ ? "nested" : "plain") + ".after");
    return 0;
  }
  bool nested_loop_;
};

TEST_F(SceneManagerTest, ASceneThatHandsOverOutlivesTheOperationItDidItFrom) {
  struct Case {
    const char* how;
    bool nested;
    bool click;
  };
  for (const Case c : {Case{"click", false, true}, Case{"frame", false, false}, Case{"nested", true, false}}) {
    SCOPED_TRACE(c.how);
    // Each case starts from a fresh manager, which also makes its next tick a first pass again.
    sm().ResetForTests();
    engine::ChangeScene(new HandsOverFromItsHandler(c.nested), 3, nullptr);
    sm().CollectDeferred();
    g_log.clear();
    if (c.click) {
      sm().Route({MessageKind::kLButtonDown, sys().Ticks(), 1, 1});
      sm().CollectDeferred();  // as the main window does after each message
    } else {
      sm().SceneTick();  // the first pass, which enters no opening here
      g_log.clear();
      // Installs a new map, so the tick under test begins with one whatever the first pass did to
      // the other.
      engine::ChangeScene(new HandsOverFromItsHandler(c.nested), 3, nullptr);
      sm().CollectDeferred();
      g_log.clear();
      // No collection is called after this, since a tick collects by itself once the frame handler
      // has returned.
      sm().SceneTick();
    }
    const std::string after = std::string(c.nested ? "nested" : "plain") + ".after";
    std::vector<std::string> expected{"map.leave0", "war.enter4"};
    // The nested tick already runs the new scene's frame, before the old handler has finished.
    // Even so, map.deleted must come last.
    if (c.nested) expected.push_back("war.frame");
    expected.push_back(after);
    expected.push_back("map.deleted");
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(sm().Mode(), 4);
  }
}

TEST_F(SceneManagerTest, FailedEnterLeavesNothingCurrentAndSaysSo) {
  engine::ChangeScene(new Probe("a"), 2, nullptr);
  EXPECT_EQ(engine::ChangeScene(new Probe("bad", 0), 3, nullptr), 0);
  // The previous scene does not come back: after a failed change nothing is current and the mode
  // is -1.
  EXPECT_EQ(sm().Current(), nullptr);
  EXPECT_EQ(sm().Mode(), -1);
  ASSERT_EQ(sys().ShownBoxes().size(), 1u);
  EXPECT_EQ(sys().ShownBoxes()[0].text, "Error enter new stage");
  EXPECT_EQ(sys().ShownBoxes()[0].caption, "Error");
  // Flushes the pending deletions, so the empty log below speaks only of input and frames.
  sm().CollectDeferred();
  g_log.clear();
  sm().Route({MessageKind::kLButtonDown, sys().Ticks(), 1, 1});
  sm().SceneTick();  // the first pass
  sm().SceneTick();
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(engine::CanCloseMainWindow(), 1);
  EXPECT_EQ(engine::ChangeScene(nullptr, 1, nullptr), 0);
}

TEST_F(SceneManagerTest, HandOverInsideEnterKeepsTheSuccessor) {
  engine::ChangeScene(new Probe("map"), 3, nullptr);
  g_log.clear();
  EXPECT_EQ(engine::ChangeScene(new HandsOverInEnter, 3, nullptr), 1);
  // The event can be deleted as soon as its Enter has returned, but the map stays queued, since
  // the caller may be one of its handlers.
  EXPECT_EQ(g_log, (std::vector<std::string>{"event.enter3", "event.leave0", "successor.enter3", "event.deleted"}));
  sm().CollectDeferred();
  EXPECT_EQ(g_log.back(), "map.deleted");
  g_log.clear();
  sm().Route({MessageKind::kKeyDown, sys().Ticks(), 0, 0, 13});
  EXPECT_EQ(g_log, (std::vector<std::string>{"successor.key13"}));
}

TEST_F(SceneManagerTest, PushAndPopResumeTheSuspendedScene) {
  engine::ChangeScene(new Probe("map"), 3, nullptr);
  ASSERT_EQ(engine::PushScene(new Probe("event"), 3, nullptr), 1);
  // The main window may not close while a scene is suspended.
  EXPECT_EQ(engine::CanCloseMainWindow(), 0);
  g_log.clear();
  const int presents = sys().PresentCount();
  ASSERT_EQ(engine::PopScene(), 1);
  // A pop deletes the pushed scene at once without calling Leave, then runs one frame of the
  // resumed scene and presents it, so the screen is redrawn straight away.
  EXPECT_EQ(g_log, (std::vector<std::string>{"event.deleted", "map.frame"}));
  EXPECT_EQ(sys().PresentCount(), presents + 1);
  // Nothing is suspended any more, so a second pop is refused.
  EXPECT_EQ(engine::PopScene(), 0);
  EXPECT_EQ(engine::CanCloseMainWindow(), 1);
}

TEST_F(SceneManagerTest, FailedPushIsSilentAndChangesNothing) {
  engine::ChangeScene(new Probe("map"), 3, nullptr);
  Scene* map = sm().Current();
  EXPECT_EQ(engine::PushScene(new Probe("event", 0), 3, nullptr), 0);
  // Unlike a failed change, a failed push keeps the old scene current and shows no message box.
  EXPECT_EQ(sm().Current(), map);
  EXPECT_EQ(sm().Suspended(), nullptr);
  EXPECT_TRUE(sys().ShownBoxes().empty());
}

TEST_F(SceneManagerTest, PushedSceneThatHandsOverInEnterLeavesNoDanglingSuspension) {
  engine::ChangeScene(new Probe("map"), 3, nullptr);
  g_log.clear();
  EXPECT_EQ(engine::PushScene(new HandsOverInEnter, 3, nullptr), 1);
  // The map was about to be suspended when the event replaced everything. Keeping it here as well
  // as in the deletion queue would let a later pop resume a deleted scene.
  EXPECT_EQ(sm().Suspended(), nullptr);
  // The map is deleted only after the push returned to its caller.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "map.deleted"), 0);
  sm().CollectDeferred();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "map.deleted"), 1);
  g_log.clear();
  sm().Route({MessageKind::kKeyDown, sys().Ticks(), 0, 0, 27});
  EXPECT_EQ(g_log, (std::vector<std::string>{"successor.key27"}));
}

TEST_F(SceneManagerTest, ModalWindowsNestAndGiveInputBack) {
  engine::ChangeScene(new Probe("scene"), 3, nullptr);
  Scene* scene = sm().Current();
  // Both windows live on this stack frame, so the manager must never delete them.
  Probe outer("outer"), inner("inner");
  ASSERT_EQ(engine::PushModalWindow(&outer), 1);
  ASSERT_EQ(engine::PushModalWindow(&inner), 1);
  EXPECT_EQ(inner.ParentScene(), &outer);
  EXPECT_EQ(engine::CanCloseMainWindow(), 0);
  // Only the top window can be popped, which keeps the chain of parents intact.
  EXPECT_EQ(engine::PopModalWindow(&outer), 0);  // not current
  EXPECT_EQ(sm().Current(), &inner);
  g_log.clear();
  const int presents = sys().PresentCount();
  EXPECT_EQ(engine::PopModalWindow(&inner), 1);
  EXPECT_EQ(engine::PopModalWindow(&outer), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"outer.frame", "scene.frame"}));
  // Each pop runs a frame of the parent but presents nothing, in contrast to PopScene.
  EXPECT_EQ(sys().PresentCount(), presents);
  EXPECT_EQ(sm().Current(), scene);
  EXPECT_EQ(engine::PushModalWindow(nullptr), 0);
}

TEST_F(SceneManagerTest, ClicksAndKeysBeforeTheLastFadeAreDropped) {
  engine::ChangeScene(new Probe("s"), 3, nullptr);
  sm().SetInputIgnoreTime(5000);
  struct Case {
    MessageKind kind;
    uint32_t time;
    const char* expect;  // empty: dropped
  };
  // The limit itself passes: 4999 is dropped and 5000 delivered. Mouse moves and timers are not
  // filtered by time.
  const Case cases[] = {
      {MessageKind::kLButtonDown, 4999, ""},
      {MessageKind::kLButtonDown, 5000, "s.ldown3,4"},
      {MessageKind::kKeyDown, 4000, ""},
      {MessageKind::kKeyDown, 5001, "s.key0"},
      {MessageKind::kMouseMove, 4000, "s.move"},
      {MessageKind::kTimer, 10, "s.timer0"},
  };
  for (const auto& c : cases) {
    g_log.clear();
    sm().Route({c.kind, c.time, 3, 4, 0});
    if (std::string(c.expect).empty()) {
      EXPECT_TRUE(g_log.empty()) << c.time;
    } else {
      ASSERT_EQ(g_log.size(), 1u) << c.time;
      EXPECT_EQ(g_log[0], c.expect);
    }
  }
}

TEST_F(SceneManagerTest, TheInputFilterSurvivesTheTickWrapping) {
  engine::ChangeScene(new Probe("s"), 3, nullptr);
  sm().SetInputIgnoreTime(0xFFFFFFF0u);
  g_log.clear();
  // 0x10 - 0xFFFFFFF0 wraps to 32, so this click is 32 ticks late and passes, where a plain
  // comparison would drop it. The next one is 240 ticks early.
  sm().Route({MessageKind::kLButtonDown, 0x10, 1, 1});  // after the wrap
  sm().Route({MessageKind::kLButtonDown, 0xFFFFFF00u, 1, 1});
  EXPECT_EQ(g_log, (std::vector<std::string>{"s.ldown1,1"}));
}

TEST_F(SceneManagerTest, FirstPassEntersTheRegisteredOpeningScene) {
  engine::RegisterScene(engine::SceneKind::kOpeningMovie, [] { return new Probe("opening"); });
  sm().SceneTick();
  // The first pass only enters the opening; its first frame comes with the next tick.
  EXPECT_EQ(g_log, (std::vector<std::string>{"opening.enter1"}));
  EXPECT_EQ(sm().Mode(), 1);
  sm().SceneTick();
  EXPECT_EQ(g_log.back(), "opening.frame");
  // Removes the factory, so a later test does not get this probe as its opening.
  engine::RegisterScene(engine::SceneKind::kOpeningMovie, nullptr);
}

TEST_F(SceneManagerTest, FirstPassWithoutAnOpeningSceneReportsIt) {
  engine::RegisterScene(engine::SceneKind::kOpeningMovie, nullptr);
  sm().SceneTick();
  EXPECT_EQ(sm().Current(), nullptr);
  ASSERT_EQ(sys().ShownBoxes().size(), 1u);
  // A missing opening is reported with the same text as a failed Enter.
  EXPECT_EQ(sys().ShownBoxes()[0].text, "Error enter new stage");
}

TEST_F(SceneManagerTest, ShutDownLeavesTheCurrentSceneBeforeDeletingIt) {
  engine::ChangeScene(new Probe("s"), 3, nullptr);
  g_log.clear();
  engine::CloseScenes();
  // Closing down calls Leave itself and deletes immediately, with no collection needed.
  EXPECT_EQ(g_log, (std::vector<std::string>{"s.leave0", "s.deleted"}));
  EXPECT_EQ(sm().Current(), nullptr);
}

TEST_F(SceneManagerTest, ShutDownUnderAModalWindowClosesTheSceneNotTheWindow) {
  engine::ChangeScene(new Probe("s"), 3, nullptr);
  Probe window("window");
  engine::PushModalWindow(&window);
  g_log.clear();
  engine::CloseScenes();
  // The window was current, but it belongs to this test and is destroyed at the end of the scope;
  // deleting it here would destroy it twice.
  EXPECT_EQ(g_log, (std::vector<std::string>{"s.leave0", "s.deleted"}));
}

}  // namespace
