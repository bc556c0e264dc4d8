#pragma once

// An effect's pictures and sounds, each freed or closed once: by Reset or
// Close, else by the destructor (an effect whose Init failed is deleted
// without Release and must not leak).

#include <string>
#include <string_view>

#include "engine/picture/bitmap_surface.h"

namespace effects {

// "<Data2 bitmap>Attack\Magic\<name>.BMP", name as "03" or "26a".
std::string MagicArtPath(std::string_view name);
// "<Data1 sound>SE\SE\<name>.wav", name as "18".
std::string EffectSoundPath(std::string_view name);

// A whole picture at the size of a tier: half for tier 1, three quarters for
// tier 2, its own size otherwise. Null when the picture is null or the
// smaller copy cannot be made. No colour key.
engine::SurfacePtr ScaledForTier(engine::SurfacePtr picture, int tier);

class EffectArt {
 public:
  // Loads the picture; when mirrored, its cells (cell_width wide; the whole
  // picture for 0) are mirrored one by one. Keyed black. False when it cannot
  // be read, leaving nothing loaded.
  bool Load(std::string_view name, bool mirrored = false, int cell_width = 0);
  bool LoadPath(const std::string& path, bool mirrored = false, int cell_width = 0);
  void Reset() { surface_.reset(); }

  platform::Surface* get() const { return surface_.get(); }
  explicit operator bool() const { return surface_ != nullptr; }
  int Width() const;   // 0 when none
  int Height() const;  // 0 when none

 private:
  engine::SurfacePtr surface_;
};

// One sound slot; -1 when none is open, and every call on -1 does nothing.
class EffectSound {
 public:
  EffectSound() = default;
  EffectSound(const EffectSound&) = delete;
  EffectSound& operator=(const EffectSound&) = delete;
  ~EffectSound() { Close(); }

  // Opens SE\SE\<name>.wav, closing what was open. False (and silent) when
  // it cannot be opened.
  bool Open(std::string_view name);
  bool OpenPath(const std::string& path);
  void Play(bool loop = false) const;
  void Stop() const;
  bool Playing() const;
  void Close();
  int slot() const { return slot_; }

 private:
  int slot_ = -1;
};

}  // namespace effects
