#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/scene.h"
#include "platform/system.h"

namespace engine {

// Owns the one current scene (or points at the current modal window, which
// its opener owns) and at most one suspended scene; runs frames and routes
// input to whatever is current.
class SceneManager {
 public:
  static SceneManager& Instance();

  int ChangeScene(Scene* scene, int mode, void* param);
  int PushScene(Scene* scene, int mode, void* param);
  int PopScene();
  int PushModalWindow(Scene* window);
  int PopModalWindow(Scene* window);
  void SceneTick();
  int CanCloseMainWindow() const;
  void CloseScenes();
  // One window message for the current scene or window.
  void Route(const platform::Message& msg);
  // The time of the input message being routed now (or last).
  uint32_t RoutedMessageTime() const { return routed_time_; }
  // The tick at which the next pass owes the current scene (or window) a
  // frame: now after a message was routed, else what the scene asked for;
  // false when it waits for input only.
  bool NextFrameTick(uint32_t* due) const;

  Scene* Current() const { return current_; }
  Scene* Suspended() const { return suspended_; }
  int Mode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  uint32_t InputIgnoreTime() const { return input_ignore_time_; }
  void SetInputIgnoreTime(uint32_t t) { input_ignore_time_ = t; }

  // Deletes the scenes that were replaced, once no operation of a scene is
  // running; a replaced scene lives until then.
  void CollectDeferred();

  // Tests only: back to the state at program start, deleting what is owned.
  void ResetForTests();

 private:
  SceneManager() = default;
  void CollectNow();

  Scene* current_ = nullptr;
  Scene* suspended_ = nullptr;
  int mode_ = 0;
  uint32_t input_ignore_time_ = 0;
  bool first_pass_ = true;
  uint32_t last_frame_tick_ = 0;
  bool routed_since_frame_ = false;
  uint32_t routed_time_ = 0;
  // Scene operations running now (nested when a modal loop runs inside one).
  int busy_ = 0;
  std::vector<Scene*> deferred_;
};

// The game's names for the manager's operations.
int ChangeScene(Scene* scene, int mode, void* param);
int PushScene(Scene* scene, int mode, void* param);
int PopScene();
int PushModalWindow(Scene* window);
int PopModalWindow(Scene* window);
void SceneTick();
int CanCloseMainWindow();
void CloseScenes();

}  // namespace engine
