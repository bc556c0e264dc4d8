/*
 * Streams a WAV file through a ring buffer that can be smaller than the file. Opening picks the
 * buffer's size and primes it with the first data; Start sets it playing, and RefillSoundStream,
 * called again and again, writes new data behind the play position. The end is judged by the
 * clock, from start_time_ and the duration, not by the buffer's position. write_position_ is the
 * ring's fill mark, and primed_ says that the buffer holds the beginning of the sound.
 */
#include "engine/sound/sound_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/system.h"

namespace engine {

int SoundStream::OpenSoundStream(const std::string& real_path, SoundDevice* device) {
  Close();
  device_ = device;
  reader_ = std::make_unique<WaveFile>();
  if (!reader_->Open(real_path)) {
    error_ = reader_->Error();
    reader_.reset();
    return 0;
  }
  const uint32_t data_size = reader_->DataSize();
  if (data_size < kWholeDataLimit) {
    buffer_size_ = data_size;
  } else {
    // At 88200 bytes a second, 2000 ms give 176400 bytes. The product is taken in 64 bits so it
    // cannot overflow, and the buffer never exceeds the data.
    const uint64_t two_seconds = static_cast<uint64_t>(reader_->AvgBytesPerSec()) * buffer_length_ms_ / 1000;
    buffer_size_ = static_cast<uint32_t>(std::min<uint64_t>(two_seconds, data_size));
  }
  duration_ = reader_->Duration();
  buffer_ = device_ != nullptr ? device_->CreateBuffer(reader_->Format(), buffer_size_) : nullptr;
  if (!buffer_) {
    error_ = "the sound device refuses this format or size";
    // Freed here: a stream that failed to open keeps no reader.
    reader_.reset();
    return 0;
  }
  Prime();
  return 1;
}

void SoundStream::Prime() {
  if (primed_) return;
  write_position_ = 0;
  reader_->Rewind();
  buffer_->SetPosition(0);
  Fill(buffer_size_);
  primed_ = true;
}

void SoundStream::Start() {
  if (playing_) StopSoundStream();
  if (!primed_) Prime();
  // A refused start leaves primed_ set, so the next try need not fill the buffer again.
  if (!buffer_->Play(true)) return;
  start_time_ = platform::Ticks();
  playing_ = true;
  // Playing overwrites the beginning, so the next start has to prime again.
  primed_ = false;
}

void SoundStream::PlaySoundStream(int loop) {
  loop_ = loop;
  if (!buffer_) return;
  Start();
}

void SoundStream::StopSoundStream() {
  if (playing_) {
    buffer_->Stop();
    playing_ = false;
  }
}

void SoundStream::StopAndUnloop() {
  StopSoundStream();
  loop_ = 0;
}

int SoundStream::SetVolume(int volume) {
  if (!buffer_) return 0;
  const int previous = buffer_->Volume();
  buffer_->SetVolume(volume);
  return previous;
}

uint32_t SoundStream::FreeSpace() const {
  const uint32_t play = buffer_->Position();
  // In a ring of 1000 bytes, write 200 and play 700 leave 500 free, as do write 700 and play 200.
  // Equal positions count as full, which is the state right after Prime.
  if (write_position_ <= play) return play - write_position_;
  return buffer_size_ - write_position_ + play;
}

int SoundStream::Fill(uint32_t n) {
  platform::AudioLock lock = buffer_->Lock(write_position_, n);
  if (!lock) return 0;
  const uint32_t first = static_cast<uint32_t>(lock.first.size());
  const uint32_t second = static_cast<uint32_t>(lock.second.size());
  uint32_t delivered = reader_->Read(lock.first.data(), first);
  bool ok = delivered == first;
  // The second part is the piece that wraps to the ring's start; it is read only after a complete
  // first part, so no gap arises.
  if (ok && second > 0) {
    const uint32_t more = reader_->Read(lock.second.data(), second);
    delivered += more;
    ok = more == second;
  }
  // Advances by what was really read: 900 plus 300 in a ring of 1000 gives 200.
  write_position_ = static_cast<uint32_t>((static_cast<uint64_t>(write_position_) + delivered) % buffer_size_);
  ++refills_;
  return ok ? 1 : 0;
}

void SoundStream::Silence(uint32_t n) {
  platform::AudioLock lock = buffer_->Lock(write_position_, n);
  if (!lock) return;
  const uint8_t silence = reader_->SilenceByte();
  std::memset(lock.first.data(), silence, lock.first.size());
  if (!lock.second.empty()) std::memset(lock.second.data(), silence, lock.second.size());
  const uint64_t moved = static_cast<uint64_t>(write_position_) + lock.first.size() + lock.second.size();
  write_position_ = static_cast<uint32_t>(moved % buffer_size_);
  ++refills_;
}

int SoundStream::RefillSoundStream() {
  // Turns away a call that arrives while another refill of this stream is running.
  if (busy_.exchange(1) == 1) return 0;
  int result = 0;
  elapsed_ = platform::Ticks() - start_time_;
  if (elapsed_ >= duration_ && !loop_) {
    StopSoundStream();  // the sound has ended
    result = 1;
  } else {
    const uint32_t free = FreeSpace();
    if (free != 0) {
      const uint32_t remaining = reader_->Remaining();
      if (remaining == 0) {
        if (loop_) {
          start_time_ = platform::Ticks();
          // Only rewinds; the data itself follows with the next refill.
          reader_->Rewind();
        } else {
          Silence(free);
        }
      } else if (remaining >= free) {
        result = Fill(free);
      } else {
        result = Fill(remaining);
        if (result) {
          if (loop_) {
            start_time_ = platform::Ticks();
            reader_->Rewind();
          } else {
            // With 500 bytes free and 300 remaining, 200 bytes of silence cover old data that
            // would otherwise be heard again before the clock stops the sound.
            Silence(free - remaining);
          }
        }
      }
    }
  }
  busy_.exchange(0);
  return result;
}

void SoundStream::Close() {
  if (buffer_) StopSoundStream();
  buffer_.reset();
  reader_.reset();
  primed_ = false;
}

}  // namespace engine
