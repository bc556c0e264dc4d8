#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/scene/scene_registry.h"
#include "engine/shell/message_box.h"

namespace engine {

SceneManager& SceneManager::Instance() {
  static SceneManager manager;
  return manager;
}

void SceneManager::CollectDeferred() {
  // A scene whose operation is still on the stack (a nested modal loop
  // collects too) must outlive it.
  if (busy_ > 0) return;
  CollectNow();
}

void SceneManager::CollectNow() {
  std::vector<Scene*> doomed;
  doomed.swap(deferred_);
  for (Scene* s : doomed) delete s;
}

int SceneManager::ChangeScene(Scene* scene, int mode, void* param) {
  if (!scene) return 0;
  if (current_) {
    // The old scene is usually the caller, inside one of its own operations:
    // it goes once the current pass has returned.
    deferred_.push_back(current_);
    current_ = nullptr;
  }
  if (scene->Enter(mode, param)) {
    if (current_) {
      // The new scene handed over to a successor from inside its Enter.
      delete scene;
      return 1;
    }
    current_ = scene;
    mode_ = mode;
    return 1;
  }
  ShowMessageBox("Error enter new stage", "Error", platform::BoxIcon::kNone, platform::BoxButtons::kOk);
  // A successor installed before the failure stays; the failed scene goes.
  delete scene;
  if (!current_) mode_ = -1;
  return 0;
}

int SceneManager::PushScene(Scene* scene, int mode, void* param) {
  if (!scene) return 0;
  Scene* below = current_;
  const int ok = scene->Enter(mode, param);
  const bool handed_over = current_ != below;
  if (!ok) {
    delete scene;
    return 0;
  }
  if (handed_over) {
    // The pushed scene changed to a successor inside its Enter; that change
    // replaced the scene below as well.
    delete scene;
    return 1;
  }
  suspended_ = below;
  current_ = scene;
  mode_ = mode;
  return 1;
}

int SceneManager::PopScene() {
  if (!current_ || !suspended_) return 0;
  delete current_;
  current_ = suspended_;
  suspended_ = nullptr;
  current_->OnFrame();
  Present();
  return 1;
}

int SceneManager::PushModalWindow(Scene* window) {
  if (!window) return 0;
  window->SetParentScene(current_);
  current_ = window;
  return 1;
}

int SceneManager::PopModalWindow(Scene* window) {
  if (!window || window != current_) return 0;
  current_ = window->ParentScene();
  if (current_) current_->OnFrame();
  return 1;
}

void SceneManager::SceneTick() {
  if (first_pass_) {
    first_pass_ = false;
    Scene* first = CreateScene(SceneKind::kOpeningMovie);
    if (!first) {
      ShowMessageBox("Error enter new stage", "Error", platform::BoxIcon::kNone, platform::BoxButtons::kOk);
      mode_ = -1;
      return;
    }
    if (first->Enter(kModeOpening, nullptr)) {
      if (current_) {
        delete first;
      } else {
        current_ = first;
        mode_ = kModeOpening;
      }
    } else {
      mode_ = -1;
      delete first;
    }
    return;
  }
  routed_since_frame_ = false;
  if (current_) {
    last_frame_tick_ = platform::Ticks();
    current_->FrameRunning(last_frame_tick_);
    ++busy_;
    current_->OnFrame();
    --busy_;
  }
  CollectDeferred();
}

bool SceneManager::NextFrameTick(uint32_t* due) const {
  // The first pass creates the opening scene; a message gets a frame after it.
  if (first_pass_ || routed_since_frame_) {
    *due = platform::Ticks();
    return true;
  }
  return current_ && current_->NextFrameTick(last_frame_tick_, due);
}

int SceneManager::CanCloseMainWindow() const {
  if (suspended_) return 0;
  if (current_ && current_->ParentScene()) return 0;
  return 1;
}

void SceneManager::CloseScenes() {
  if (current_) {
    // A modal window is not ours: close the scene under it.
    Scene* s = current_;
    while (s->ParentScene()) s = s->ParentScene();
    current_ = nullptr;
    s->Leave(0);
    delete s;
  }
  if (suspended_) {
    suspended_->Leave(0);
    delete suspended_;
    suspended_ = nullptr;
  }
  CollectNow();
}

void SceneManager::Route(const platform::Message& msg) {
  using platform::MessageKind;
  const bool filtered = msg.kind != MessageKind::kTimer && msg.kind != MessageKind::kMouseMove;
  // Compared as a signed difference so that the tick's wrap does not matter.
  if (filtered && static_cast<int32_t>(msg.time - input_ignore_time_) < 0) return;
  Scene* s = current_;
  if (!s) return;
  routed_since_frame_ = true;
  routed_time_ = msg.time;
  ++busy_;
  switch (msg.kind) {
    case MessageKind::kTimer: s->OnTimer(static_cast<int>(msg.value)); break;
    case MessageKind::kMouseMove: s->OnMouseMove(msg.x, msg.y); break;
    case MessageKind::kLButtonDown: s->OnLButtonDown(msg.x, msg.y); break;
    case MessageKind::kLButtonUp: s->OnLButtonUp(msg.x, msg.y); break;
    case MessageKind::kLButtonDblClk: s->OnLButtonDblClk(msg.x, msg.y); break;
    case MessageKind::kRButtonDown: s->OnRButtonDown(msg.x, msg.y); break;
    case MessageKind::kRButtonUp: s->OnRButtonUp(msg.x, msg.y); break;
    case MessageKind::kKeyDown: s->OnKeyDown(static_cast<int>(msg.value)); break;
    default: break;
  }
  --busy_;
}

void SceneManager::ResetForTests() {
  CloseScenes();
  current_ = suspended_ = nullptr;
  mode_ = 0;
  input_ignore_time_ = 0;
  first_pass_ = true;
  last_frame_tick_ = 0;
  routed_since_frame_ = false;
  busy_ = 0;
  CollectNow();
}

int ChangeScene(Scene* scene, int mode, void* param) { return SceneManager::Instance().ChangeScene(scene, mode, param); }
int PushScene(Scene* scene, int mode, void* param) { return SceneManager::Instance().PushScene(scene, mode, param); }
int PopScene() { return SceneManager::Instance().PopScene(); }
int PushModalWindow(Scene* window) { return SceneManager::Instance().PushModalWindow(window); }
int PopModalWindow(Scene* window) { return SceneManager::Instance().PopModalWindow(window); }
void SceneTick() { SceneManager::Instance().SceneTick(); }
int CanCloseMainWindow() { return SceneManager::Instance().CanCloseMainWindow(); }
void CloseScenes() { SceneManager::Instance().CloseScenes(); }

}  // namespace engine
