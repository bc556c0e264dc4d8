#pragma once

#include <cstdint>

namespace engine {

// Base of every screen of the game and of every modal window. Operations
// return 1 for success; the manager only reads Enter's result.
class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  virtual ~Scene() = default;

  // param is only read during Enter, never kept.
  virtual int Enter(int mode, void* param) {
    (void)mode;
    (void)param;
    return 1;
  }
  // Releases what the scene loaded; the scene calls it itself before it
  // hands over, the manager only at shut-down.
  virtual int Leave(int flag) {
    (void)flag;
    return 1;
  }
  virtual int Reserved() { return 0; }
  virtual int OnTimer(int id) {
    (void)id;
    return 0;
  }
  virtual int OnFrame() { return 0; }
  virtual int OnMouseMove(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonDown(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonUp(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonDblClk(int x, int y) { return Ignore(x, y); }
  virtual int OnRButtonDown(int x, int y) { return Ignore(x, y); }
  virtual int OnRButtonUp(int x, int y) { return Ignore(x, y); }
  virtual int OnKeyDown(int key) {
    (void)key;
    return 0;
  }

  Scene* ParentScene() const { return parent_; }
  void SetParentScene(Scene* parent) { parent_ = parent; }

  // --- when OnFrame is due ---
  // The loops run OnFrame after every message and otherwise sleep until the
  // frame the current scene asks for here. A scene that asks nothing gets a
  // frame every millisecond, as often as Ticks() can tell: whatever it times
  // from Ticks() (a 25 ms battle frame, a 30 ms palette pulse) runs as it
  // would in a loop that never slept. A scene that knows better says so:
  //   RequestFrameEvery(25)    a frame 25 ms after the one before
  //   RequestFrameAt(t)        one frame at tick t, then only on input,
  //                            unless OnFrame asks again
  //   RequestFramesOnInput()   a screen that waits for the player
  // Any of them may be called at any time, OnFrame included; the last wins.
  void RequestFrameEvery(uint32_t ms) {
    frame_rule_ = FrameRule::kEvery;
    frame_value_ = ms;
  }
  void RequestFrameAt(uint32_t tick) {
    frame_rule_ = FrameRule::kAt;
    frame_value_ = tick;
  }
  void RequestFramesOnInput() { frame_rule_ = FrameRule::kOnInput; }
  // The tick of the next frame without input, given the tick the last one
  // ran at; false when the scene waits for input only.
  bool NextFrameTick(uint32_t last_frame, uint32_t* due) const {
    switch (frame_rule_) {
      case FrameRule::kEvery: *due = last_frame + frame_value_; return true;
      case FrameRule::kAt: *due = frame_value_; return true;
      case FrameRule::kOnInput: break;
    }
    return false;
  }
  // The manager runs a frame at tick now: a frame asked for at a tick that
  // has come is then spent.
  void FrameRunning(uint32_t now) {
    if (frame_rule_ == FrameRule::kAt && static_cast<int32_t>(now - frame_value_) >= 0)
      frame_rule_ = FrameRule::kOnInput;
  }

 private:
  enum class FrameRule { kEvery, kAt, kOnInput };

  static int Ignore(int, int) { return 0; }
  Scene* parent_ = nullptr;
  FrameRule frame_rule_ = FrameRule::kEvery;
  uint32_t frame_value_ = 1;
};

// Scene modes: what side of the game a scene belongs to.
enum SceneMode {
  kModeOpening = 1,
  kModeTitle = 2,
  kModeCampaign = 3,
  kModeBattle = 4,
};

}  // namespace engine
