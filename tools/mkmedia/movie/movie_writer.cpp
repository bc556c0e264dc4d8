/*
 * Encodes a MovieSpec into an AVI through FFmpeg's libraries. WriteMovie sets up the container and
 * codecs and writes the header; then, for each frame, it asks the spec's functions for the sound
 * due by then and for the picture, and sends both to their encoders. Encoder holds the FFmpeg
 * objects and frees them on return, so a step can leave early through Fail. The order is fixed:
 * streams before the header, packets after it, and both encoders flushed before the trailer.
 */
#include "movie/movie_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <vector>

namespace mkmedia {

namespace {

// Owns everything one encode allocates.
struct Encoder {
  AVFormatContext* out = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  // The streams belong to out and go with it, so the destructor does not free them itself.
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  SwsContext* sws = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* samples = nullptr;
  AVPacket* packet = nullptr;
  bool file_open = false;

  // These calls accept null, so a half-built encoder is cleaned up too. The file is closed before
  // out is freed, because its handle sits in out->pb.
  ~Encoder() {
    av_packet_free(&packet);
    av_frame_free(&samples);
    av_frame_free(&frame);
    sws_freeContext(sws);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    if (out != nullptr) {
      if (file_open) avio_closep(&out->pb);
      avformat_free_context(out);
    }
  }

  // Sends one frame (or null to flush) and writes whatever packets come out.
  bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* f) {
    if (avcodec_send_frame(codec, f) < 0) return false;
    for (;;) {
      const int r = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants another frame, EOF that a flush is complete; both end a
      // successful call.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      // The muxer may choose its own stream time base when the header is written, so times are
      // converted here from the codec's.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(out, packet) < 0) return false;
    }
  }
};

bool Fail(const std::filesystem::path& path, const char* what) {
  std::fprintf(stderr, "mkmedia: %s: %s\n", path.string().c_str(), what);
  return false;
}

}  // namespace

bool WriteMovie(const std::filesystem::path& path, const MovieSpec& movie) {
  av_log_set_level(AV_LOG_ERROR);
  // YUV420P stores colour at half size in both directions, hence the even width and height.
  if (movie.width <= 0 || movie.height <= 0 || movie.width % 2 || movie.height % 2 || movie.fps <= 0 || movie.frames <= 0 ||
      !movie.draw) {
    return Fail(path, "bad movie description");
  }
  Encoder e;
  const std::string name = path.string();
  // The game names some movies without an extension, so the container is
  // named rather than guessed.
  if (avformat_alloc_output_context2(&e.out, nullptr, "avi", name.c_str()) < 0) return Fail(path, "no AVI muxer");
  e.out->flags |= AVFMT_FLAG_BITEXACT;

  const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (vcodec == nullptr) return Fail(path, "no MPEG-4 encoder");
  e.video_stream = avformat_new_stream(e.out, nullptr);
  e.video = avcodec_alloc_context3(vcodec);
  if (e.video_stream == nullptr || e.video == nullptr) return Fail(path, "out of memory");
  e.video->width = movie.width;
  e.video->height = movie.height;
  e.video->time_base = AVRational{1, movie.fps};
  e.video->framerate = AVRational{movie.fps, 1};
  e.video->pix_fmt = AV_PIX_FMT_YUV420P;
  e.video->gop_size = movie.fps;
  e.video->max_b_frames = 0;
  e.video->thread_count = 1;
  e.video->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  // A fixed quantiser of 4, in the lambda units FFmpeg expects; the QSCALE flag makes the encoder
  // use it.
  e.video->global_quality = FF_QP2LAMBDA * 4;
  // This flag has to be set before avcodec_open2, so that the codec headers land in extradata and
  // are copied into codecpar below.
  if (e.out->oformat->flags & AVFMT_GLOBALHEADER) e.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.video, vcodec, nullptr) < 0) return Fail(path, "cannot open the video encoder");
  avcodec_parameters_from_context(e.video_stream->codecpar, e.video);
  e.video_stream->time_base = e.video->time_base;

  const bool with_sound = movie.audio_rate > 0 && movie.sound;
  if (with_sound) {
    const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (acodec == nullptr) return Fail(path, "no PCM encoder");
    e.audio_stream = avformat_new_stream(e.out, nullptr);
    e.audio = avcodec_alloc_context3(acodec);
    if (e.audio_stream == nullptr || e.audio == nullptr) return Fail(path, "out of memory");
    e.audio->sample_fmt = AV_SAMPLE_FMT_S16;
    e.audio->sample_rate = movie.audio_rate;
    av_channel_layout_default(&e.audio->ch_layout, 1);
    e.audio->time_base = AVRational{1, movie.audio_rate};
    e.audio->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avcodec_open2(e.audio, acodec, nullptr) < 0) return Fail(path, "cannot open the sound encoder");
    avcodec_parameters_from_context(e.audio_stream->codecpar, e.audio);
    e.audio_stream->time_base = e.audio->time_base;
  }

  // Opened only now, so a failure in setting up either encoder leaves an existing file untouched.
  if (avio_open(&e.out->pb, name.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(path, "cannot create the file");
  e.file_open = true;
  if (avformat_write_header(e.out, nullptr) < 0) return Fail(path, "cannot write the header");

  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  if (e.frame == nullptr || e.packet == nullptr) return Fail(path, "out of memory");
  e.frame->format = AV_PIX_FMT_YUV420P;
  e.frame->width = movie.width;
  e.frame->height = movie.height;
  if (av_frame_get_buffer(e.frame, 0) < 0) return Fail(path, "out of memory");
  e.sws = sws_getContext(movie.width, movie.height, AV_PIX_FMT_RGB24, movie.width, movie.height, AV_PIX_FMT_YUV420P,
                         SWS_POINT | SWS_BITEXACT, nullptr, nullptr, nullptr);
  if (e.sws == nullptr) return Fail(path, "no colour converter");

  // Sound goes out in packets of a tenth of a second, kept just ahead of the
  // pictures so the file interleaves evenly.
  const int chunk = with_sound ? std::max(1, movie.audio_rate / 10) : 0;
  // For 20 frames at 10 fps and 11025 Hz this is 22050 samples in chunks of 1102: twenty full
  // packets and a last one of 10.
  const int64_t total_samples = with_sound ? static_cast<int64_t>(movie.frames) * movie.audio_rate / movie.fps : 0;
  int64_t samples_sent = 0;
  if (with_sound) {
    e.samples = av_frame_alloc();
    if (e.samples == nullptr) return Fail(path, "out of memory");
  }

  const int stride = movie.width * 3;
  std::vector<uint8_t> rgb(static_cast<size_t>(stride) * movie.height);
  for (int i = 0; i < movie.frames; ++i) {
    // Samples that must be out by the end of frame i, rounded down. In the same example frame 0 is
    // due 1102, one packet; frame 1 is due 2205, so two more go out and reach 3306.
    const int64_t due = with_sound ? std::min(total_samples, static_cast<int64_t>(i + 1) * movie.audio_rate / movie.fps) : 0;
    while (samples_sent < due) {
      const int n = static_cast<int>(std::min<int64_t>(chunk, total_samples - samples_sent));
      // The encoder may still hold the last buffer, and n can change, so each packet gets a new
      // one. Unref also resets the fields, which is why they are set again.
      av_frame_unref(e.samples);
      e.samples->format = AV_SAMPLE_FMT_S16;
      e.samples->sample_rate = movie.audio_rate;
      av_channel_layout_default(&e.samples->ch_layout, 1);
      e.samples->nb_samples = n;
      if (av_frame_get_buffer(e.samples, 0) < 0) return Fail(path, "out of memory");
      auto* s = reinterpret_cast<int16_t*>(e.samples->data[0]);
      for (int k = 0; k < n; ++k) s[k] = movie.sound(samples_sent + k);
      e.samples->pts = samples_sent;
      if (!e.Send(e.audio, e.audio_stream, e.samples)) return Fail(path, "sound encoding failed");
      samples_sent += n;
    }
    // The painter starts from black, so pixels it leaves alone do not show the previous frame.
    std::fill(rgb.begin(), rgb.end(), 0);
    movie.draw(i, rgb.data(), stride);
    // Copies the buffer if the encoder still holds a reference to it, so a picture it is using is
    // not overwritten.
    if (av_frame_make_writable(e.frame) < 0) return Fail(path, "out of memory");
    const uint8_t* src[1] = {rgb.data()};
    const int src_stride[1] = {stride};
    sws_scale(e.sws, src, src_stride, 0, movie.height, e.frame->data, e.frame->linesize);
    e.frame->pts = i;
    if (!e.Send(e.video, e.video_stream, e.frame)) return Fail(path, "video encoding failed");
  }
  if (!e.Send(e.video, e.video_stream, nullptr)) return Fail(path, "video encoding failed");
  if (with_sound && !e.Send(e.audio, e.audio_stream, nullptr)) return Fail(path, "sound encoding failed");
  if (av_write_trailer(e.out) < 0) return Fail(path, "cannot finish the file");
  return true;
}

}  // namespace mkmedia
