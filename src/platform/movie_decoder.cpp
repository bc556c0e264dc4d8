/*
 * Plays a movie file through FFmpeg, giving the picture due at a time and the sound as 16-bit PCM.
 * Both sides pull from one demuxer: NextPacket reads the file and sorts packets into a queue per
 * stream, so asking for one side may fill the other's queue. FrameAt decodes one frame ahead and
 * converts the last one that is due into a single reused surface, while ReadAudio copies out of
 * the latest decoded chunk. Seek moves the file and must then reset the queues, both decoders and
 * the resampler together.
 */
#include "platform/movie_decoder.h"

#include "platform/files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

namespace {

constexpr int kMaxSide = 4096;
// Read-ahead bounds, so that a damaged file ends its movie instead of
// freezing the game: bytes one request may scan while looking for its next
// packet (a real frame is a few kilobytes), and packets queued for the
// stream nobody is reading.
constexpr int64_t kMaxScanBytes = 16 << 20;
constexpr size_t kMaxQueuedPackets = 1024;

class FfmpegMovieDecoder : public MovieDecoder {
 public:
  // Also runs after an Open that stopped halfway; the FFmpeg free functions accept pointers that
  // are still null.
  ~FfmpegMovieDecoder() override {
    ClearQueues();
    av_frame_free(&pending_);
    av_frame_free(&shown_);
    av_frame_free(&audio_frame_);
    sws_freeContext(sws_);
    swr_free(&swr_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    avformat_close_input(&format_);
  }

  bool Open(const std::string& path);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  double Duration() const override { return duration_; }
  const Surface* FrameAt(double seconds) override;
  uint64_t FrameSerial() const override { return serial_; }
  // A drained decoder is not the end while a decoded frame still waits for its time.
  bool VideoEnded() const override { return video_drained_ && !have_pending_; }
  double NextFrameTime() const override { return have_pending_ ? pending_time_ : -1; }
  bool HasAudio() const override { return audio_ != nullptr; }
  AudioFormat AudioOut() const override { return audio_out_; }
  size_t ReadAudio(uint8_t* dst, size_t bytes) override;
  // A movie without sound counts as ended. Otherwise the rest of the last chunk has to be read
  // first.
  bool AudioEnded() const override { return audio_ == nullptr || (audio_drained_ && audio_pos_ >= audio_buf_.size()); }
  bool Seek(double seconds) override;
  bool Failed() const override { return failed_; }

 private:
  bool OpenAudio();
  bool NextPacket(int stream, AVPacket** out);
  bool DecodeVideo(AVFrame* into);
  bool DecodeAudioChunk();
  double TimeOf(const AVFrame* frame, int stream) const;
  void Convert(const AVFrame* frame);
  void ClearQueues();
  static int Interrupt(void* self);
  // Marks where the scan budget starts. Without an open file the count starts from 0.
  void StartRequest() { request_start_ = format_ && format_->pb ? format_->pb->bytes_read : 0; }

  AVFormatContext* format_ = nullptr;
  int64_t request_start_ = 0;
  int video_stream_ = -1, audio_stream_ = -1;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  SwsContext* sws_ = nullptr;
  SwrContext* swr_ = nullptr;
  // The queues own their packets; whoever pops one must free it.
  std::deque<AVPacket*> video_packets_, audio_packets_;
  bool demux_ended_ = false;
  bool failed_ = false;

  int width_ = 0, height_ = 0;
  double duration_ = 0;

  AVFrame* pending_ = nullptr;  // decoded, not yet due
  AVFrame* shown_ = nullptr;
  bool have_pending_ = false, have_frame_ = false;
  double pending_time_ = 0, frame_time_ = 0;
  double first_time_ = 0;  // time of the first frame shown since opening or seeking
  // Set until a frame has been shown after opening or seeking, so that this frame sets
  // first_time_.
  bool fresh_ = true;
  // Flushed means the decoder was told that no more packets come; drained means it has no more
  // frames to give. Frames held back can still arrive between the two.
  bool video_flushed_ = false, video_drained_ = false;
  std::unique_ptr<Surface> surface_;
  uint64_t serial_ = 0;

  AVFrame* audio_frame_ = nullptr;
  AudioFormat audio_out_{};
  std::vector<uint8_t> audio_buf_;
  size_t audio_pos_ = 0;
  bool audio_flushed_ = false, audio_drained_ = false;
  // Sound before this time is dropped after a seek; -1 when nothing is to be skipped.
  double audio_skip_until_ = -1;
};

void QuietLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

// FFmpeg polls this during input, and a nonzero result aborts the operation. That happens once
// more than 16,777,216 bytes were read since the last StartRequest.
int FfmpegMovieDecoder::Interrupt(void* self) {
  const auto* d = static_cast<const FfmpegMovieDecoder*>(self);
  return d->format_ && d->format_->pb && d->format_->pb->bytes_read - d->request_start_ > kMaxScanBytes;
}

bool FfmpegMovieDecoder::Open(const std::string& path) {
  // The game's movies are AVI files on disk. Any other demuxer could follow
  // what the file says to other files or addresses (a playlist saved as
  // .avi), so only the AVI demuxer and plain local files are allowed.
  const AVInputFormat* avi = av_find_input_format("avi");
  if (avi == nullptr) return false;
  format_ = avformat_alloc_context();
  if (format_ == nullptr) return false;
  // Has to be set before opening, so that the opening itself is bounded too.
  format_->interrupt_callback = {&FfmpegMovieDecoder::Interrupt, this};
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", "avi", 0);
  // The "file:" prefix keeps a path that contains a colon from being taken for another protocol.
  const int opened = avformat_open_input(&format_, ("file:" + path).c_str(), avi, &options);
  av_dict_free(&options);
  if (opened < 0) return false;  // the context was freed
  // Probing the streams gets a budget of its own, apart from what opening has read.
  StartRequest();
  if (avformat_find_stream_info(format_, nullptr) < 0) return false;
  const AVCodec* codec = nullptr;
  video_stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (video_stream_ < 0 || codec == nullptr) return false;
  video_ = avcodec_alloc_context3(codec);
  if (video_ == nullptr) return false;
  if (avcodec_parameters_to_context(video_, format_->streams[video_stream_]->codecpar) < 0) return false;
  video_->thread_count = 1;  // frames come out in step with the packets
  if (avcodec_open2(video_, codec, nullptr) < 0) return false;
  width_ = video_->width;
  height_ = video_->height;
  if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) return false;
  surface_ = Surface::Create(width_, height_);
  pending_ = av_frame_alloc();
  shown_ = av_frame_alloc();
  audio_frame_ = av_frame_alloc();
  if (!surface_ || !pending_ || !shown_ || !audio_frame_) return false;

  // The container's duration is in microseconds, so 2,500,000 gives 2.5 seconds. The stream's own
  // value is in its time base and serves as the fallback; without either the duration stays 0.
  if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
    duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
  } else {
    const AVStream* s = format_->streams[video_stream_];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0) duration_ = static_cast<double>(s->duration) * av_q2d(s->time_base);
  }
  // A sound track that cannot be decoded leaves a silent movie.
  if (!OpenAudio()) {
    // OpenAudio may fail with its decoder already open. Clearing audio_ makes HasAudio false and
    // lets NextPacket discard sound packets instead of queueing them.
    swr_free(&swr_);
    avcodec_free_context(&audio_);
    audio_stream_ = -1;
  }
  return true;
}

bool FfmpegMovieDecoder::OpenAudio() {
  const AVCodec* codec = nullptr;
  audio_stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, video_stream_, &codec, 0);
  if (audio_stream_ < 0 || codec == nullptr) return false;
  audio_ = avcodec_alloc_context3(codec);
  if (audio_ == nullptr) return false;
  if (avcodec_parameters_to_context(audio_, format_->streams[audio_stream_]->codecpar) < 0) return false;
  if (avcodec_open2(audio_, codec, nullptr) < 0) return false;
  const int channels = audio_->ch_layout.nb_channels;
  if (channels <= 0 || audio_->sample_rate <= 0) return false;

  AVChannelLayout in_layout{};
  // Some files give only a channel count; the resampler needs a real layout, so the usual one for
  // that count is used.
  if (audio_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&in_layout, channels);
  } else if (av_channel_layout_copy(&in_layout, &audio_->ch_layout) < 0) {
    return false;
  }
  // Mono stays mono, and anything with more channels is mixed to stereo.
  audio_out_.channels = channels == 1 ? 1 : 2;
  audio_out_.bits = 16;
  // A rate outside 1000 to 192000 is resampled to 22050, so a track at 500 Hz still comes out at a
  // common rate.
  audio_out_.rate = (audio_->sample_rate >= 1000 && audio_->sample_rate <= 192000) ? audio_->sample_rate : 22050;
  AVChannelLayout out_layout{};
  av_channel_layout_default(&out_layout, audio_out_.channels);
  const int r = swr_alloc_set_opts2(&swr_, &out_layout, AV_SAMPLE_FMT_S16, audio_out_.rate, &in_layout,
                                    audio_->sample_fmt, audio_->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&in_layout);
  av_channel_layout_uninit(&out_layout);
  return r >= 0 && swr_init(swr_) >= 0;
}

void FfmpegMovieDecoder::ClearQueues() {
  for (auto* q : {&video_packets_, &audio_packets_}) {
    for (AVPacket* p : *q) av_packet_free(&p);
    q->clear();
  }
}

// Gives the next packet of one stream, which the caller then owns. Packets met on the way go to
// the other stream's queue, or are freed if they belong to neither.
bool FfmpegMovieDecoder::NextPacket(int stream, AVPacket** out) {
  auto& queue = stream == video_stream_ ? video_packets_ : audio_packets_;
  auto& other = stream == video_stream_ ? audio_packets_ : video_packets_;
  StartRequest();
  while (queue.empty()) {
    if (demux_ended_) return false;
    if (other.size() >= kMaxQueuedPackets) {
      // The sound is allowed to skip; pictures are not read that far ahead.
      if (stream == audio_stream_) return false;
      // Pictures are being read and 1024 sound packets wait unread: the oldest is dropped for each
      // new packet read, which keeps the queue bounded.
      av_packet_free(&other.front());
      other.pop_front();
    }
    AVPacket* p = av_packet_alloc();
    if (p == nullptr || av_read_frame(format_, p) < 0) {
      // A read error ends the file as its end does: what was read still plays.
      av_packet_free(&p);
      demux_ended_ = true;
      return false;
    }
    if (p->stream_index == video_stream_) {
      video_packets_.push_back(p);
    } else if (p->stream_index == audio_stream_ && audio_ != nullptr) {
      audio_packets_.push_back(p);
    } else {
      av_packet_free(&p);
    }
  }
  *out = queue.front();
  queue.pop_front();
  return true;
}

// Seconds from the stream's start, or -1 when the frame has no time. With a time base of 1/25, a
// start of 10 and a timestamp of 60, the result is 50/25 = 2 seconds.
double FfmpegMovieDecoder::TimeOf(const AVFrame* frame, int stream) const {
  const AVStream* s = format_->streams[stream];
  int64_t ts = frame->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = frame->pts;
  if (ts == AV_NOPTS_VALUE) return -1;
  if (s->start_time != AV_NOPTS_VALUE) ts -= s->start_time;
  return static_cast<double>(ts) * av_q2d(s->time_base);
}

// Asks the decoder for a frame before feeding it, as one packet may yield several frames and a
// full decoder refuses input. EAGAIN means it needs another packet.
bool FfmpegMovieDecoder::DecodeVideo(AVFrame* into) {
  for (;;) {
    const int r = avcodec_receive_frame(video_, into);
    if (r == 0) return true;
    if (r == AVERROR_EOF) {
      video_drained_ = true;
      return false;
    }
    if (r != AVERROR(EAGAIN)) {
      // No method clears failed_, not even Seek; from here on FrameAt returns the last picture, if
      // there is one.
      failed_ = true;
      return false;
    }
    AVPacket* packet = nullptr;
    if (NextPacket(video_stream_, &packet)) {
      // A damaged packet is skipped; the next key frame repairs the picture.
      avcodec_send_packet(video_, packet);
      av_packet_free(&packet);
    } else if (!video_flushed_) {
      // A null packet starts the flush; the loop then collects the frames the decoder still holds.
      avcodec_send_packet(video_, nullptr);
      video_flushed_ = true;
    } else {
      video_drained_ = true;
      return false;
    }
  }
}

void FfmpegMovieDecoder::Convert(const AVFrame* frame) {
  // The context is reused while size and format stay the same and replaced when they change. A
  // frame whose size differs from the one found at opening is scaled to width_ by height_, so it
  // fits the surface.
  sws_ = sws_getCachedContext(sws_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width_,
                              height_, AV_PIX_FMT_RGB565, SWS_POINT, nullptr, nullptr, nullptr);
  if (sws_ == nullptr) {
    failed_ = true;
    return;
  }
  uint8_t* dst[4] = {surface_->Bits(), nullptr, nullptr, nullptr};
  int dst_stride[4] = {surface_->Pitch(), 0, 0, 0};
  sws_scale(sws_, frame->data, frame->linesize, 0, frame->height, dst, dst_stride);
  // A changed serial tells that the surface's content is new, as its pointer stays the same.
  ++serial_;
}

// Moves on to the last frame due at the given time and leaves the one after it in pending_. With
// frames at 0, 0.04 and 0.08, asking for 0.05 passes the first, shows the second and keeps the
// third. The first frame is taken whatever its time, so there is a picture from the start. Null is
// returned only before any frame was decoded.
const Surface* FfmpegMovieDecoder::FrameAt(double seconds) {
  if (failed_) return have_frame_ ? surface_.get() : nullptr;
  // Going back seeks; the first frame is shown early and is no reason to.
  if (have_frame_ && seconds + 1e-6 < frame_time_ && frame_time_ > first_time_ + 1e-6) Seek(seconds);
  bool changed = false;
  for (;;) {
    if (!have_pending_) {
      if (!DecodeVideo(pending_)) break;
      have_pending_ = true;
      pending_time_ = TimeOf(pending_, video_stream_);
      // A frame without a time takes that of the frame before it, or 0 for the first, so it does
      // not hold up the loop.
      if (pending_time_ < 0) pending_time_ = have_frame_ ? frame_time_ : 0;
    }
    // Frame times are rationals turned into doubles: allow for the rounding.
    if (have_frame_ && pending_time_ > seconds + 1e-6) break;
    if (!have_frame_ || fresh_) first_time_ = pending_time_;
    fresh_ = false;
    av_frame_unref(shown_);
    // Hands the picture buffers over without copying and leaves pending_ empty for the next
    // decode.
    av_frame_move_ref(shown_, pending_);
    have_pending_ = false;
    have_frame_ = true;
    frame_time_ = pending_time_;
    changed = true;
  }
  // Frames passed on the way are decoded, since later ones may build on them, but only the last is
  // worth converting.
  if (changed) Convert(shown_);
  return have_frame_ ? surface_.get() : nullptr;
}

// Fills audio_buf_ with the next chunk that has samples left after skipping. The old content is
// overwritten, so ReadAudio calls it only once the buffer is used up.
bool FfmpegMovieDecoder::DecodeAudioChunk() {
  for (;;) {
    const int r = avcodec_receive_frame(audio_, audio_frame_);
    if (r == 0) {
      const size_t block = static_cast<size_t>(audio_out_.BlockAlign());
      // An upper bound that includes samples the resampler still holds; the buffer is cut to the
      // real count after converting.
      const int room = swr_get_out_samples(swr_, audio_frame_->nb_samples);
      if (room < 0) {
        av_frame_unref(audio_frame_);
        continue;
      }
      audio_buf_.resize(static_cast<size_t>(room) * block);
      uint8_t* out = audio_buf_.data();
      const int got = swr_convert(swr_, &out, room, const_cast<const uint8_t**>(audio_frame_->extended_data),
                                  audio_frame_->nb_samples);
      // The time must be read before the frame is released on the next line.
      const double start = TimeOf(audio_frame_, audio_stream_);
      av_frame_unref(audio_frame_);
      audio_buf_.resize(got > 0 ? static_cast<size_t>(got) * block : 0);
      audio_pos_ = 0;
      if (audio_skip_until_ >= 0 && start >= 0) {
        // After a seek the sound restarts at the asked time, not at the key frame.
        const double late = audio_skip_until_ - start;
        // Counted in whole samples, so channels stay in step. A seek to 2.0 with a chunk starting
        // at 1.5 drops 0.5 * 22050 = 11025 samples, or 44100 bytes in 16-bit stereo.
        const size_t drop = late > 0 ? static_cast<size_t>(late * audio_out_.rate) * block : 0;
        // The whole chunk lies before the asked time; audio_skip_until_ stays set, so the next one
        // is measured too.
        if (drop >= audio_buf_.size()) {
          audio_buf_.clear();
          continue;
        }
        audio_pos_ = drop;
        audio_skip_until_ = -1;
      }
      if (!audio_buf_.empty()) return true;
      continue;
    }
    if (r == AVERROR_EOF) {
      audio_drained_ = true;
      return false;
    }
    if (r != AVERROR(EAGAIN)) {
      // A decoder error ends the sound only; failed_ is left alone and the pictures go on.
      audio_drained_ = true;
      return false;
    }
    AVPacket* packet = nullptr;
    if (NextPacket(audio_stream_, &packet)) {
      avcodec_send_packet(audio_, packet);
      av_packet_free(&packet);
    } else if (!audio_flushed_) {
      avcodec_send_packet(audio_, nullptr);
      audio_flushed_ = true;
    } else {
      audio_drained_ = true;
      return false;
    }
  }
}

size_t FfmpegMovieDecoder::ReadAudio(uint8_t* dst, size_t bytes) {
  if (audio_ == nullptr) return 0;
  const size_t block = static_cast<size_t>(audio_out_.BlockAlign());
  // Only whole sample blocks are handed out: with blocks of 4 bytes, a request for 10 gives at
  // most 8.
  bytes -= bytes % block;
  size_t written = 0;
  while (written < bytes) {
    if (audio_pos_ < audio_buf_.size()) {
      // What does not fit stays in audio_buf_ for the next call, with audio_pos_ marking where to
      // go on.
      const size_t n = std::min(bytes - written, audio_buf_.size() - audio_pos_);
      std::memcpy(dst + written, audio_buf_.data() + audio_pos_, n);
      audio_pos_ += n;
      written += n;
      continue;
    }
    audio_buf_.clear();
    audio_pos_ = 0;
    if (audio_drained_ || !DecodeAudioChunk()) break;
  }
  // Less than was asked for means the sound has run out.
  return written;
}

// Goes to a key frame at or before the time, or to any frame if that fails. When both fail,
// nothing has been reset here and false is returned. The picture is not decoded yet; the next
// FrameAt does that.
bool FfmpegMovieDecoder::Seek(double seconds) {
  StartRequest();
  if (seconds < 0) seconds = 0;
  const int64_t target = static_cast<int64_t>(seconds * AV_TIME_BASE);
  if (av_seek_frame(format_, -1, target, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(format_, -1, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0) {
    return false;
  }
  // Queued packets and frames inside the decoders belong to the old position and would mix with
  // the new one. Flushing also lets a decoder that has reached its end accept packets again.
  ClearQueues();
  demux_ended_ = false;
  avcodec_flush_buffers(video_);
  av_frame_unref(pending_);
  have_pending_ = false;
  video_flushed_ = video_drained_ = false;
  // Both times take the target, so a FrameAt for the same moment does not seek again. have_frame_
  // stays set, and the old picture remains until a new one is due.
  frame_time_ = seconds;
  first_time_ = seconds;
  fresh_ = true;
  if (audio_ != nullptr) {
    avcodec_flush_buffers(audio_);
    // Closing and starting again discards the samples the resampler kept from before the seek.
    swr_close(swr_);
    swr_init(swr_);
    audio_buf_.clear();
    audio_pos_ = 0;
    audio_flushed_ = audio_drained_ = false;
    audio_skip_until_ = seconds;
  }
  return true;
}

}  // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& path) {
  // A FIFO or a device in a movie's place would block the opening.
  if (!IsFile(path)) return nullptr;
  QuietLibraryLog();
  auto decoder = std::make_unique<FfmpegMovieDecoder>();
  // On failure the decoder's destructor releases whatever had been opened.
  if (!decoder->Open(path)) {
    std::fprintf(stderr, "movie: cannot decode %s\n", path.c_str());
    return nullptr;
  }
  return decoder;
}

}  // namespace platform
