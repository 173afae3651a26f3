#pragma once
// The largest video picture the preview takes: 8192 pixels either way. A damaged or
// crafted stream may claim any size; a picture past this bound is refused before
// its buffers are allocated, and a file whose video is larger cannot be played.
//
// Decoding threads are bounded too: FFmpeg's frame threads each hold pictures of
// their own, so one thread per processor would make a video's memory grow with the
// machine (0.6 GB per thread for an 8192 x 8192 4:4:4 stream).

#include <cstdint>

constexpr int kMaxVideoSide = 8192;
// Also handed to FFmpeg's decoders (their max_pixels), which then refuse a larger
// picture before they size anything by it.
constexpr std::int64_t kMaxVideoPixels = std::int64_t{kMaxVideoSide} * kMaxVideoSide;

// At most this many decoding threads a video, however many processors: beyond a few,
// the preview's small areas gain nothing.
constexpr int kMaxDecoderThreads = 4;
// The pictures a decoding thread holds at once: the one it decodes into, the one it
// hands over and a reference (measured: about 2.7 on one thread, 2.6 a thread on
// seven, for 8192 x 8192 4:4:4).
constexpr int kPicturesPerDecoderThread = 3;
// What more than one thread may hold of a video's pictures: a quarter of the
// preview's content budget. Pictures too large for a second thread within it are
// decoded on one.
constexpr std::int64_t kThreadedDecodingBytes = std::int64_t{256} << 20;
