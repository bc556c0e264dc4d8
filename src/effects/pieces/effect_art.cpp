/*
 * Builds the paths of effect pictures and sounds and wraps each loaded one in an owner. EffectArt
 * replaces its surface only once loading, mirroring and keying have all succeeded, and EffectSound
 * holds a slot number that is -1 whenever nothing is open.
 */
#include "effects/pieces/effect_art.h"

#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/sound/sound_slots.h"
#include "platform/surface.h"

namespace effects {

std::string MagicArtPath(std::string_view name) {
  return engine::Media().Data2Bitmap + "Attack\\Magic\\" + std::string(name) + ".BMP";
}

std::string EffectSoundPath(std::string_view name) {
  return engine::Media().Data1Sound + "SE\\SE\\" + std::string(name) + ".wav";
}

engine::SurfacePtr ScaledForTier(engine::SurfacePtr picture, int tier) {
  // Other tiers hand the same surface back, without a copy.
  if (!picture || (tier != 1 && tier != 2)) return picture;
  const int w = picture->Width(), h = picture->Height();
  // Sizes round down: 101 x 60 becomes 50 x 30 for tier 1 and 75 x 45 for tier 2.
  engine::SurfacePtr small =
      tier == 1 ? platform::Surface::Create(w / 2, h / 2) : platform::Surface::Create(w * 3 / 4, h * 3 / 4);
  if (small) platform::StretchBlit(*small, small->Bounds(), *picture, picture->Bounds());
  return small;
}

bool EffectArt::Load(std::string_view name, bool mirrored, int cell_width) {
  return LoadPath(MagicArtPath(name), mirrored, cell_width);
}

bool EffectArt::LoadPath(const std::string& path, bool mirrored, int cell_width) {
  // The old picture goes first, so a failed load leaves the object empty rather than showing the
  // previous art.
  surface_.reset();
  engine::SurfacePtr s = engine::LoadBitmapSurface(path);
  if (!s) return false;
  if (mirrored) {
    engine::SurfacePtr m = engine::MirrorFrames(s.get(), cell_width > 0 ? cell_width : s->Width());
    if (!m) return false;
    s = std::move(m);
  }
  // The key is set last because mirroring may have put a new surface in s.
  engine::SetSurfaceColorKey(s.get(), 0);
  surface_ = std::move(s);
  return true;
}

int EffectArt::Width() const { return surface_ ? surface_->Width() : 0; }
int EffectArt::Height() const { return surface_ ? surface_->Height() : 0; }

bool EffectSound::Open(std::string_view name) { return OpenPath(EffectSoundPath(name)); }

bool EffectSound::OpenPath(const std::string& path) {
  Close();
  slot_ = engine::SoundOpen(path);
  // Any negative result is folded to -1, the one value that slot() reports for closed.
  if (slot_ < 0) slot_ = -1;
  return slot_ >= 0;
}

void EffectSound::Play(bool loop) const {
  if (slot_ >= 0) engine::SoundPlay(slot_, loop ? 1 : 0);
}

void EffectSound::Stop() const {
  if (slot_ >= 0) engine::SoundStop(slot_);
}

bool EffectSound::Playing() const { return slot_ >= 0 && engine::SoundIsPlaying(slot_); }

void EffectSound::Close() {
  if (slot_ >= 0) engine::SoundClose(slot_);
  slot_ = -1;
}

}  // namespace effects
